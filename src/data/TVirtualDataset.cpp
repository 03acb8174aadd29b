#include "data/TVirtualDataset.h"

#include <algorithm>
#include <cstring>

#include "data/dataset/internal/FieldValues.h"
#include "framework/system/CDateTime.h"

namespace zelqo {

// One buffered record: its index, its bookmark flag and one slot per field; a slot that was
// not fetched yet is empty.
class TCustomVirtualDataset::RecordBuffer : public TRecordBuffer {
 public:
  explicit RecordBuffer(int32_t slots) : Slots(static_cast<size_t>(slots)) {}
  void Empty() {
    for (auto& s : Slots) s.reset();
  }
  int32_t Index = -1;
  TBookmarkFlag Flag = bfCurrent;
  std::vector<std::optional<CObject>> Slots;
};

namespace {

int32_t BookmarkIndex(const TBookmark& b) {
  int32_t index = -1;
  if (b.size() >= sizeof(index)) std::memcpy(&index, b.data(), sizeof(index));
  return index;
}

TBookmark MakeBookmark(int32_t index) {
  TBookmark b(sizeof(index));
  std::memcpy(b.data(), &index, sizeof(index));
  return b;
}

CString Text(const char16_t* s) { return CString(s); }

}  // namespace

// ---------------------------------------------------------------- master link

TVirtualMasterDataLink::TVirtualMasterDataLink(TDataSet* detail)
    : TMasterDataLink(detail), Placeholder_(std::make_unique<TField>(nullptr, ftInteger)) {}

TVirtualMasterDataLink::~TVirtualMasterDataLink() { SetDataSource(nullptr); }

void TVirtualMasterDataLink::ActiveChanged() {
  TDataSet* master = DataSet();
  if (master == nullptr) return;
  Fields().clear();
  if (Active() && !CString::IsNullOrEmpty(FieldNames())) Fields() = master->GetFieldList(FieldNames());
  if (Fields().empty()) Fields().push_back(Placeholder_.get());
  if (master->Active() && !master->Destroying()) {
    if (Active()) {
      if (OnMasterChange) OnMasterChange(this);
    } else if (OnMasterDisable) {
      OnMasterDisable(this);
    }
  }
}

// ---------------------------------------------------------------- construction

TCustomVirtualDataset::TCustomVirtualDataset(platform::TComponent* owner)
    : TDataSet(owner), MasterDataLink_(std::make_unique<TVirtualMasterDataLink>(this)) {
  MasterDataLink_->OnMasterChange = [this](TMasterDataLink* link) { MasterChanged(link); };
  MasterDataLink_->OnMasterDisable = [this](TMasterDataLink* link) { MasterDisabled(link); };
}

TCustomVirtualDataset::~TCustomVirtualDataset() {
  DestroyDataSet();
  MasterDataLink_.reset();
}

void TCustomVirtualDataset::Error(const CString& message) const {
  if (!Name().empty()) {
    std::u16string text = Name();
    text += u": ";
    text += message.View();
    throw EVirtualDatasetError(CString(text));
  }
  throw EVirtualDatasetError(message);
}

TCustomVirtualDataset::RecordBuffer* TCustomVirtualDataset::AsBuffer(TRecordBuffer* buffer) {
  return static_cast<RecordBuffer*>(buffer);
}

// ---------------------------------------------------------------- record buffers

TRecordBuffer* TCustomVirtualDataset::AllocRecordBuffer() {
  if (Destroying()) return nullptr;
  return new RecordBuffer(SlotCount_);
}

void TCustomVirtualDataset::FreeRecordBuffer(TRecordBuffer*& buffer) {
  delete buffer;
  buffer = nullptr;
}

TBookmark TCustomVirtualDataset::GetBookmarkData(TRecordBuffer* buffer) { return MakeBookmark(AsBuffer(buffer)->Index); }

void TCustomVirtualDataset::SetBookmarkData(TRecordBuffer* buffer, const TBookmark& bookmark) {
  RecordBuffer* b = AsBuffer(buffer);
  b->Index = b->Flag == bfCurrent || b->Flag == bfInserted ? BookmarkIndex(bookmark) : -1;
}

TBookmarkFlag TCustomVirtualDataset::GetBookmarkFlag(TRecordBuffer* buffer) { return AsBuffer(buffer)->Flag; }

void TCustomVirtualDataset::SetBookmarkFlag(TRecordBuffer* buffer, TBookmarkFlag flag) { AsBuffer(buffer)->Flag = flag; }

bool TCustomVirtualDataset::BookmarkValid(const TBookmark& bookmark) {
  if (bookmark.empty()) return false;
  int32_t index = BookmarkIndex(bookmark);
  return index >= 0 && index < GetRecordCount();
}

int32_t TCustomVirtualDataset::CompareBookmarks(const TBookmark& b1, const TBookmark& b2) {
  if (b1.empty()) return b2.empty() ? 0 : 1;
  if (b2.empty()) return -1;
  int32_t i1 = BookmarkIndex(b1), i2 = BookmarkIndex(b2);
  return i1 < i2 ? -1 : (i1 > i2 ? 1 : 0);
}

void TCustomVirtualDataset::InternalGotoBookmark(const TBookmark& bookmark) { Current_ = BookmarkIndex(bookmark); }

void TCustomVirtualDataset::InternalSetToRecord(TRecordBuffer* buffer) {
  RecordBuffer* b = AsBuffer(buffer);
  if (b->Flag == bfCurrent || b->Flag == bfInserted) Current_ = b->Index;
}

void TCustomVirtualDataset::InternalInitRecord(TRecordBuffer* buffer) {
  RecordBuffer* b = AsBuffer(buffer);
  b->Index = -1;
  // Null, not empty: a new record never asks for its values.
  for (auto& s : b->Slots) s = CObject();
}

// ---------------------------------------------------------------- open / close

void TCustomVirtualDataset::InternalOpen() {
  InternalOpen_ = true;
  Current_ = -1;
  InternalInitFieldDefs();
  VerifyFields();
  Fingerprint_ = FieldFingerprint();
  BindFields(true);
  SlotCount_ = FieldCount();
}

void TCustomVirtualDataset::InternalClose() {
  InternalOpen_ = false;
  BindFields(false);
  if (DefaultFields_) {
    DestroyFields();
    DefaultFields_ = false;
  }
  FieldDefs().clear();
  ModifiedFields_.clear();
  FreeRecordBuffer(OldValueBuffer_);
}

void TCustomVirtualDataset::InternalInitFieldDefs() {
  std::vector<TFieldDef>& defs = FieldDefs();
  defs.clear();
  for (TField* f : FieldList()) {
    if (f->FieldKind() != fkData) continue;
    bool known = std::any_of(defs.begin(), defs.end(), [&](const TFieldDef& d) {
      return d.Name.ToNativeString() == f->FieldName().ToNativeString();
    });
    if (known) continue;
    TFieldDef def;
    def.Name = f->FieldName();
    def.DataType = f->DataType();
    def.Size = f->Size();
    def.Required = f->Required();
    def.ReadOnly = f->ReadOnly();
    if (f->DataType() == ftBCD || f->DataType() == ftFMTBcd) def.Precision = f->Precision();
    def.FieldNo = static_cast<int32_t>(defs.size()) + 1;
    defs.push_back(def);
  }
}

void TCustomVirtualDataset::CreateDefaultFields() {
  DefaultFields_ = true;
  for (const TFieldDef& def : FieldDefs()) {
    auto* field = new TField(nullptr, def.DataType);
    field->SetFieldName(def.Name);
    field->SetSize(def.Size);
    field->SetPrecision(def.Precision);
    field->SetRequired(def.Required);
    field->SetReadOnly(def.ReadOnly);
    field->SetDataSet(this);
  }
}

int32_t TCustomVirtualDataset::RecordIndexOf(TRecordBuffer* buffer) { return buffer ? AsBuffer(buffer)->Index : -1; }

void TCustomVirtualDataset::VerifyFields() {
  if (FieldCount() == 0) Error(Text(u"Virtual dataset can only be used with persistent fields."));
}

uintptr_t TCustomVirtualDataset::FieldFingerprint() const {
  uintptr_t sum = 0;
  const auto& fields = FieldList();
  for (size_t i = 0; i < fields.size(); ++i) sum += reinterpret_cast<uintptr_t>(fields[i]) >> (i % 16);
  return sum;
}

// ---------------------------------------------------------------- cursor

int32_t TCustomVirtualDataset::GetRecordCount() {
  int32_t count = -1;
  if (OnGetRecordCount) OnGetRecordCount(this, count);
  return count;
}

TGetResult TCustomVirtualDataset::GetRecord(TRecordBuffer* buffer, TGetMode mode, bool doCheck) {
  if (!Filtered() || !OnFilterRecord) return InternalGetRecord(buffer, mode, doCheck);
  TRecordBuffer* savedFilter = FilterBuffer_;
  FilterBuffer_ = buffer;
  TDataSetState saved = SetTempState(dsFilter);
  TGetResult result = grError;
  try {
    for (;;) {
      result = InternalGetRecord(buffer, mode, doCheck);
      if (result != grOK) break;
      bool accept = true;
      OnFilterRecord(this, accept);
      if (accept) break;
      if (mode == gmCurrent) {
        result = grError;
        break;
      }
    }
  } catch (const std::exception& e) {
    InternalHandleException(e);
    result = grError;
  }
  RestoreState(saved);
  FilterBuffer_ = savedFilter;
  return result;
}

TGetResult TCustomVirtualDataset::InternalGetRecord(TRecordBuffer* buffer, TGetMode mode, bool doCheck) {
  try {
    int32_t count = GetRecordCount();
    TGetResult result = grOK;
    switch (mode) {
      case gmCurrent:
        result = Current_ < 0 ? grBOF : (Current_ < count ? grOK : grEOF);
        break;
      case gmNext:
        if (Current_ < count) ++Current_;
        result = Current_ < count ? grOK : grEOF;
        break;
      case gmPrior:
        // A cursor left beyond a list that shrank steps back from its end.
        if (Current_ > count) Current_ = count;
        if (Current_ >= 0) --Current_;
        result = Current_ < 0 ? grBOF : grOK;
        break;
    }
    if (result == grOK) {
      RecordBuffer* b = AsBuffer(buffer);
      b->Index = Current_;
      b->Flag = bfCurrent;
      b->Empty();
      GetCalcFields(buffer);
    }
    return result;
  } catch (...) {
    if (doCheck) throw;
    return grError;
  }
}

int32_t TCustomVirtualDataset::GetRecNo() {
  CheckActive();
  if (BufferedRecordCount() > 0) {
    RecordBuffer* b = AsBuffer(ActiveBuffer());
    if (b != nullptr && b->Flag == bfCurrent) return b->Index + 1;
  }
  return -1;
}

void TCustomVirtualDataset::DoSetRecNo(int32_t value) {
  CheckBrowseMode();
  int32_t count = GetRecordCount();
  int32_t target = std::max(1, std::min(value, count));
  if (target == RecNo()) return;
  DoBeforeScroll();
  Current_ = target - 1;
  Resync(false, true);
  DoAfterScroll();
}

int32_t TCustomVirtualDataset::Index() {
  int32_t recNo = RecNo();
  return recNo < 1 ? -1 : recNo - 1;
}

void TCustomVirtualDataset::SetIndex(int32_t value) {
  if (value < 0 || value >= GetRecordCount()) Error(Text(u"Index out of range"));
  SetRecNo(value + 1);
}

int32_t TCustomVirtualDataset::TopIndex() const {
  if (BufferedRecordCount() == 0) return -1;
  return AsBuffer(Buffer(0))->Index;
}

void TCustomVirtualDataset::SetTopIndex(int32_t value) {
  CheckActive();
  ClearBuffers();
  Current_ = value;
  if (GetRecord(Buffer(0), gmCurrent, true) == grOK) {
    ActivateBuffers();
    GetNextRecords();
  }
  DataEvent(deDataSetChange, 0);
}

std::unique_ptr<TZelqoBlobStream> TCustomVirtualDataset::CreateBlobStream(TField* field, TBlobStreamMode mode) {
  if (!field->IsBlob()) Error(CString(u"Field '" + field->DisplayName().ToNativeString() + u"' is not a blob field"));
  return std::make_unique<TZelqoBlobStream>(field, mode);
}

bool TCustomVirtualDataset::Locate(const CString& keyFields, const CObject& keyValues, TLocateOptions options) {
  if (!OnLocate) return false;
  // A pending edit is posted first, and the cursor is brought to the active record so the
  // comparison below is against the record the user sees.
  CheckBrowseMode();
  UpdateCursorPos();
  int32_t index = -1;
  OnLocate(this, keyFields, keyValues, options, index);
  if (index != -1 && index != Current_) {
    DoBeforeScroll();
    Current_ = index;
    Resync(false, true);
    DoAfterScroll();
  }
  return index != -1;
}

CObject TCustomVirtualDataset::Lookup(const CString& keyFields, const CObject& keyValues, const CString& resultFields) {
  if (!OnLookupValue) return TDataSet::Lookup(keyFields, keyValues, resultFields);
  CObject value;
  OnLookupValue(this, keyFields, keyValues, resultFields, value);
  return value;
}

void TCustomVirtualDataset::SetMasterSource(TDataSource* source) {
  if (source != nullptr && IsLinkedTo(source)) Error(Text(u"Circular datalinks are not allowed"));
  MasterDataLink_->SetDataSource(source);
}

void TCustomVirtualDataset::MasterChanged(TMasterDataLink*) {
  if (!Active()) return;
  Current_ = -1;
  Resync(false, false);
}

void TCustomVirtualDataset::MasterDisabled(TMasterDataLink*) {
  if (!Active()) return;
  Resync(false, false);
}

void TCustomVirtualDataset::DataEvent(TDataEvent event, intptr_t info) {
  if (event == deLayoutChange && Active() && Fingerprint_ && *Fingerprint_ != FieldFingerprint()) Fingerprint_.reset();
  TDataSet::DataEvent(event, info);
}

// ---------------------------------------------------------------- editing

void TCustomVirtualDataset::PrepareEdit() {
  ModifiedFields_.clear();
  if (OldValueBuffer_ == nullptr)
    OldValueBuffer_ = new RecordBuffer(SlotCount_);
  else
    AsBuffer(OldValueBuffer_)->Empty();
}

void TCustomVirtualDataset::InternalEdit() { PrepareEdit(); }

void TCustomVirtualDataset::DoOnNewRecord() {
  PrepareEdit();
  InternalInitRecord(OldValueBuffer_);
  TDataSet::DoOnNewRecord();
}

void TCustomVirtualDataset::InternalDelete() { DoDeleteRecord(AsBuffer(ActiveBuffer())->Index); }

void TCustomVirtualDataset::InternalPost() {
  UpdateCursorPos();
  RecordBuffer* b = AsBuffer(ActiveBuffer());
  DoPostData(b->Flag == bfEOF ? -1 : b->Index);
}

void TCustomVirtualDataset::DoDeleteRecord(int32_t index) {
  if (OnDeleteRecord) OnDeleteRecord(this, index);
}

void TCustomVirtualDataset::DoGetFieldValue(TField* field, int32_t index, CObject& value) {
  if (OnGetFieldValue) OnGetFieldValue(this, field, index, value);
}

void TCustomVirtualDataset::DoPostData(int32_t index) {
  if (OnPostData) OnPostData(this, index);
}

bool TCustomVirtualDataset::InModifiedFields(const TField* field) const {
  return std::find(ModifiedFields_.begin(), ModifiedFields_.end(), field) != ModifiedFields_.end();
}

TCustomVirtualDataset::RecordBuffer* TCustomVirtualDataset::StateBuffer(TField* field) {
  switch (State()) {
    case dsOldValue:
      if (OldValueBuffer_ != nullptr && InModifiedFields(field)) return AsBuffer(OldValueBuffer_);
      // An unchanged field's old value is its current one.
      return IsEmpty() ? nullptr : AsBuffer(ActiveBuffer());
    case dsBrowse:
    case dsBlockRead: return IsEmpty() ? nullptr : AsBuffer(ActiveBuffer());
    case dsEdit:
    case dsInsert:
    case dsNewValue: return AsBuffer(ActiveBuffer());
    case dsCalcFields:
    case dsInternalCalc: return AsBuffer(CalcBuffer());
    case dsFilter: return AsBuffer(FilterBuffer_);
    default: return nullptr;
  }
}

bool TCustomVirtualDataset::GetFieldData(TField* field, CObject& value) {
  if (!Active() || State() == dsOpening) return false;
  if (!Fingerprint_) {
    Fingerprint_ = FieldFingerprint();
    UpdateCursorPos();
    Resync(false, false);
  }
  RecordBuffer* b = StateBuffer(field);
  int32_t slot = field->Index();
  if (b == nullptr || slot < 0 || slot >= static_cast<int32_t>(b->Slots.size())) return false;
  std::optional<CObject>& cell = b->Slots[static_cast<size_t>(slot)];
  if (!cell) {
    CObject fetched;
    DoGetFieldValue(field, b->Index, fetched);
    cell = fetched;
  }
  if (cell->IsNull() || cell->GetKind() == System_DBNull) return false;
  value = ConvertFieldValue(field, *cell);
  return !value.IsNull();
}

void TCustomVirtualDataset::DoSetFieldData(TField* field, const CObject& value) {
  TDataSetState state = State();
  switch (state) {
    case dsEdit: case dsInsert: case dsSetKey: case dsCalcFields: case dsFilter: case dsNewValue: case dsInternalCalc:
      break;
    default: Error(Text(u"Dataset not in edit or insert mode"));
  }
  if (field->FieldNo() > 0) {
    if (field->ReadOnly() && state != dsSetKey && state != dsFilter)
      Error(CString(u"Field '" + field->DisplayName().ToNativeString() + u"' cannot be modified"));
  }
  CObject converted = ConvertFieldValue(field, value);
  if (field->FieldNo() > 0) {
    field->Validate(converted);
    if (OldValueBuffer_ != nullptr && !InModifiedFields(field)) {
      int32_t slot = field->Index();
      RecordBuffer* old = AsBuffer(OldValueBuffer_);
      if (slot >= 0 && slot < static_cast<int32_t>(old->Slots.size())) old->Slots[static_cast<size_t>(slot)] = field->Value();
      ModifiedFields_.push_back(field);
    }
  }
  RecordBuffer* b = state == dsCalcFields || state == dsInternalCalc ? AsBuffer(CalcBuffer())
              : state == dsFilter                             ? AsBuffer(FilterBuffer_)
                                                              : AsBuffer(ActiveBuffer());
  int32_t slot = field->Index();
  if (b != nullptr && slot >= 0 && slot < static_cast<int32_t>(b->Slots.size()))
    b->Slots[static_cast<size_t>(slot)] = converted;
  if (state != dsCalcFields && state != dsFilter && state != dsNewValue && state != dsInternalCalc)
    DataEvent(deFieldChange, reinterpret_cast<intptr_t>(field));
}

CObject TCustomVirtualDataset::ConvertFieldValue(const TField* field, const CObject& value) {
  auto unsupported = [&]() -> CObject {
    throw EVirtualDatasetError(CString(u"Unsupported field type (" + FieldTypeName(field->DataType()).ToNativeString() +
                                       u") in field " + field->DisplayName().ToNativeString() + u"."));
  };
  switch (field->DataType()) {
    case ftString: case ftFixedChar: case ftGuid: case ftWideString: case ftFixedWideChar:
    case ftMemo: case ftWideMemo: case ftFmtMemo:
      break;
    case ftSmallint: case ftWord: case ftInteger: case ftAutoInc: case ftBoolean: case ftFloat:
    case ftCurrency: case ftBCD: case ftFMTBcd: case ftDate: case ftTime: case ftDateTime: case ftTimeStamp:
    case ftLargeint: case ftInterface: case ftIDispatch: case ftBytes: case ftVarBytes: case ftBlob:
    case ftGraphic: case ftParadoxOle: case ftDBaseOle: case ftTypedBinary: case ftVariant:
      break;
    default: return unsupported();
  }
  if (value.IsNull() || value.GetKind() == System_DBNull) return CObject();
  using namespace dataset_internal;
  switch (field->DataType()) {
    case ftString: case ftFixedChar: case ftGuid: {
      CString text = TextOf(value);
      if (field->Size() > 0 && static_cast<int32_t>(text.View().size()) > field->Size()) text = CString(text.View().substr(0, static_cast<size_t>(field->Size())));
      return CObject(text);
    }
    case ftWideString: case ftFixedWideChar: case ftMemo: case ftWideMemo: case ftFmtMemo:
      return value.GetKind() == System_String ? value : CObject(TextOf(value));
    case ftSmallint: return CObject(static_cast<int32_t>(static_cast<int16_t>(IntegerOf(value))));
    case ftWord: return CObject(static_cast<int32_t>(static_cast<uint16_t>(IntegerOf(value))));
    case ftInteger: case ftAutoInc:
      return value.GetKind() == System_Int32 ? value : CObject(static_cast<int32_t>(IntegerOf(value)));
    case ftBoolean: return value.GetKind() == System_Boolean ? value : CObject(BooleanOf(value));
    case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd:
      return value.GetKind() == System_Double ? value : CObject(DoubleOf(value));
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp:
      return value.GetKind() == System_DateTime ? value : DateTimeOf(value).ToCObject();
    case ftLargeint: return value.GetKind() == System_Int64 ? value : CObject(IntegerOf(value));
    case ftInterface: case ftIDispatch:
      return value.GetKind() == System_Interface ? value : CObject(value.ToInterface());
    default: return value;
  }
}

}  // namespace zelqo

/*
 * Implements a field as a view onto its dataset: reads go through Value, which asks the dataset
 * for the data of its current state, and writes end in SetFieldData. The typed accessors fetch the
 * value once, answer a fixed default for null and leave the rest to the conversions in
 * dataset_internal. While OnValidate runs, Value answers the proposed value instead of the stored
 * one. Membership and order in the field list are the dataset's work.
 */
#include "data/dataset/TField.h"

#include <array>

#include "data/dataset/TDataSet.h"
#include "data/dataset/internal/FieldValues.h"

namespace zelqo {

namespace {

// Indexed by the enum's numeric value, so the order must match TFieldType exactly: ftInteger is 3
// and picks the fourth name. A name left out would shift those after it and leave a null pointer
// at the end.
constexpr std::array<const char16_t*, ftWideMemo + 1> FieldTypeNames = {
    u"ftUnknown", u"ftString", u"ftSmallint", u"ftInteger", u"ftWord", u"ftBoolean", u"ftFloat",
    u"ftCurrency", u"ftBCD", u"ftDate", u"ftTime", u"ftDateTime", u"ftBytes", u"ftVarBytes",
    u"ftAutoInc", u"ftBlob", u"ftMemo", u"ftGraphic", u"ftFmtMemo", u"ftParadoxOle", u"ftDBaseOle",
    u"ftTypedBinary", u"ftCursor", u"ftFixedChar", u"ftWideString", u"ftLargeint", u"ftADT",
    u"ftArray", u"ftReference", u"ftDataSet", u"ftOraBlob", u"ftOraClob", u"ftVariant",
    u"ftInterface", u"ftIDispatch", u"ftGuid", u"ftTimeStamp", u"ftFMTBcd", u"ftFixedWideChar",
    u"ftWideMemo"};

}  // namespace

CString FieldTypeName(TFieldType type) {
  // The unsigned cast turns a negative value into a huge one, so the single bound check below
  // covers both ends.
  auto i = static_cast<size_t>(type);
  return i < FieldTypeNames.size() ? CString(FieldTypeNames[i]) : CString(u"ftUnknown");
}

TField::TField(platform::TComponent* owner, TFieldType dataType) : platform::TComponent(owner), DataType_(dataType) {}

TField::~TField() { SetDataSet(nullptr); }

// DataSet_ is not assigned here; the field leaves the old dataset through RemoveField before
// AddField enters it in the new one.
void TField::SetDataSet(TDataSet* dataSet) {
  if (dataSet == DataSet_) return;
  if (DataSet_ != nullptr) DataSet_->RemoveField(this);
  if (dataSet != nullptr) dataSet->AddField(this);
}

int32_t TField::Index() const {
  if (DataSet_ == nullptr) return -1;
  const auto& list = DataSet_->FieldList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == this) return static_cast<int32_t>(i);
  return -1;
}

void TField::SetIndex(int32_t index) {
  if (DataSet_ != nullptr) DataSet_->MoveField(this, index);
}

CString TField::DisplayName() const { return CString::IsNullOrEmpty(DisplayLabel_) ? FieldName_ : DisplayLabel_; }

bool TField::IsBlob() const noexcept {
  switch (DataType_) {
    case ftBlob: case ftMemo: case ftGraphic: case ftFmtMemo: case ftParadoxOle: case ftDBaseOle:
    case ftTypedBinary: case ftOraBlob: case ftOraClob: case ftWideMemo:
      return true;
    default:
      return false;
  }
}

void TField::Validate(const CObject& value) {
  if (!OnValidate) return;
  // Borrows the caller's object without copying it, so the pointer must be reset on both ways out,
  // including when the handler throws to refuse the value.
  Validating_ = &value;
  try {
    OnValidate(this);
  } catch (...) {
    Validating_ = nullptr;
    throw;
  }
  Validating_ = nullptr;
}

CObject TField::Value() const {
  if (Validating_) return *Validating_;
  CObject value;
  if (DataSet_ == nullptr || !DataSet_->GetFieldData(const_cast<TField*>(this), value)) return CObject();
  return value;
}

void TField::SetValue(const CObject& value) {
  if (DataSet_ == nullptr) DatabaseError(CString(u"Field '" + FieldName_.ToNativeString() + u"' has no dataset"));
  DataSet_->SetFieldData(this, value);
}

CObject TField::OldValue() const {
  if (DataSet_ == nullptr) return CObject();
  // The state selects which record Value reads, so it is switched only for this one read and put
  // back even when the read throws.
  TDataSetState saved = DataSet_->SetTempState(dsOldValue);
  CObject result;
  try {
    result = Value();
  } catch (...) {
    DataSet_->RestoreState(saved);
    throw;
  }
  DataSet_->RestoreState(saved);
  return result;
}

CString TField::AsString() const {
  CObject v = Value();
  return v.IsNull() ? CString::Empty() : dataset_internal::TextOf(v);
}

CString TField::GetText(bool displayText) const {
  if (!OnGetText) return AsString();
  // A handler that leaves the text alone yields the empty text, not the value's own.
  CString text = CString::Empty();
  OnGetText(const_cast<TField*>(this), text, displayText);
  return text;
}

void TField::SetText(const CString& text) {
  if (OnSetText)
    OnSetText(this, text);
  else
    SetAsString(text);
}

int32_t TField::AsInteger() const {
  CObject v = Value();
  return v.IsNull() ? 0 : static_cast<int32_t>(dataset_internal::IntegerOf(v));
}

int64_t TField::AsLargeInt() const {
  CObject v = Value();
  return v.IsNull() ? 0 : dataset_internal::IntegerOf(v);
}

bool TField::AsBoolean() const {
  CObject v = Value();
  return !v.IsNull() && dataset_internal::BooleanOf(v);
}

double TField::AsFloat() const {
  CObject v = Value();
  return v.IsNull() ? 0.0 : dataset_internal::DoubleOf(v);
}

CDateTime TField::AsDateTime() const {
  CObject v = Value();
  return v.IsNull() ? CDateTime() : dataset_internal::DateTimeOf(v);
}

}  // namespace zelqo

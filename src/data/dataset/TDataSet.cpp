/*
 * Runs a dataset as a small window of record buffers over a cursor that the Internal... methods
 * and GetRecord move and read. Navigation and editing first settle a pending edit through
 * CheckBrowseMode, then shift or refill the window, and report to the data sources through
 * DataEvent. Buffers_ holds one slot more than BufferCount_; slots below RecordCount_ are filled,
 * ActiveRecord_ is the row the user is on, and CurrentRecord_ is the row the cursor stands on.
 * Those indexes must change together with the buffer order, so rows are moved only by the helpers
 * here.
 */
#include "data/dataset/TDataSet.h"

#include <algorithm>
#include <utility>

#include "data/dataset/TDataSource.h"
#include "framework/system/ObjectArray.h"

namespace zelqo {

namespace {

TDataSetExceptionHandler& ExceptionHandler() {
  // Built on first use, so a handler can be set even while other static objects are still being
  // constructed.
  static TDataSetExceptionHandler handler;
  return handler;
}

// Splits a ';'-separated list of field names.
std::vector<CString> SplitNames(const CString& names) {
  // Spaces around a name and empty parts are dropped: "a; b;;c" gives a, b and c.
  std::vector<CString> result;
  std::u16string_view rest = names.View();
  while (!rest.empty()) {
    size_t pos = rest.find(u';');
    std::u16string_view part = rest.substr(0, pos);
    while (!part.empty() && part.front() == u' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == u' ') part.remove_suffix(1);
    if (!part.empty()) result.emplace_back(part);
    if (pos == std::u16string_view::npos) break;
    rest.remove_prefix(pos + 1);
  }
  return result;
}

// Folds only the letters a to z; other letters must match exactly, so names differing in the case
// of an accented letter are different.
bool SameNameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// Always throws, so callers may rely on the checked condition afterwards. A named component is put
// in front, as in "Name: message".
void DatabaseError(const CString& message, const platform::TComponent* component) {
  if (component != nullptr && !component->Name().empty()) {
    std::u16string text = component->Name();
    text += u": ";
    text += message.View();
    throw EDatabaseError(CString(text));
  }
  throw EDatabaseError(message);
}

void SetDataSetExceptionHandler(TDataSetExceptionHandler handler) { ExceptionHandler() = std::move(handler); }

void HandleDataSetException(const std::exception& e) {
  // With no handler set the exception is dropped without a trace.
  if (ExceptionHandler()) ExceptionHandler()(e);
}

TDataSet::TDataSet(platform::TComponent* owner) : platform::TComponent(owner) {}

TDataSet::~TDataSet() {
  // Set before the lists are emptied, so RemoveDataSource does not resize buffers and RemoveField
  // sends no layout event from a half-destroyed object. Record buffers are not freed here;
  // DestroyDataSet does that and has to run earlier.
  Destroying_ = true;
  State_ = dsInactive;
  while (!DataSources_.empty()) DataSources_.back()->SetDataSet(nullptr);
  DestroyFields();
}

void TDataSet::DestroyDataSet() {
  if (Destroying_) return;
  // Makes a second call do nothing and keeps SetActive from running the before and after close
  // steps.
  Destroying_ = true;
  SetActive(false);
  FreeBuffers();
}

// ---------------------------------------------------------------- fields

void TDataSet::AddField(TField* field) {
  Fields_.push_back(field);
  field->DataSet_ = this;
  if (Active()) DataEvent(deLayoutChange, 0);
}

void TDataSet::RemoveField(TField* field) {
  auto it = std::find(Fields_.begin(), Fields_.end(), field);
  if (it == Fields_.end()) return;
  Fields_.erase(it);
  field->DataSet_ = nullptr;
  if (Active() && !Destroying_) DataEvent(deLayoutChange, 0);
}

// The index counts positions after the field has been taken out: moving A to 2 in A B C D gives B
// C A D. Too large an index means the end.
void TDataSet::MoveField(TField* field, int32_t index) {
  auto it = std::find(Fields_.begin(), Fields_.end(), field);
  if (it == Fields_.end()) return;
  Fields_.erase(it);
  index = std::clamp(index, 0, static_cast<int32_t>(Fields_.size()));
  Fields_.insert(Fields_.begin() + index, field);
  if (Active()) DataEvent(deLayoutChange, 0);
}

void TDataSet::DestroyFields() {
  while (!Fields_.empty()) delete Fields_.back();  // each leaves the list
}

TField* TDataSet::FindField(const CString& name) const {
  for (TField* f : Fields_)
    if (SameNameIgnoringCase(f->FieldName().View(), name.View())) return f;
  return nullptr;
}

TField* TDataSet::FieldByName(const CString& name) const {
  TField* f = FindField(name);
  if (f == nullptr) DatabaseError(CString(u"Field '" + name.ToNativeString() + u"' not found"), this);
  return f;
}

std::vector<TField*> TDataSet::GetFieldList(const CString& names) const {
  std::vector<TField*> result;
  for (const CString& n : SplitNames(names)) result.push_back(FieldByName(n));
  return result;
}

// One name gives the bare value, several give an array in the order of the names; CalcLookupValue
// passes either form on as the lookup key. An unknown name raises an error.
CObject TDataSet::FieldValues(const CString& names) const {
  std::vector<TField*> fields = GetFieldList(names);
  if (fields.size() == 1) return fields[0]->Value();
  ObjectArray values(static_cast<int32_t>(fields.size()));
  for (size_t i = 0; i < fields.size(); ++i) values[static_cast<int32_t>(i)] = fields[i]->Value();
  return CObject::FromArray(values);
}

void TDataSet::BindFields(bool binding) {
  int32_t dataNo = 0;
  for (TField* f : Fields_) {
    if (!binding) {
      f->FieldNo_ = 0;
      continue;
    }
    if (f->FieldKind_ != fkData) {
      f->FieldNo_ = 0;
      continue;
    }
    auto def = std::find_if(FieldDefs_.begin(), FieldDefs_.end(),
                            [&](const TFieldDef& d) { return SameNameIgnoringCase(d.Name.View(), f->FieldName().View()); });
    // A matching definition with a positive number wins; otherwise the field takes the next
    // running number, which advances only for such fields. Number 0 marks a field that is unbound
    // or not a data field.
    f->FieldNo_ = def != FieldDefs_.end() && def->FieldNo > 0 ? def->FieldNo : ++dataNo;
  }
}

bool TDataSet::HasCalcFields() const {
  return std::any_of(Fields_.begin(), Fields_.end(), [](TField* f) { return f->FieldKind_ != fkData; });
}

// ---------------------------------------------------------------- state

void TDataSet::CheckActive() const {
  if (State_ == dsInactive) DatabaseError(CString(u"Cannot perform this operation on a closed dataset"), this);
}

void TDataSet::CheckCanModify() {
  if (!GetCanModify()) DatabaseError(CString(u"Cannot modify a read-only dataset"), this);
}

void TDataSet::SetState(TDataSetState value) {
  // Setting the same state again keeps Modified_ and sends nothing. A real change clears
  // Modified_, so it describes only the edit in progress.
  if (State_ == value) return;
  State_ = value;
  Modified_ = false;
  DataEvent(deUpdateState, 0);
}

// Switches State_ without an event and without clearing Modified_, and holds back notifications
// until RestoreState. Each call needs its RestoreState, on failure too, or the controls stay
// disabled. RestoreState itself does not send a pending change.
TDataSetState TDataSet::SetTempState(TDataSetState value) {
  TDataSetState old = State_;
  State_ = value;
  ++DisableCount_;
  return old;
}

void TDataSet::RestoreState(TDataSetState value) {
  State_ = value;
  --DisableCount_;
}

void TDataSet::EnableControls() {
  // Calls nest: with a count of 2 the first call only lowers it to 1, and the second sends a
  // single deDataSetChange for all that was held back. Calls beyond that are ignored.
  if (DisableCount_ > 0 && --DisableCount_ == 0 && PendingChange_) {
    PendingChange_ = false;
    DataEvent(deDataSetChange, 0);
  }
}

void TDataSet::SetActive(bool value) {
  if (value == Active()) return;
  if (value) {
    DoBeforeOpen();
    try {
      OpenCursor(false);
    } catch (...) {
      // Assigned directly because the open never completed, so data sources hear of no state
      // change. CloseCursor then frees the buffers and closes the cursor if it did open.
      State_ = dsInactive;
      CloseCursor();
      throw;
    }
    SetState(dsBrowse);
    DoAfterOpen();
    if (!IsEmpty()) DoAfterScroll();
  } else {
    if (!Destroying_) DoBeforeClose();
    // The sources learn of the closing while the buffers still exist; CloseCursor frees them right
    // after.
    SetState(dsInactive);
    CloseCursor();
    if (!Destroying_) DoAfterClose();
  }
}

void TDataSet::OpenCursor(bool infoQuery) {
  if (infoQuery) {
    InternalInitFieldDefs();
    return;
  }
  // Being neither inactive nor browsing, this state lets UpdateBufferCount allocate buffers while
  // SetBufferCount skips its refill, for which there are no rows yet.
  State_ = dsOpening;
  InternalOpen();
  Bof_ = true;
  UpdateBufferCount();
  if (Buffers_.empty()) SetBufferCount(1);
  ClearBuffers();
  GetNextRecords();
  // Reading the first row cleared Bof_ in ActivateBuffers, yet the dataset does stand at its
  // beginning.
  Bof_ = true;
  Eof_ = RecordCount_ == 0;
}

void TDataSet::CloseCursor() {
  FreeBuffers();
  if (IsCursorOpen()) InternalClose();
}

void TDataSet::SetFiltered(bool value) {
  if (Filtered_ == value) return;
  Filtered_ = value;
  // The set of visible records changes with the filter, so the window is rebuilt from the first
  // one.
  if (Active()) First();
}

// ---------------------------------------------------------------- buffers

TRecordBuffer* TDataSet::ActiveBuffer() const {
  if (Buffers_.empty()) return nullptr;
  return Buffers_[static_cast<size_t>(ActiveRecord_)];
}

void TDataSet::UpdateBufferCount() {
  if (State_ == dsInactive && !IsCursorOpen()) return;
  // The window must serve the most demanding link: links wanting 5 and 12 rows give 12, and no
  // links give 1.
  int32_t count = 1;
  for (TDataSource* s : DataSources_)
    for (TDataLink* l : s->DataLinks()) count = std::max(count, l->BufferCount());
  if (count != BufferCount_ || Buffers_.empty()) SetBufferCount(count);
}

void TDataSet::SetBufferCount(int32_t value) {
  // The cursor goes to the active record first so the window can be rebuilt around it.
  bool refill = State_ == dsBrowse && RecordCount_ > 0;
  if (refill) UpdateCursorPos();
  int32_t old = static_cast<int32_t>(Buffers_.size());
  // The additional slot is the spare that GetRecord reads into, so a failed read never damages a
  // row on show. A count of 10 allocates 11 buffers.
  int32_t wanted = value + 1;
  if (wanted < old) {
    for (int32_t i = wanted; i < old; ++i) FreeRecordBuffer(Buffers_[static_cast<size_t>(i)]);
    Buffers_.resize(static_cast<size_t>(wanted));
  } else {
    for (int32_t i = old; i < wanted; ++i) Buffers_.push_back(AllocRecordBuffer());
  }
  BufferCount_ = value;
  RecordCount_ = std::min(RecordCount_, BufferCount_);
  // Keeps the active row inside a smaller window: row 7 of 10 becomes row 4 when the count drops
  // to 5, and Resync then puts the cursor's record there.
  ActiveRecord_ = std::max(0, std::min(ActiveRecord_, RecordCount_ - 1));
  if (refill) Resync(false, false);
}

void TDataSet::FreeBuffers() {
  for (TRecordBuffer*& b : Buffers_) FreeRecordBuffer(b);
  Buffers_.clear();
  BufferCount_ = 0;
  ClearBuffers();
}

void TDataSet::ClearBuffers() {
  RecordCount_ = 0;
  ActiveRecord_ = 0;
  // No buffer matches the cursor now, so the next SetCurrentRecord has to position it. Both Bof_
  // and Eof_ are true for an empty window.
  CurrentRecord_ = -1;
  Bof_ = true;
  Eof_ = true;
}

void TDataSet::ActivateBuffers() {
  RecordCount_ = 1;
  ActiveRecord_ = 0;
  CurrentRecord_ = 0;
  Bof_ = false;
  Eof_ = false;
}

// Only pointers move, not record contents. The caller must adjust RecordCount_, ActiveRecord_ and
// CurrentRecord_ to the new order.
void TDataSet::MoveBuffer(int32_t from, int32_t to) {
  if (from == to) return;
  TRecordBuffer* b = Buffers_[static_cast<size_t>(from)];
  Buffers_.erase(Buffers_.begin() + from);
  Buffers_.insert(Buffers_.begin() + to, b);
}

void TDataSet::SetCurrentRecord(int32_t index) {
  if (CurrentRecord_ == index) return;
  TRecordBuffer* b = Buffers_[static_cast<size_t>(index)];
  // A row with a record behind it is found through its buffer; rows flagged bfBOF or bfEOF, as
  // Insert into an empty window and Append create them, stand for an end of the data instead.
  switch (GetBookmarkFlag(b)) {
    case bfCurrent:
    case bfInserted: InternalSetToRecord(b); break;
    case bfBOF: InternalFirst(); break;
    case bfEOF: InternalLast(); break;
  }
  CurrentRecord_ = index;
}

void TDataSet::UpdateCursorPos() {
  if (RecordCount_ > 0) SetCurrentRecord(ActiveRecord_);
}

bool TDataSet::GetNextRecord() {
  TGetMode mode = gmNext;
  if (RecordCount_ > 0) {
    SetCurrentRecord(RecordCount_ - 1);
    if (State_ == dsInsert && CurrentRecord_ == ActiveRecord_ && GetBookmarkFlag(ActiveBuffer()) == bfCurrent)
      mode = gmCurrent;
  }
  // Reads into the spare slot just behind the filled rows.
  bool ok = GetRecord(Buffers_[static_cast<size_t>(RecordCount_)], mode, true) == grOK;
  if (ok) {
    if (RecordCount_ == 0) {
      ActivateBuffers();
    } else if (RecordCount_ < BufferCount_) {
      ++RecordCount_;
    } else {
      // The window is full, so the oldest row becomes the new spare: with three rows, a b c and
      // spare d turn into b c d and spare a. ActiveRecord_ drops by one to stay on the same
      // record, unless that record was the one that left.
      MoveBuffer(0, RecordCount_);
      if (ActiveRecord_ > 0) --ActiveRecord_;
    }
    CurrentRecord_ = RecordCount_ - 1;
  } else {
    CursorPosChanged();
  }
  return ok;
}

bool TDataSet::GetPriorRecord() {
  if (RecordCount_ > 0) SetCurrentRecord(0);
  bool ok = GetRecord(Buffers_[static_cast<size_t>(RecordCount_)], gmPrior, true) == grOK;
  if (ok) {
    if (RecordCount_ == 0) {
      ActivateBuffers();
    } else {
      // The row read goes to the top. While there is room, ActiveRecord_ grows to stay on its
      // record; in a full window the bottom row becomes the spare and ActiveRecord_ keeps its
      // index, so it now means the row above.
      MoveBuffer(RecordCount_, 0);
      if (RecordCount_ < BufferCount_) {
        ++RecordCount_;
        ++ActiveRecord_;
      }
    }
    CurrentRecord_ = 0;
  } else {
    CursorPosChanged();
  }
  return ok;
}

int32_t TDataSet::GetNextRecords() {
  int32_t n = 0;
  while (RecordCount_ < BufferCount_ && GetNextRecord()) ++n;
  return n;
}

int32_t TDataSet::GetPriorRecords() {
  int32_t n = 0;
  while (RecordCount_ < BufferCount_ && GetPriorRecord()) ++n;
  return n;
}

void TDataSet::GetCalcFields(TRecordBuffer* buffer) {
  if (!HasCalcFields() && !OnCalcFields) return;
  // The temporary state silences notifications and keeps RecalcAfterFieldChange from starting
  // again when a calculated field is assigned.
  TDataSetState saved = SetTempState(dsCalcFields);
  // Saved rather than reset to null, so a nested calculation gives the outer one its buffer back.
  TRecordBuffer* savedCalc = CalcBuffer_;
  try {
    CalcBuffer_ = buffer;
    // Old results go first, since a lookup without a key or an open lookup dataset leaves its
    // field untouched. Lookups run before DoOnCalcFields, so the event can use their values.
    ClearCalcFields(buffer);
    for (TField* f : Fields_)
      if (f->FieldKind_ == fkLookup) CalcLookupValue(f);
    DoOnCalcFields();
  } catch (...) {
    CalcBuffer_ = savedCalc;
    RestoreState(saved);
    throw;
  }
  CalcBuffer_ = savedCalc;
  RestoreState(saved);
}

void TDataSet::CalcLookupValue(TField* field) {
  TDataSet* lookup = field->LookupDataSet_;
  if (lookup == nullptr || !lookup->Active()) return;
  CObject keys = FieldValues(field->KeyFields_);
  if (keys.IsNull()) return;
  field->SetValue(lookup->Lookup(field->LookupKeyFields_, keys, field->LookupResultField_));
}

void TDataSet::Resync(bool exact, bool center) {
  // The slot behind the filled rows is free, so the old window stays intact until a record has
  // been found.
  TRecordBuffer* spare = Buffers_[static_cast<size_t>(RecordCount_)];
  if (exact) {
    CursorPosChanged();
    // Exact mode accepts only the record at the cursor. Otherwise the next record and then the
    // prior one will do, which is how Delete lands on a neighbour; if none is left the window
    // becomes empty.
    if (GetRecord(spare, gmCurrent, true) != grOK) DatabaseError(CString(u"Record not found"), this);
  } else if (GetRecord(spare, gmCurrent, false) != grOK && GetRecord(spare, gmNext, false) != grOK &&
             GetRecord(spare, gmPrior, false) != grOK) {
    ClearBuffers();
    DataEvent(deDataSetChange, 0);
    return;
  }
  // Rows wanted above the found record: the middle for centering, (10 - 1) / 2 = 4 in a window of
  // 10, or else as many as before. It must be read before ActivateBuffers sets ActiveRecord_ to 0.
  int32_t count = center ? (BufferCount_ - 1) / 2 : ActiveRecord_;
  MoveBuffer(RecordCount_, 0);
  ActivateBuffers();
  try {
    while (count > 0 && GetPriorRecord()) --count;
    // Fills the rows below, then uses any room still left for more rows above, so the window is
    // short only when the data is.
    GetNextRecords();
    GetPriorRecords();
  } catch (...) {
    // The window may be partly filled, and the sources must still be told that the old rows are
    // gone.
    DataEvent(deDataSetChange, 0);
    throw;
  }
  DataEvent(deDataSetChange, 0);
}

// ---------------------------------------------------------------- navigation

void TDataSet::First() {
  CheckBrowseMode();
  DoBeforeScroll();
  ClearBuffers();
  try {
    InternalFirst();
    GetNextRecord();
    GetNextRecords();
  } catch (...) {
    Bof_ = true;
    DataEvent(deDataSetChange, 0);
    throw;
  }
  // Set again because ActivateBuffers cleared it when the first row arrived.
  Bof_ = true;
  DataEvent(deDataSetChange, 0);
  DoAfterScroll();
}

void TDataSet::Last() {
  CheckBrowseMode();
  DoBeforeScroll();
  ClearBuffers();
  try {
    InternalLast();
    // Rows are added upwards from the last record, and each one pushes ActiveRecord_ down, so the
    // last record ends up active at the bottom.
    GetPriorRecord();
    GetPriorRecords();
  } catch (...) {
    Eof_ = true;
    DataEvent(deDataSetChange, 0);
    throw;
  }
  Eof_ = true;
  DataEvent(deDataSetChange, 0);
  DoAfterScroll();
}

// Returns the rows really moved, negative for backwards, which is fewer than asked when an end is
// reached. Only a read that finds nothing sets Eof_ or Bof_, so standing on the last row is not
// yet the end.
int32_t TDataSet::MoveBy(int32_t distance) {
  CheckBrowseMode();
  int32_t result = 0;
  DoBeforeScroll();
  if ((distance > 0 && !Eof_) || (distance < 0 && !Bof_)) {
    Bof_ = false;
    Eof_ = false;
    int32_t oldCount = RecordCount_;
    int32_t scroll = 0;
    try {
      while (distance > 0) {
        if (ActiveRecord_ < RecordCount_ - 1) {
          ++ActiveRecord_;
        } else {
          // Taken before the read, which may itself raise RecordCount_. Only a full window
          // scrolls: with 3 full rows and the last one active, moving by 2 gives a scroll of -2.
          int32_t shift = RecordCount_ < BufferCount_ ? 0 : 1;
          if (!GetNextRecord()) {
            Eof_ = true;
            break;
          }
          scroll -= shift;
          ActiveRecord_ = RecordCount_ - 1;
        }
        --distance;
        ++result;
      }
      while (distance < 0) {
        if (ActiveRecord_ > 0) {
          --ActiveRecord_;
        } else {
          int32_t shift = RecordCount_ < BufferCount_ ? 0 : 1;
          if (!GetPriorRecord()) {
            Bof_ = true;
            break;
          }
          scroll += shift;
          ActiveRecord_ = 0;
        }
        ++distance;
        --result;
      }
    } catch (...) {
      DataEvent(RecordCount_ != oldCount ? deDataSetChange : deDataSetScroll, scroll);
      throw;
    }
    // A window that gained rows needs a full update; otherwise the scroll distance is enough, and
    // 0 means only the active row changed.
    DataEvent(RecordCount_ != oldCount ? deDataSetChange : deDataSetScroll, scroll);
    DoAfterScroll();
  }
  return result;
}

TBookmark TDataSet::Bookmark() {
  // An empty bookmark stands for no stored record, and GotoBookmark ignores it.
  if (!Active() || State_ == dsInsert || IsEmpty() || GetBookmarkFlag(ActiveBuffer()) != bfCurrent) return {};
  return GetBookmarkData(ActiveBuffer());
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
  if (bookmark.empty()) return;
  CheckBrowseMode();
  DoBeforeScroll();
  InternalGotoBookmark(bookmark);
  // Exact, so a bookmark whose record cannot be read raises an error instead of landing on a
  // neighbour.
  Resync(true, true);
  DoAfterScroll();
}

void TDataSet::Refresh() {
  CheckBrowseMode();
  Fire(BeforeRefresh);
  // Puts the cursor on the active record, so that the Resync after the refresh rebuilds the window
  // around it.
  UpdateCursorPos();
  try {
    InternalRefresh();
  } catch (...) {
    Resync(false, false);
    throw;
  }
  Resync(false, false);
  Fire(AfterRefresh);
}

bool TDataSet::Locate(const CString&, const CObject&, TLocateOptions) { return false; }

CObject TDataSet::Lookup(const CString&, const CObject&, const CString&) { return CObject(); }

bool TDataSet::BookmarkValid(const TBookmark&) { return false; }

int32_t TDataSet::CompareBookmarks(const TBookmark&, const TBookmark&) { return 0; }

// ---------------------------------------------------------------- editing

void TDataSet::CheckOperation(void (TDataSet::*operation)(), const TDataSetErrorEvent& errorEvent) {
  for (;;) {
    try {
      // Repeated for each attempt, since the error event may have moved the cursor.
      UpdateCursorPos();
      (this->*operation)();
      return;
    } catch (EDatabaseError& e) {
      // Failing is the default, so without an event the error goes on to the caller. daAbort
      // replaces it with EAbort, and any other action tries the operation again.
      TDataAction action = daFail;
      if (errorEvent) errorEvent(this, e, action);
      if (action == daFail) throw;
      if (action == daAbort) throw EAbort();
    }
  }
}

void TDataSet::CheckBrowseMode() {
  CheckActive();
  DataEvent(deCheckBrowseMode, 0);
  if (State_ == dsEdit || State_ == dsInsert) {
    // Lets the data sources hand over pending input first; only then does Modified_ tell whether
    // to post or to cancel.
    UpdateRecord();
    if (Modified_)
      Post();
    else
      Cancel();
  } else if (State_ == dsSetKey) {
    Post();
  }
}

void TDataSet::UpdateRecord() {
  if (State_ != dsEdit && State_ != dsInsert && State_ != dsSetKey)
    DatabaseError(CString(u"Dataset not in edit or insert mode"), this);
  DataEvent(deUpdateRecord, 0);
}

void TDataSet::Edit() {
  if (State_ == dsEdit || State_ == dsInsert) return;
  if (RecordCount_ == 0) {
    // With no record to edit, editing starts a new one.
    Insert();
    return;
  }
  CheckBrowseMode();
  CheckCanModify();
  DoBeforeEdit();
  // Runs before the state changes, so a failure leaves the dataset browsing.
  CheckOperation(&TDataSet::InternalEdit, OnEditError);
  GetCalcFields(ActiveBuffer());
  SetState(dsEdit);
  DataEvent(deRecordChange, 0);
  DoAfterEdit();
}

void TDataSet::InitRecord(TRecordBuffer* buffer) {
  InternalInitRecord(buffer);
  ClearCalcFields(buffer);
  SetBookmarkFlag(buffer, bfInserted);
}

// All that can refuse the new record here runs before a buffer is touched.
void TDataSet::BeginInsertAppend() {
  CheckBrowseMode();
  CheckCanModify();
  DoBeforeInsert();
  DoBeforeScroll();
}

void TDataSet::EndInsertAppend() {
  // The state comes first so that the new record event can already set field values.
  SetState(dsInsert);
  try {
    DoOnNewRecord();
  } catch (...) {
    // Returns the cursor to a real position and rebuilds the window without the new row.
    UpdateCursorPos();
    SetState(dsBrowse);
    Resync(false, false);
    throw;
  }
  // Values set by the new record event do not count as edits, so CheckBrowseMode cancels a row the
  // user left untouched.
  Modified_ = false;
  DataEvent(deDataSetChange, 0);
  DoAfterInsert();
  DoAfterScroll();
}

void TDataSet::Insert() {
  BeginInsertAppend();
  // Taken before the buffers move, while ActiveBuffer is still the row the new one goes in front
  // of.
  TBookmark current = Bookmark();
  // The spare becomes the new row and the active row slides down. With a full window a b c and b
  // active, the result is a, new, b, and c becomes the spare.
  MoveBuffer(RecordCount_, ActiveRecord_);
  TRecordBuffer* b = ActiveBuffer();
  InitRecord(b);
  if (RecordCount_ == 0)
    SetBookmarkFlag(b, bfBOF);
  else
    SetBookmarkData(b, current);
  if (RecordCount_ < BufferCount_) ++RecordCount_;
  InternalInsert();
  EndInsertAppend();
}

void TDataSet::Append() {
  BeginInsertAppend();
  ClearBuffers();
  TRecordBuffer* b = Buffers_[0];
  InitRecord(b);
  SetBookmarkFlag(b, bfEOF);
  RecordCount_ = 1;
  Bof_ = false;
  // The new row sits alone in slot 0 flagged bfEOF, so reading backwards brings in the last
  // records above it and leaves it active at the bottom.
  GetPriorRecords();
  InternalInsert();
  EndInsertAppend();
}

void TDataSet::Post() {
  UpdateRecord();
  if (State_ != dsEdit && State_ != dsInsert) return;
  DataEvent(deCheckBrowseMode, 0);
  DoBeforePost();
  // If this throws, the state has not changed and the edit can be corrected and posted again.
  CheckOperation(&TDataSet::InternalPost, OnPostError);
  SetState(dsBrowse);
  // The posted record may now sort elsewhere or be filtered out, so the window is read again
  // around the cursor.
  Resync(false, false);
  DoAfterPost();
}

void TDataSet::Cancel() {
  if (State_ != dsEdit && State_ != dsInsert) return;
  DataEvent(deCheckBrowseMode, 0);
  DoBeforeCancel();
  // Moves the cursor back to the active row before the state changes, so Resync finds that record
  // or its neighbour.
  UpdateCursorPos();
  if (State_ == dsEdit) InternalCancel();
  SetState(dsBrowse);
  Resync(false, false);
  DoAfterCancel();
}

void TDataSet::Delete() {
  CheckActive();
  // A row not yet posted has nothing stored to delete, so it is cancelled.
  if (State_ == dsInsert || State_ == dsSetKey) {
    Cancel();
    return;
  }
  if (RecordCount_ == 0) DatabaseError(CString(u"Cannot perform this operation on an empty dataset"), this);
  DataEvent(deCheckBrowseMode, 0);
  DoBeforeDelete();
  DoBeforeScroll();
  CheckOperation(&TDataSet::InternalDelete, OnDeleteError);
  SetState(dsBrowse);
  Resync(false, false);
  DoAfterDelete();
  DoAfterScroll();
}

// ---------------------------------------------------------------- data sources

void TDataSet::DataEvent(TDataEvent event, intptr_t info) {
  bool recalculated = false;
  if (event == deFieldChange) {
    auto* field = reinterpret_cast<TField*>(info);
    // Assigning a calculated or lookup field does not make the record modified, as its value is
    // not an edit.
    if (field != nullptr && (field->FieldKind_ == fkData || field->FieldKind_ == fkInternalCalc)) Modified_ = true;
    if (field != nullptr) field->Changed();
    recalculated = RecalcAfterFieldChange(field);
  }
  if (DisableCount_ == 0 && State_ != dsBlockRead) {
    // A copy, because a source reacting to the event may attach or detach data sources.
    std::vector<TDataSource*> sources = DataSources_;
    for (TDataSource* s : sources) s->DataEvent(event, info);
    if (recalculated)
      for (TField* f : std::vector<TField*>(Fields_))
        if (f->FieldKind_ != fkData)
          for (TDataSource* s : sources) s->DataEvent(deFieldChange, reinterpret_cast<intptr_t>(f));
  } else if (event == deDataSetChange || event == deLayoutChange || event == deDataSetScroll ||
             event == deRecordChange) {
    // Remembered for EnableControls; events of other kinds are dropped while notifications are
    // held back.
    PendingChange_ = true;
  }
}

bool TDataSet::IsLinkedTo(TDataSource* source) const {
  // Bounded so a cycle that slipped in elsewhere cannot hang the check.
  for (int guard = 0; source != nullptr && guard < 1000; ++guard) {
    TDataSet* ds = source->DataSet();
    if (ds == nullptr) return false;
    if (ds == this) return true;
    // Climbs from detail to master, so a dataset can be refused as its own master, direct or
    // through others.
    source = ds->GetDataSource();
  }
  return false;
}

void TDataSet::AddDataSource(TDataSource* source) {
  DataSources_.push_back(source);
  // The new source's links may show more rows than the window holds.
  UpdateBufferCount();
}

void TDataSet::RemoveDataSource(TDataSource* source) {
  std::erase(DataSources_, source);
  if (!Destroying_) UpdateBufferCount();
}

// The calculated fields follow the edited values at once, so controls showing them (told
// of each calculated field as changed) and code reading them before the post see them.
bool TDataSet::RecalcAfterFieldChange(const TField* field) {
  // GetCalcFields sets dsCalcFields, so assignments made during a calculation stop here and cannot
  // recurse.
  if (!AutoCalcFields_ || (State_ != dsEdit && State_ != dsInsert)) return false;
  if (field == nullptr || field->FieldKind_ != fkData) return false;
  if (!HasCalcFields() && !OnCalcFields) return false;
  GetCalcFields(ActiveBuffer());
  return true;
}

}  // namespace zelqo

// TDataSet: the GUI-free dataset base. It runs the states, the ring of record buffers
// around the cursor, scrolling, editing with its before/after events, persistent fields,
// calculated and lookup fields, and tells its data sources of every change. A descendant
// supplies the cursor: it allocates record buffers, fetches records into them and moves
// between them (the virtual operations under "cursor").
//
//   ds->Open();
//   for (ds->First(); !ds->Eof(); ds->Next()) use(ds->FieldByName(u"ID")->AsInteger());
//   ds->Edit(); field->SetAsString(u"x"); ds->Post();
//
// Field values are CObjects; a record buffer is the descendant's own TRecordBuffer. A dataset
// is a TObject too, so a descendant can publish its properties.
// Errors are EDatabaseError "<dataset name>: <text>" (the bare text without a name); EAbort
// is the silent abort that ends an operation without an error box.
//
// Thread rules: the GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/dataset/TField.h"
#include "framework/system/Exception.h"
#include "platform/TComponent.h"

namespace zelqo {

class TDataSource;
class TDataLink;

class EDatabaseError : public Exception {
 public:
  using Exception::Exception;
};

// The silent abort: ends an operation quietly.
class EAbort : public Exception {
 public:
  EAbort() : Exception(CString(u"Operation aborted")) {}
};

// Raises EDatabaseError "<name>: <message>", or the bare message when component is null or
// has no name.
[[noreturn]] void DatabaseError(const CString& message, const platform::TComponent* component = nullptr);

// Where exceptions go that the dataset catches instead of raising (the application shows
// them); without a handler they are dropped.
using TDataSetExceptionHandler = std::function<void(const std::exception&)>;
void SetDataSetExceptionHandler(TDataSetExceptionHandler handler);
void HandleDataSetException(const std::exception& e);

enum TDataSetState {
  dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter, dsNewValue,
  dsOldValue, dsCurValue, dsBlockRead, dsInternalCalc, dsOpening
};

enum TDataEvent {
  deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange,
  deUpdateRecord, deUpdateState, deCheckBrowseMode, deFieldListChange
};

enum TGetMode { gmCurrent, gmNext, gmPrior };
enum TGetResult { grOK, grBOF, grEOF, grError };
enum TBookmarkFlag { bfCurrent, bfBOF, bfEOF, bfInserted };
enum TDataAction { daFail, daAbort, daRetry };
enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = int32_t;

// A record buffer: the descendant derives its own.
class TRecordBuffer {
 public:
  virtual ~TRecordBuffer() = default;
};

// A bookmark: the descendant's bytes; empty means none.
using TBookmark = std::vector<uint8_t>;

class TDataSet : public platform::TComponent, public TObject {
 public:
  using TDataSetNotifyEvent = std::function<void(TDataSet* dataSet)>;
  using TDataSetErrorEvent = std::function<void(TDataSet* dataSet, EDatabaseError& e, TDataAction& action)>;
  using TFilterRecordEvent = std::function<void(TDataSet* dataSet, bool& accept)>;

  explicit TDataSet(platform::TComponent* owner);
  // Frees the fields it still has. Descendants call DestroyDataSet in their destructors.
  ~TDataSet() override;

  // --- state
  bool Active() const noexcept { return State_ != dsInactive; }
  void SetActive(bool value);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  TDataSetState State() const noexcept { return State_; }
  bool Modified() const noexcept { return Modified_; }
  bool Bof() const noexcept { return Bof_; }
  bool Eof() const noexcept { return Eof_; }
  bool IsEmpty() const noexcept { return RecordCount_ == 0; }
  bool CanModify() { return GetCanModify(); }
  // When set (the default), changing a data field while editing or inserting recomputes the
  // calculated and lookup fields of the record at once, not only when it is next fetched.
  bool AutoCalcFields() const noexcept { return AutoCalcFields_; }
  void SetAutoCalcFields(bool value) { AutoCalcFields_ = value; }

  // --- fields
  int32_t FieldCount() const noexcept { return static_cast<int32_t>(Fields_.size()); }
  TField* Fields(int32_t index) const { return Fields_.at(static_cast<size_t>(index)); }
  const std::vector<TField*>& FieldList() const noexcept { return Fields_; }
  TField* FindField(const CString& name) const;
  // Raises "Field '<name>' not found".
  TField* FieldByName(const CString& name) const;
  // The fields named in a ';'-separated list; raises for an unknown name.
  std::vector<TField*> GetFieldList(const CString& names) const;
  std::vector<TFieldDef>& FieldDefs() noexcept { return FieldDefs_; }
  // Every field's value in the current record (a several-field list: an array).
  CObject FieldValues(const CString& names) const;

  // --- navigation
  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  int32_t MoveBy(int32_t distance);
  int32_t RecordCount() { CheckActive(); return GetRecordCount(); }
  int32_t RecNo() { return GetRecNo(); }
  void SetRecNo(int32_t value) { DoSetRecNo(value); }
  TBookmark Bookmark();
  void SetBookmark(const TBookmark& bookmark) { GotoBookmark(bookmark); }
  void GotoBookmark(const TBookmark& bookmark);
  void Resync(bool exact, bool center);
  void Refresh();
  virtual bool Locate(const CString& keyFields, const CObject& keyValues, TLocateOptions options);
  virtual CObject Lookup(const CString& keyFields, const CObject& keyValues, const CString& resultFields);
  virtual bool BookmarkValid(const TBookmark& bookmark);
  virtual int32_t CompareBookmarks(const TBookmark& b1, const TBookmark& b2);

  // --- editing
  void Edit();
  void Insert();
  void Append();
  void Post();
  void Cancel();
  void Delete();
  // Posts a pending edit (or cancels an unmodified one).
  void CheckBrowseMode();
  // Lets the data links write their pending values into the fields.
  void UpdateRecord();

  // --- controls
  void DisableControls() { ++DisableCount_; }
  void EnableControls();
  bool ControlsDisabled() const noexcept { return DisableCount_ != 0; }

  // --- filtering
  bool Filtered() const noexcept { return Filtered_; }
  void SetFiltered(bool value);

  // --- events
  TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose, BeforeInsert, AfterInsert,
      BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete,
      AfterDelete, BeforeRefresh, AfterRefresh, BeforeScroll, AfterScroll, OnNewRecord,
      OnCalcFields;
  TDataSetErrorEvent OnDeleteError, OnEditError, OnPostError;
  TFilterRecordEvent OnFilterRecord;

  // --- field data (called by TField)
  // False for a null value; value receives it.
  virtual bool GetFieldData(TField* field, CObject& value) = 0;
  virtual void SetFieldData(TField* field, const CObject& value) = 0;
  // Sends a data event to the data sources (and reacts to it).
  virtual void DataEvent(TDataEvent event, intptr_t info);

  // Used by data sources and links.
  int32_t ActiveRecord() const noexcept { return ActiveRecord_; }
  bool Destroying() const noexcept { return Destroying_; }
  int32_t BufferCount() const noexcept { return BufferCount_; }
  // The master source this dataset follows (none for the base).
  virtual TDataSource* GetDataSource() const { return nullptr; }
  // True when source's dataset is this one or follows it through master sources.
  bool IsLinkedTo(TDataSource* source) const;
  void AddDataSource(TDataSource* source);
  void RemoveDataSource(TDataSource* source);
  void UpdateBufferCount();

 protected:
  // --- cursor (the descendant's part)
  virtual TRecordBuffer* AllocRecordBuffer() = 0;
  virtual void FreeRecordBuffer(TRecordBuffer*& buffer) = 0;
  virtual TGetResult GetRecord(TRecordBuffer* buffer, TGetMode mode, bool doCheck) = 0;
  virtual void InternalOpen() = 0;
  virtual void InternalClose() = 0;
  virtual bool IsCursorOpen() const = 0;
  virtual void InternalFirst() = 0;
  virtual void InternalLast() = 0;
  virtual void InternalInitFieldDefs() {}
  virtual TBookmark GetBookmarkData(TRecordBuffer* buffer) = 0;
  virtual void SetBookmarkData(TRecordBuffer* buffer, const TBookmark& bookmark) = 0;
  virtual TBookmarkFlag GetBookmarkFlag(TRecordBuffer* buffer) = 0;
  virtual void SetBookmarkFlag(TRecordBuffer* buffer, TBookmarkFlag flag) = 0;
  virtual void InternalGotoBookmark(const TBookmark& bookmark) = 0;
  virtual void InternalSetToRecord(TRecordBuffer* buffer) = 0;
  virtual void InternalInitRecord(TRecordBuffer* buffer) = 0;
  virtual void InternalEdit() {}
  virtual void InternalInsert() {}
  virtual void InternalAddRecord() {}
  virtual void InternalDelete() = 0;
  virtual void InternalPost() = 0;
  virtual void InternalCancel() {}
  virtual void InternalRefresh() {}
  virtual void InternalHandleException(const std::exception& e) { HandleDataSetException(e); }
  virtual int32_t GetRecordCount() { return -1; }
  virtual int32_t GetRecNo() { return -1; }
  virtual void DoSetRecNo(int32_t) {}
  virtual bool GetCanModify() { return true; }
  virtual void ClearCalcFields(TRecordBuffer*) {}
  virtual void OpenCursor(bool infoQuery);
  virtual void CloseCursor();

  // --- events as virtual operations
  virtual void DoBeforeOpen() { Fire(BeforeOpen); }
  virtual void DoAfterOpen() { Fire(AfterOpen); }
  virtual void DoBeforeClose() { Fire(BeforeClose); }
  virtual void DoAfterClose() { Fire(AfterClose); }
  virtual void DoBeforeInsert() { Fire(BeforeInsert); }
  virtual void DoAfterInsert() { Fire(AfterInsert); }
  virtual void DoBeforeEdit() { Fire(BeforeEdit); }
  virtual void DoAfterEdit() { Fire(AfterEdit); }
  virtual void DoBeforePost() { Fire(BeforePost); }
  virtual void DoAfterPost() { Fire(AfterPost); }
  virtual void DoBeforeCancel() { Fire(BeforeCancel); }
  virtual void DoAfterCancel() { Fire(AfterCancel); }
  virtual void DoBeforeDelete() { Fire(BeforeDelete); }
  virtual void DoAfterDelete() { Fire(AfterDelete); }
  virtual void DoBeforeScroll() { Fire(BeforeScroll); }
  virtual void DoAfterScroll() { Fire(AfterScroll); }
  virtual void DoOnNewRecord() { Fire(OnNewRecord); }
  virtual void DoOnCalcFields() { Fire(OnCalcFields); }

  // --- buffers
  TRecordBuffer* ActiveBuffer() const;
  TRecordBuffer* CalcBuffer() const noexcept { return CalcBuffer_; }
  TRecordBuffer* Buffer(int32_t index) const { return Buffers_.at(static_cast<size_t>(index)); }
  int32_t BufferedRecordCount() const noexcept { return RecordCount_; }
  void SetBufferedActiveRecord(int32_t index) { ActiveRecord_ = index; }
  void ClearBuffers();
  void ActivateBuffers();
  bool GetNextRecord();
  bool GetPriorRecord();
  int32_t GetNextRecords();
  int32_t GetPriorRecords();
  void UpdateCursorPos();
  void CursorPosChanged() { CurrentRecord_ = -1; }
  void SetCurrentRecord(int32_t index);
  // Computes the calculated and lookup fields of buffer (in the calc-fields state).
  void GetCalcFields(TRecordBuffer* buffer);
  bool HasCalcFields() const;

  void SetState(TDataSetState value);
  TDataSetState SetTempState(TDataSetState value);
  void RestoreState(TDataSetState value);
  void CheckActive() const;
  void CheckCanModify();
  void SetModified(bool value) { Modified_ = value; }
  void BindFields(bool binding);
  void DestroyFields();
  // Descendants' destructors call this first: it closes the cursor and frees the record
  // buffers while the descendant's operations still exist.
  void DestroyDataSet();

 private:
  friend class TField;

  void Fire(const TDataSetNotifyEvent& event) {
    if (event) event(this);
  }
  void SetBufferCount(int32_t value);
  void FreeBuffers();
  void MoveBuffer(int32_t from, int32_t to);
  void InitRecord(TRecordBuffer* buffer);
  void BeginInsertAppend();
  void EndInsertAppend();
  void CheckOperation(void (TDataSet::*operation)(), const TDataSetErrorEvent& errorEvent);
  void AddField(TField* field);
  void RemoveField(TField* field);
  void MoveField(TField* field, int32_t index);
  void CalcLookupValue(TField* field);
  bool RecalcAfterFieldChange(const TField* field);

  TDataSetState State_ = dsInactive;
  bool Bof_ = true;
  bool Eof_ = true;
  bool Modified_ = false;
  bool Filtered_ = false;
  bool Destroying_ = false;
  bool AutoCalcFields_ = true;
  int32_t DisableCount_ = 0;
  bool PendingChange_ = false;
  std::vector<TRecordBuffer*> Buffers_;  // BufferCount_ + 1 while open; the last is spare
  int32_t BufferCount_ = 0;
  int32_t RecordCount_ = 0;
  int32_t ActiveRecord_ = 0;
  int32_t CurrentRecord_ = -1;
  TRecordBuffer* CalcBuffer_ = nullptr;
  std::vector<TField*> Fields_;
  std::vector<TFieldDef> FieldDefs_;
  std::vector<TDataSource*> DataSources_;
};

}  // namespace zelqo

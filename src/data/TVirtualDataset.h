// TCustomVirtualDataset: a dataset that stores no records. Its owner supplies the record
// count and each field value on demand (events or overridden operations) and is told when a
// record is posted or deleted; the dataset keeps only a cursor (a record index), the values
// of the buffered records and the old values of the record being edited.
//
//   auto* ds = new TVirtualDataset(form);
//   ds->OnGetRecordCount = [&](auto*, int32_t& count) { count = rows.size(); };
//   ds->OnGetFieldValue = [&](auto*, TField* f, int32_t index, CObject& value) { value = rows[index]; };
//   ds->Open();
//
// A record's values are asked for once per fetch of the record and then kept until it is
// fetched again. Only persistent fields are supported.
//
// Thread rules: the GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/dataset/TDataSet.h"
#include "data/TZelqoBlobStream.h"
#include "data/dataset/TDataSource.h"

namespace zelqo {

class TCustomVirtualDataset;

// Errors of the virtual dataset: "<dataset name>: <text>".
class EVirtualDatasetError : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

// The master link of a virtual dataset: without master fields it still reports every
// change of the master record.
class TVirtualMasterDataLink : public TMasterDataLink {
 public:
  explicit TVirtualMasterDataLink(TDataSet* detail);
  ~TVirtualMasterDataLink() override;

 protected:
  void ActiveChanged() override;

 private:
  // Stands in the field list when no master fields are named, so scrolls still count.
  std::unique_ptr<TField> Placeholder_;
};

class TCustomVirtualDataset : public TDataSet {
 public:
  using TDeleteRecordEvent = std::function<void(TCustomVirtualDataset* sender, int32_t index)>;
  using TGetRecordCountEvent = std::function<void(TCustomVirtualDataset* sender, int32_t& count)>;
  using TGetFieldValueEvent =
      std::function<void(TCustomVirtualDataset* sender, TField* field, int32_t index, CObject& value)>;
  using TPostDataEvent = std::function<void(TCustomVirtualDataset* sender, int32_t index)>;
  using TLocateEvent = std::function<void(TCustomVirtualDataset* sender, const CString& keyFields,
                                          const CObject& keyValues, TLocateOptions options, int32_t& index)>;
  using TLookupValueEvent = std::function<void(TCustomVirtualDataset* sender, const CString& keyFields,
                                               const CObject& keyValues, const CString& resultFields, CObject& value)>;

  explicit TCustomVirtualDataset(platform::TComponent* owner);
  ~TCustomVirtualDataset() override;

  bool ReadOnly() const noexcept { return ReadOnly_; }
  void SetReadOnly(bool value) { ReadOnly_ = value; }
  // The cursor: -1 before the first record, the record count after the last.
  int32_t Current() const noexcept { return Current_; }
  // RecNo - 1; -1 without a current record. Setting a value outside 0 .. count - 1 raises
  // "Index out of range".
  int32_t Index();
  void SetIndex(int32_t value);
  // The record index of the first buffered record; -1 when none is buffered.
  int32_t TopIndex() const;
  void SetTopIndex(int32_t value);
  int32_t TopRecNo() const { return TopIndex() + 1; }
  TDataSource* MasterSource() const noexcept { return MasterDataLink_->DataSource(); }
  // A source that depends on this dataset raises "Circular datalinks are not allowed".
  void SetMasterSource(TDataSource* source);
  TVirtualMasterDataLink* MasterDataLink() const noexcept { return MasterDataLink_.get(); }
  const std::vector<TField*>& ModifiedFields() const noexcept { return ModifiedFields_; }
  TDataSource* GetDataSource() const override { return MasterSource(); }

  TDeleteRecordEvent OnDeleteRecord;
  TGetFieldValueEvent OnGetFieldValue;
  TGetRecordCountEvent OnGetRecordCount;
  TPostDataEvent OnPostData;
  TLocateEvent OnLocate;
  TLookupValueEvent OnLookupValue;

  bool GetFieldData(TField* field, CObject& value) override;
  void SetFieldData(TField* field, const CObject& value) override { DoSetFieldData(field, value); }
  void DataEvent(TDataEvent event, intptr_t info) override;
  bool Locate(const CString& keyFields, const CObject& keyValues, TLocateOptions options) override;
  CObject Lookup(const CString& keyFields, const CObject& keyValues, const CString& resultFields) override;
  bool BookmarkValid(const TBookmark& bookmark) override;
  int32_t CompareBookmarks(const TBookmark& b1, const TBookmark& b2) override;

  // A stream over a blob field of the current record; a field that is no blob raises
  // "Field '<name>' is not a blob field".
  std::unique_ptr<TZelqoBlobStream> CreateBlobStream(TField* field, TBlobStreamMode mode);

  // The value as a field of that type holds it; raises "Unsupported field type (<type>) in
  // field <display name>." for a type no value maps to.
  static CObject ConvertFieldValue(const TField* field, const CObject& value);

 protected:
  virtual void DoDeleteRecord(int32_t index);
  virtual void DoGetFieldValue(TField* field, int32_t index, CObject& value);
  virtual void DoPostData(int32_t index);
  virtual TGetResult InternalGetRecord(TRecordBuffer* buffer, TGetMode mode, bool doCheck);
  virtual void MasterChanged(TMasterDataLink* sender);
  virtual void MasterDisabled(TMasterDataLink* sender);
  virtual void VerifyFields();
  virtual void DoSetFieldData(TField* field, const CObject& value);

  TRecordBuffer* AllocRecordBuffer() override;
  void FreeRecordBuffer(TRecordBuffer*& buffer) override;
  TGetResult GetRecord(TRecordBuffer* buffer, TGetMode mode, bool doCheck) override;
  void InternalOpen() override;
  void InternalClose() override;
  bool IsCursorOpen() const override { return InternalOpen_; }
  void InternalFirst() override { Current_ = -1; }
  void InternalLast() override { Current_ = GetRecordCount(); }
  void InternalInitFieldDefs() override;
  TBookmark GetBookmarkData(TRecordBuffer* buffer) override;
  void SetBookmarkData(TRecordBuffer* buffer, const TBookmark& bookmark) override;
  TBookmarkFlag GetBookmarkFlag(TRecordBuffer* buffer) override;
  void SetBookmarkFlag(TRecordBuffer* buffer, TBookmarkFlag flag) override;
  void InternalGotoBookmark(const TBookmark& bookmark) override;
  void InternalSetToRecord(TRecordBuffer* buffer) override;
  void InternalInitRecord(TRecordBuffer* buffer) override;
  void InternalEdit() override;
  void InternalAddRecord() override {}
  void InternalDelete() override;
  void InternalPost() override;
  void DoOnNewRecord() override;
  int32_t GetRecordCount() override;
  int32_t GetRecNo() override;
  void DoSetRecNo(int32_t value) override;
  bool GetCanModify() override { return !ReadOnly_; }

  // Raises EVirtualDatasetError "<name>: <message>".
  [[noreturn]] void Error(const CString& message) const;

  // The record index a buffer holds (-1 for none).
  static int32_t RecordIndexOf(TRecordBuffer* buffer);
  // For descendants that allow default fields: one field per field definition, made while
  // opening and destroyed when the dataset closes.
  void CreateDefaultFields();
  bool DefaultFields() const noexcept { return DefaultFields_; }

 private:
  class RecordBuffer;
  static RecordBuffer* AsBuffer(TRecordBuffer* buffer);
  RecordBuffer* StateBuffer(TField* field);
  friend class TZelqoBlobStream;
  bool IsEmptyBuffer() const { return BufferedRecordCount() == 0; }
  uintptr_t FieldFingerprint() const;
  void PrepareEdit();
  bool InModifiedFields(const TField* field) const;

  bool InternalOpen_ = false;
  int32_t Current_ = -1;
  TRecordBuffer* FilterBuffer_ = nullptr;
  bool ReadOnly_ = false;
  int32_t SlotCount_ = 0;
  std::unique_ptr<TVirtualMasterDataLink> MasterDataLink_;
  std::vector<TField*> ModifiedFields_;
  TRecordBuffer* OldValueBuffer_ = nullptr;
  std::optional<uintptr_t> Fingerprint_;
  bool DefaultFields_ = false;
};

class TVirtualDataset : public TCustomVirtualDataset {
 public:
  using TCustomVirtualDataset::TCustomVirtualDataset;
};

// Publishes TVirtualDataset's properties and events; part of the data unit's start-up.
void RegisterVirtualDatasetClasses();
void UnregisterVirtualDatasetClasses();

}  // namespace zelqo

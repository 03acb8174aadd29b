// TDataSource / TDataLink / TMasterDataLink: how controls and detail datasets follow a
// dataset. A data source sits between one dataset and any number of data links; each link
// hears the dataset's changes (record, scroll, layout, state) through its virtual
// operations.
//
//   auto* source = new TDataSource(form);
//   source->SetDataSet(dataset);
//   link.SetDataSource(source);      // link.Active() follows the dataset
//
// References between them are plain pointers, dropped from both sides when one goes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/dataset/TDataSet.h"

namespace zelqo {

class TDataSource : public platform::TComponent, public TObject {
 public:
  using TDataChangeEvent = std::function<void(TDataSource* sender, TField* field)>;
  using TNotifyEvent = std::function<void(TDataSource* sender)>;

  explicit TDataSource(platform::TComponent* owner);
  ~TDataSource() override;

  TDataSet* DataSet() const noexcept { return DataSet_; }
  // A dataset that depends on this source through its master link raises
  // "Circular datalinks are not allowed".
  void SetDataSet(TDataSet* dataSet);
  bool Enabled() const noexcept { return Enabled_; }
  void SetEnabled(bool value);
  TDataSetState State() const noexcept { return State_; }

  TDataChangeEvent OnDataChange;
  TNotifyEvent OnStateChange;
  TNotifyEvent OnUpdateData;

  // Called by the dataset.
  void DataEvent(TDataEvent event, intptr_t info);
  const std::vector<TDataLink*>& DataLinks() const noexcept { return DataLinks_; }

 private:
  friend class TDataLink;
  void NotifyLinks(TDataEvent event, intptr_t info);

  TDataSet* DataSet_ = nullptr;
  bool Enabled_ = true;
  TDataSetState State_ = dsInactive;
  std::vector<TDataLink*> DataLinks_;
};

class TDataLink {
 public:
  TDataLink() = default;
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;
  virtual ~TDataLink();

  TDataSource* DataSource() const noexcept { return DataSource_; }
  void SetDataSource(TDataSource* source);
  TDataSet* DataSet() const noexcept { return DataSource_ ? DataSource_->DataSet() : nullptr; }
  // The data source is enabled and its dataset open.
  bool Active() const noexcept { return Active_; }
  bool Editing() const noexcept { return Editing_; }
  int32_t BufferCount() const noexcept { return BufferCount_; }
  void SetBufferCount(int32_t value);

  // Called by the data source.
  void DataEvent(TDataEvent event, intptr_t info);
  void UpdateState();

 protected:
  virtual void ActiveChanged() {}
  virtual void CheckBrowseMode() {}
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  virtual void DataSetScrolled(int32_t) { DataSetChanged(); }
  virtual void EditingChanged() {}
  virtual void LayoutChanged() { DataSetChanged(); }
  virtual void RecordChanged(TField*) {}
  virtual void UpdateData() {}

 private:
  friend class TDataSource;
  TDataSource* DataSource_ = nullptr;
  bool Active_ = false;
  bool Editing_ = false;
  bool Updating_ = false;
  int32_t BufferCount_ = 1;
};

// The link of a detail dataset to its master: its fields are the master's fields named in
// FieldNames; a change of one of them (or a scroll) raises OnMasterChange, a master that
// closes raises OnMasterDisable.
class TMasterDataLink : public TDataLink {
 public:
  explicit TMasterDataLink(TDataSet* detail) : Detail_(detail) {}

  TDataSet* Detail() const noexcept { return Detail_; }
  const CString& FieldNames() const noexcept { return FieldNames_; }
  void SetFieldNames(const CString& value);
  std::vector<TField*>& Fields() noexcept { return Fields_; }

  std::function<void(TMasterDataLink* sender)> OnMasterChange;
  std::function<void(TMasterDataLink* sender)> OnMasterDisable;

 protected:
  void ActiveChanged() override;
  void LayoutChanged() override { ActiveChanged(); }
  void RecordChanged(TField* field) override;
  void CheckBrowseMode() override;

 private:
  TDataSet* Detail_;
  CString FieldNames_;
  std::vector<TField*> Fields_;
};

}  // namespace zelqo

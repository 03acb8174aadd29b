// The row-height collection: the one place where a tree/grid and a Gantt chart that stand
// side by side keep the height of each data row, so that their rows line up. Both read a
// row's height from it, write newly measured heights into it and repaint on its
// CollectionChanged. Rows are keyed by what identifies them to both controls (the data row
// wrapped in a CObject, or a plain list's item), compared and hashed by the CObject rules.
//
//   Ref<IRowHeightCollection> heights = MakeRef<TRowHeightCollection>();
//   heights->set_RowHeight(CObject(row), 18);
//   int32_t h = heights->get_RowHeight(CObject(row));   // 18; 0 for a row never written
//
// Lifetime: reference-counted; the controls and their row lists hold it. It may carry the
// component that hosts it (TRowHeightSynchronizer) as its component reference, so that a
// form stores a control's RowHeights as that component's name. Thread rules: GUI thread only.
#pragma once

#include "framework/collections/CHashtable.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/componentmodel/TRemoteQueryControllerSupport.h"

namespace zelqo {

class IRowHeightCollection : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{9BCA3342-5B7A-4D9B-9008-99B318393371}");

  // The height stored for the row, 0 when none is (also for the null value).
  virtual int32_t get_RowHeight(const CObject& dataRow) = 0;
  // Stores (or replaces) the row's height and raises CollectionChanged (Add, that row), also
  // when the height does not change. The null value raises ArgumentNullException.
  virtual void set_RowHeight(const CObject& dataRow, int32_t value) = 0;
  // Forgets every height and raises CollectionChanged (Reset).
  virtual void Clear() = 0;

 protected:
  ~IRowHeightCollection() = default;
};

class TRowHeightCollection
    : public Implements<TRemoteQueryControllerSupport, IRowHeightCollection, INotifyCollectionChanged> {
 public:
  TRowHeightCollection();

  int32_t get_RowHeight(const CObject& dataRow) override;
  void set_RowHeight(const CObject& dataRow, int32_t value) override;
  void Clear() override;
  // Created on first read; until then no change builds event arguments.
  Ref<NotifyCollectionChangedEventHandler> get_CollectionChanged() override;

  // Holds CollectionChanged back while a control writes the heights of many rows at once (a
  // chart making every row above the one it shows): the outermost EndUpdate raises one Add
  // of every row written meanwhile, in the order written (a Reset when Clear came), so that
  // a control beside it follows them once.
  void BeginUpdate() noexcept { ++UpdateCount_; }
  void EndUpdate();

 private:
  Ref<CHashtable> RowHeights_;
  Ref<NotifyCollectionChangedEventHandler> CollectionChanged_;
  int32_t UpdateCount_ = 0;
  // What the update holds back: the rows written, or a Clear.
  Ref<IList> HeldRows_;
  bool HeldReset_ = false;
};

}  // namespace zelqo

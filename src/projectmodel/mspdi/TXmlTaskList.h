// TXmlTaskList: the Tasks container of a Microsoft Project XML document presented as the
// model's task list, in the manner of the calendar and resource lists (TXmlContainerLists.h):
// Count and the item by index read the document, Add writes a task with its links and
// assignments, the plain array list underneath stays empty.
//
// Lifetime: holds its document alive and sees tasks appended after it was made.
#pragma once

#include <memory>
#include <vector>

#include "framework/collections/CArrayList.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/mspdi/MspdiDocument.h"

namespace zelqo {

class TXmlTaskList : public Implements<CArrayList, ITaskList> {
 public:
  explicit TXmlTaskList(std::shared_ptr<MspdiDocument> dom);

  int32_t Count() override;
  CObject get_Item(int32_t index) override;
  // Writing an item does nothing.
  void set_Item(int32_t, const CObject&) override {}
  Ref<ITask> get_Item_task(int32_t index) override;
  void set_Item_task(int32_t, const Ref<ITask>&) override {}
  // Writes the task (UID, Name, OutlineLevel from its row's level, Start, Finish,
  // PercentComplete, Duration, Priority, FixedCostAccrual), its predecessor links and its
  // assignments, then appends it; answers the new element's index. A task without a row is
  // written at the top level.
  int32_t Add(const CObject& value) override;
  // The base list's: they work on its own, empty storage.
  void AddRange(const Ref<ICollection>& c) override { CArrayList::AddRange(c); }
  void Sort(const Ref<IComparer>& comparer) override { CArrayList::Sort(comparer); }
  using CArrayList::Sort;

 private:
  std::shared_ptr<MspdiDocument> Dom_;
  MspdiNodeList DomList_;
};

}  // namespace zelqo

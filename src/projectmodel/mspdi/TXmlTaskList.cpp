/*
 * Reads tasks by index from the document's Tasks container and copies a model task into it as a
 * new Task element. Add fills the element while it is still detached, passes links and assignments
 * to the element's own lists, and attaches it last. The UID has to be set before the assignments
 * are added, because they carry it.
 */
#include "projectmodel/mspdi/TXmlTaskList.h"

#include "data/IDataModel.h"
#include "projectmodel/mspdi/TXmlTask.h"
#include "projectmodel/mspdi/TXmlWrapper.h"
#include "projectmodel/mspdi/internal/ListHelpers.h"

namespace zelqo {

using namespace mspdi_internal;

// ---- TXmlTaskList ----

TXmlTaskList::TXmlTaskList(std::shared_ptr<MspdiDocument> dom)
    : Dom_(dom), DomList_(std::move(dom), MspdiContainer::Tasks) {}

int32_t TXmlTaskList::Count() { return DomList_.Count(); }

CObject TXmlTaskList::get_Item(int32_t index) { return CObject(get_Item_task(index)); }

Ref<ITask> TXmlTaskList::get_Item_task(int32_t index) {
  return MakeRef<TXmlTask>(Dom_, ElementAt(DomList_, index));
}

int32_t TXmlTaskList::Add(const CObject& value) {
  const Ref<ITask> task = Required<ITask>(value, u"Value must support ITask interface.");
  // The container goes in before the task's assignments create theirs, so that Tasks comes
  // before Assignments as the format's order wants.
  Dom_->EnsureContainer(MspdiContainer::Tasks);
  const Ref<TXmlTask> element = MakeRef<TXmlTask>(Dom_, pugi::xml_node());
  element->set_ID(task->get_ID());
  element->set_Description(task->get_Description());
  const Ref<IDataRow> row = task->get_Row();
  // Outline levels start at 1 and row levels one lower: a row at level 0 gives 1, a row at level 2
  // gives 3.
  element->set_OutlineLevel(row ? row->get_Level() + 1 : 1);
  element->set_Start(task->get_Start());
  element->set_Stop(task->get_Stop());
  element->set_Progress(task->get_Progress());
  element->set_Duration(task->get_Duration());
  element->set_Priority(task->get_Priority());
  // 3: fixed costs accrue pro rata.
  TXmlWrapper::SafeSetString(element->get_Node(), u"ns:FixedCostAccrual", u"3");
  const Ref<ITaskDependencyList> predecessors = task->get_Predecessors();
  if (predecessors) element->get_Predecessors()->AddRange(predecessors);
  const Ref<IResourceRequirementList> requirements = task->get_ResourceRequirements();
  // The assignments go into the document's Assignments container, not under this element, so the
  // UID set above is what ties them to the task.
  if (requirements) element->get_ResourceRequirements()->AddRange(requirements);
  return AppendToContainer(*Dom_, MspdiContainer::Tasks, DomList_, element->get_Node());
}

}  // namespace zelqo

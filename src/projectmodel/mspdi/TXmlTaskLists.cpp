/*
 * Presents a task's predecessor links and its resource assignments as model lists that read the
 * document when asked and build new model objects for the items. Links are children of the Task
 * element, so that list works on the element itself; assignments stand in a container of their
 * own, so the other list finds them by the task's integer UID. Adding writes a new XML element
 * from the values of the given model object. Replacing an item or looking one up by ID throws
 * NotImplementedException.
 */
#include "projectmodel/mspdi/TXmlTaskLists.h"

#include "framework/system/CException.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/mspdi/TXmlResource.h"
#include "projectmodel/mspdi/TXmlTask.h"
#include "projectmodel/mspdi/TXmlWrapper.h"
#include "projectmodel/mspdi/XmlInterfaces.h"
#include "projectmodel/mspdi/internal/ListHelpers.h"
#include "projectmodel/mspdi/internal/XmlFields.h"

namespace zelqo {

using mspdi_internal::InterfaceOf;

namespace {

// Links are written under the element itself, so a task that is not backed by XML is refused as
// soon as the list is made.
pugi::xml_node NodeOf(const Ref<ITask>& task) {
  const Ref<IXmlTask> xml = Query<IXmlTask>(task.get());
  if (!xml) throw ArgumentOutOfRangeException(u"task", u"Value must support ITask interface.");
  return xml->get_Node();
}

// The elements of a collection in order: by index where it is a list (the adapter lists
// answer only that way), otherwise by enumeration.
template <class Each>
void ForEachItem(const Ref<ICollection>& c, Each each) {
  if (!c) throw ArgumentNullException(u"c");
  if (const Ref<IList> list = Query<IList>(c.get())) {
    // The count is taken once, so items that the callback adds to the same list are not visited
    // and the loop still ends.
    const int32_t n = list->Count();
    for (int32_t i = 0; i < n; ++i) each(list->get_Item(i));
    return;
  }
  const Ref<IEnumerator> e = c->GetEnumerator();
  while (e->MoveNext()) each(e->Current());
}

// The text of an ID as the format writes it; a task key may hold the task itself.
CString IDText(const CObject& id) {
  // get_Item_dependency hands over the predecessor as a TXmlTask, so a key can be a task; a key of
  // 12 and a task whose ID is 12 both give the text 12.
  if (const Ref<ITask> task = InterfaceOf<ITask>(id)) return task->get_ID().ToString();
  return id.ToString();
}

}  // namespace

// ---- TXmlTaskDependencyList ----

TXmlTaskDependencyList::TXmlTaskDependencyList(std::shared_ptr<MspdiDocument> dom, const Ref<ITask>& task)
    : Dom_(dom), Task_(task), TaskNode_(NodeOf(task)), NodeList_(std::move(dom), TaskNode_, "PredecessorLink") {}

int32_t TXmlTaskDependencyList::Count() { return NodeList_.Count(); }

CObject TXmlTaskDependencyList::get_Item(int32_t index) { return CObject(get_Item_dependency(index)); }

void TXmlTaskDependencyList::set_Item(int32_t, const CObject&) { throw NotImplementedException(); }

Ref<ITaskDependency> TXmlTaskDependencyList::get_Item_dependency(int32_t index) {
  const pugi::xml_node link = NodeList_.Item(index);
  // A null node is the sign that no link stands at this index, so the bounds are not tested
  // separately.
  if (!link) throw ArgumentOutOfRangeException(u"index", u"ArgumentOutOfRange_Index");
  const mspdi_internal::LinkFields fields = mspdi_internal::ReadLink(*Dom_, link);
  return Factory::Instance()->CreateTaskDependency(CObject(), CObject(MakeRef<TXmlTask>(Dom_, fields.Predecessor)),
                                                   CObject(Task_), fields.Relation, fields.Lag);
}

void TXmlTaskDependencyList::set_Item_dependency(int32_t, const Ref<ITaskDependency>&) {
  throw NotImplementedException();
}

int32_t TXmlTaskDependencyList::Add(const Ref<ITaskDependency>& dependency) { return Add(dependency, false); }

// The flag has no effect: both overloads write the same link.
int32_t TXmlTaskDependencyList::Add(const Ref<ITaskDependency>& dependency, bool) {
  const pugi::xml_node link = MspdiDocument::AppendElement(TaskNode_, u"PredecessorLink");
  TXmlWrapper::SafeSetString(link, u"PredecessorUID", IDText(dependency->get_PredecessorID()));
  TXmlWrapper::SafeSetString(link, u"Type", TXmlWrapper::RelationToXml(dependency->get_Relation()));
  // 0: the predecessor belongs to this same project.
  TXmlWrapper::SafeSetString(link, u"CrossProject", u"0");
  TXmlWrapper::SafeSetString(link, u"LinkLag",
                             CObject(TXmlWrapper::TimeSpanToLinkLag(dependency->get_Lag())).ToString());
  TXmlWrapper::SafeSetString(link, u"LagFormat", u"0");
  // The answer is the list's count read after the append, not the index of the new link.
  return Count();
}

void TXmlTaskDependencyList::AddRange(const Ref<ICollection>& c) {
  // Links are written one by one, so those before an item of the wrong kind stay in the document
  // when it throws.
  ForEachItem(c, [&](const CObject& item) {
    const Ref<ITaskDependency> dependency = InterfaceOf<ITaskDependency>(item);
    if (!dependency) throw ArgumentOutOfRangeException(CString(u"Value must support ITaskDependency interface."));
    Add(dependency);
  });
}

Ref<ITaskDependency> TXmlTaskDependencyList::FindByID(const CObject&) { throw NotImplementedException(); }

Ref<ITaskDependency> TXmlTaskDependencyList::FindByPredecessorID(const CObject&) {
  throw NotImplementedException();
}

// ---- TXmlResourceRequirementList ----

TXmlResourceRequirementList::TXmlResourceRequirementList(std::shared_ptr<MspdiDocument> dom, const Ref<ITask>& task)
    : Dom_(std::move(dom)), Task_(task) {
  // A task ID that is no integer matches no TaskUID.
  const std::string id = Utf16ToUtf8(task->get_ID().ToString().View());
  // The key is parsed once, so reads go on using the UID the task had when the list was made; a
  // UID of 7 sets HasKey_ to true and TaskKey_ to 7.
  HasKey_ = MspdiDocument::TryParseInteger(id, TaskKey_);
}

const std::vector<pugi::xml_node>& TXmlResourceRequirementList::Requirements() {
  // Requirements returns a reference, so the case without a key needs an empty vector that
  // outlives the call.
  static const std::vector<pugi::xml_node> none;
  return HasKey_ ? Dom_->AssignmentsOf(TaskKey_) : none;
}

int32_t TXmlResourceRequirementList::Count() { return static_cast<int32_t>(Requirements().size()); }

CObject TXmlResourceRequirementList::get_Item(int32_t index) { return CObject(get_Item_requirement(index)); }

void TXmlResourceRequirementList::set_Item(int32_t, const CObject&) { throw NotImplementedException(); }

Ref<IResourceRequirement> TXmlResourceRequirementList::get_Item_requirement(int32_t index) {
  const std::vector<pugi::xml_node>& all = Requirements();
  if (index < 0 || static_cast<size_t>(index) >= all.size())
    throw ArgumentOutOfRangeException(u"index", u"ArgumentOutOfRange_Index");
  const mspdi_internal::AssignmentFields fields = mspdi_internal::ReadAssignment(all[static_cast<size_t>(index)]);
  // Such an assignment is still included in Count, so callers walking the list by index must
  // expect null items.
  if (!fields.HasResource) return nullptr;
  const Ref<IResource> adapter =
      MakeRef<TXmlResource>(Dom_, Dom_->FindByUID(MspdiContainer::Resources, fields.ResourceUID));
  // The requirement gets the text of the assignment's own ResourceUID element, not an ID read back
  // through the adapter.
  const CString resourceUID = MspdiDocument::ValueOf(fields.ResourceUIDField);
  const Ref<IResourceRequirement> requirement =
      Factory::Instance()->CreateResourceRequirement(CObject(resourceUID), CObject(Task_), adapter);
  requirement->set_Units(fields.Units);
  return requirement;
}

void TXmlResourceRequirementList::set_Item_requirement(int32_t, const Ref<IResourceRequirement>&) {
  throw NotImplementedException();
}

int32_t TXmlResourceRequirementList::Add(const CObject& value) {
  const Ref<IResourceRequirement> requirement = InterfaceOf<IResourceRequirement>(value);
  if (!requirement) throw ArgumentOutOfRangeException(u"Value must support IResourceRequirement interface.");
  const Ref<IResource> resource = requirement->get_Resource();
  // A requirement without a resource is no error: nothing is written and the unchanged count is
  // returned.
  if (!resource) return Count();
  const pugi::xml_node assignments = Dom_->EnsureContainer(MspdiContainer::Assignments);
  const pugi::xml_node element = Dom_->CreateElement(u"Assignment");
  TXmlWrapper::SafeSetString(element, u"UID", requirement->get_ID().ToString());
  // Requirements finds assignments by the task's UID, so this field is what makes the new element
  // show up in the task's list.
  TXmlWrapper::SafeSetString(element, u"TaskUID", Task_->get_ID().ToString());
  TXmlWrapper::SafeSetString(element, u"ResourceUID", resource->get_ID().ToString());
  TXmlWrapper::SafeSetString(element, u"Units", TXmlWrapper::UnitsToXml(requirement->get_Units()));
  // The element is attached only when all its fields are filled, so a failure while writing them
  // leaves no partial assignment in the container.
  MspdiDocument::AppendChild(assignments, element);
  return Count();
}

void TXmlResourceRequirementList::AddRange(const Ref<ICollection>& c) {
  ForEachItem(c, [&](const CObject& item) { Add(item); });
}

Ref<IResourceRequirement> TXmlResourceRequirementList::Lookup(const CObject&) { throw NotImplementedException(); }

}  // namespace zelqo

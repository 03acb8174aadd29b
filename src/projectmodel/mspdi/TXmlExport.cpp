/*
 * An export first gathers the calendars and resources that the project and its task requirements
 * refer to, then copies them and the tasks into a new document through the wrapper's lists. After
 * an object is written, the progress handler gets it together with its element. UIDs are settled
 * last, once the references are in place. The used-object lists and the set of collected addresses
 * carry the state from gathering to writing and are rebuilt by each load.
 */
#include "projectmodel/mspdi/TXmlExport.h"

#include <unordered_set>
#include <vector>

#include "framework/system/CException.h"
#include "projectmodel/Factory.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/mspdi/XmlInterfaces.h"
#include "projectmodel/mspdi/internal/ExportUIDs.h"

namespace zelqo {

namespace {

// Expects an item of one of the document's lists, whose adapters give access to their element; a
// plain model object would fail the assertion.
pugi::xml_node ElementOf(const CObject& adapter) {
  const Ref<IXMLDOMNode> node = Query<IXMLDOMNode>(adapter.ToInterface());
  ZELQO_ASSERT(node);
  return node->get_Node();
}

}  // namespace

TXmlExport::TXmlExport() : TXmlWrapper(nullptr) {}

void TXmlExport::LoadFrom(const Ref<IProjectDataModel>& projectDataModel) {
  if (!projectDataModel) throw ArgumentNullException(u"ProjectDataModel");
  SetDocument(MspdiDocument::CreateEmpty());
  const Ref<IProject> project = projectDataModel->get_Project();
  set_ProjectName(project->get_Description());
  const TimeInterval window = project->get_Window();
  // An unset date is left out: written, it would read as the first day of the year 1.
  if (window.Start() != CDateTime::MinValue()) set_StartDate(window.Start());
  if (window.Stop() != CDateTime::MinValue()) set_FinishDate(window.Stop());
  // Called while the root holds just the name and dates; the containers are created later.
  DoExportProgress(project, Document()->Root());
  CollectUsedObjects(project);
  ExportCalendars();
  ExportResources();
  ExportTasks(project);
  // Has to follow all the writing, since it changes UIDs and the references to them together.
  // Calendars with IDs -1, -2 and -3 become 1, 2 and 3, and a BaseCalendarUID of -2 becomes 2.
  mspdi_internal::GivePositiveUIDs(*Document());
}

void TXmlExport::SaveTo(const CString& fileName) { Loaded()->SaveFile(fileName.ToUtf8()); }

bool TXmlExport::DoExportProgress(const Ref<IBaseInterface>& source, pugi::xml_node destination) {
  bool cont = true;
  // Without a handler the answer stays true. The calls in this class ignore the answer, so a
  // handler that clears cont does not stop the export.
  if (Progress) Progress(*this, source, destination, cont);
  return cont;
}

void TXmlExport::CollectUsedObjects(const Ref<IProject>& project) {
  UsedCalendars_ = Factory::Instance()->CreateCalendarList();
  UsedResources_ = Factory::Instance()->CreateResourceList();
  // The set holds bare addresses. One left from an earlier project could match a new object and
  // keep it out of the lists.
  Collected_.clear();
  if (const Ref<ICalendar> calendar = project->get_Calendar()) AddCalendar(calendar);
  const Ref<ITaskList> tasks = project->get_Tasks();
  const int32_t taskCount = tasks->Count();
  for (int32_t t = 0; t < taskCount; ++t) {
    const Ref<IResourceRequirementList> requirements = tasks->get_Item_task(t)->get_ResourceRequirements();
    if (!requirements) continue;
    const int32_t count = requirements->Count();
    for (int32_t r = 0; r < count; ++r) {
      const Ref<IResourceRequirement> requirement = requirements->get_Item_requirement(r);
      if (!requirement) continue;
      if (const Ref<IResource> resource = requirement->get_Resource()) AddResource(resource);
    }
  }
}

void TXmlExport::AddCalendar(const Ref<ICalendar>& calendar) {
  // Parents first. The chain is walked without recursion and ends at a calendar met before,
  // so a cycle of parents cannot run forever.
  std::vector<Ref<ICalendar>> chain;
  // Kept apart from Collected_, which would otherwise name calendars not yet in the list. For Day
  // and Night as each other's parent, starting at Day, the walk takes Day and Night, fails to
  // insert Day again and stops.
  std::unordered_set<IBaseInterface*> onChain;
  for (Ref<ICalendar> c = calendar; c && !Collected_.contains(c.get()) && onChain.insert(c.get()).second;
       c = c->get_Parent())
    chain.push_back(c);
  // The chain runs from child to ancestor, so reading it backwards puts parents first: Night,
  // Shift, Base is added as Base, Shift, Night.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!UsedCalendars_->Contains(CObject(*it))) UsedCalendars_->Add(CObject(*it));
    Collected_.insert(it->get());
  }
}

void TXmlExport::AddResource(const Ref<IResource>& resource) {
  if (Collected_.contains(resource.get())) return;
  // A calendar used by nothing but this resource is found here; without this step the resource's
  // CalendarUID would point to a calendar that is not written.
  if (const Ref<ICalendar> calendar = resource->get_Calendar()) AddCalendar(calendar);
  if (!UsedResources_->Contains(CObject(resource))) UsedResources_->Add(CObject(resource));
  Collected_.insert(resource.get());
}

void TXmlExport::ExportCalendars() {
  const Ref<ICalendarList> calendars = get_Calendars();
  const int32_t count = UsedCalendars_->Count();
  for (int32_t i = 0; i < count; ++i) {
    const Ref<ICalendar> calendar = UsedCalendars_->get_Item_calendar(i);
    // Add copies the calendar into a new element, and the index it answers is the way to that
    // element for the handler.
    const int32_t index = calendars->Add(CObject(calendar));
    DoExportProgress(calendar, ElementOf(calendars->get_Item(index)));
  }
}

void TXmlExport::ExportResources() {
  const Ref<IResourceList> resources = get_Resources();
  const int32_t count = UsedResources_->Count();
  for (int32_t i = 0; i < count; ++i) {
    const Ref<IResource> resource = UsedResources_->get_Item_resource(i);
    const int32_t index = resources->Add(CObject(resource));
    DoExportProgress(resource, ElementOf(resources->get_Item(index)));
  }
}

void TXmlExport::ExportTasks(const Ref<IProject>& project) {
  const Ref<ITaskList> written = get_Tasks();
  const Ref<ITaskList> tasks = project->get_Tasks();
  const int32_t count = tasks->Count();
  for (int32_t i = 0; i < count; ++i) {
    const Ref<ITask> task = tasks->get_Item_task(i);
    const int32_t index = written->Add(CObject(task));
    // The task's predecessor links are already in the element here, so fields the handler appends
    // come after them.
    DoExportProgress(task, ElementOf(written->get_Item(index)));
  }
}

}  // namespace zelqo

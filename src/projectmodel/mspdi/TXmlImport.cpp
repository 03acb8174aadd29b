/*
 * Copies a loaded project file into the application's model in a fixed order: calendars, the
 * project's calendar, resources, tasks, then links and assignments. Later steps resolve the file's
 * UIDs through maps that earlier steps fill, so the steps cannot be reordered. The last two steps
 * have two routes: with neither TaskLoaded nor Progress set, the task pass records what the link
 * pass needs; otherwise the link pass reads the document again. Where_ follows the element being
 * worked on, and SaveTo uses it to put file and element in front of an error's text. LoadFrom has
 * to succeed before SaveTo can run.
 */
#include "projectmodel/mspdi/TXmlImport.h"

#include <stdexcept>
#include <unordered_map>

#include "data/IDataModel.h"
#include "framework/system/CException.h"
#include "framework/threading/EventPump.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/DBRInterfaces.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/PlaceableSpan.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/mspdi/ImportException.h"
#include "projectmodel/mspdi/TXmlTask.h"
#include "projectmodel/mspdi/TXmlTaskList.h"
#include "projectmodel/mspdi/XmlInterfaces.h"

namespace zelqo {

namespace {

// Used to point Where_ at the element behind an adapter. An adapter that does not offer
// IXMLDOMNode gives an empty node rather than an error.
pugi::xml_node ElementOf(const Ref<IBaseInterface>& adapter) {
  const Ref<IXMLDOMNode> node = Query<IXMLDOMNode>(adapter);
  return node ? node->get_Node() : pugi::xml_node();
}

// Serves both tasks and resources: each pass leaves out the element numbered 0.
bool IsSummaryUID(const CObject& uid) { return uid.ToInteger() == 0; }

// Two elements of a container with one UID: the second would meet the first's entry.
void RefuseDuplicate(const CObject& uid, bool seen, const char16_t* container) {
  // The caller works out seen from its map before adding its own entry. Elements that were skipped
  // or refused by a handler have no entry, so a later element with the same UID is not a duplicate
  // of them.
  if (seen) throw ImportException(CString::Format(u"Duplicate UID {0} in {1}.", uid, CString(container)));
}

// Builds the text only. ImportTask throws it, and SaveTo adds the file and the element.
CString DurationTooLong(const CTimeSpan& duration) {
  return CString::Format(u"Duration of {0} days is longer than a schedule can hold ({1} days at most).",
                         CObject(duration.Ticks() / CTimeSpan::TicksPerDay), CObject(MaxPlaceableSpanDays));
}

}  // namespace

// Starts without a document; LoadFrom supplies it through SetDocument.
TXmlImport::TXmlImport() : TXmlWrapper(nullptr) {}

// The new document is parsed and its root checked in local variables first. When either step
// throws, the earlier document and FileName_ are still in place. For the same reason the error
// text here names the path itself: Located would still name the earlier file.
void TXmlImport::LoadFrom(const CString& fileName) {
  std::string path = fileName.ToUtf8();
  std::shared_ptr<MspdiDocument> document = MspdiDocument::LoadFile(path);
  // Any other well-formed file would read as a project with nothing in it.
  if (!MspdiDocument::IsProjectElement(document->Root(), "Project"))
    throw ImportException(CString(("\"" + path + "\" holds no Microsoft Project XML document: its root element is '" +
                                   document->Root().name() + "'").c_str()));
  SetDocument(std::move(document));
  FileName_ = std::move(path);
}

// cont starts as true, so the answer is to go on unless a Progress handler sets it to false.
bool TXmlImport::DoImportProgress(const Ref<IBaseInterface>& item, ImportStatus status) {
  bool cont = true;
  if (Progress) Progress(*this, item, status, cont);
  return cont;
}

// Joins whichever parts are known. File "plan.xml", element "/Project/Tasks/Task[3]" and text
// "bad" give "plan.xml: /Project/Tasks/Task[3]: bad". With only one of file and element known,
// that one stands alone before the text; with neither, the text comes back unchanged.
CString TXmlImport::Located(const CString& text) const {
  std::string where = FileName_;
  const std::string element = Where_.Describe();
  if (!element.empty()) where += (where.empty() ? "" : ": ") + element;
  return where.empty() ? text : CString((where + ": ").c_str()) + text;
}

void TXmlImport::SaveTo(const Ref<IProjectDataModel>& projectDataModel) {
  if (!projectDataModel) throw ArgumentNullException(u"ProjectDataModel");
  const std::shared_ptr<MspdiDocument>& document = Loaded();
  const Ref<IProject> project = projectDataModel->get_Project();
  // Checked before anything changes, so that a refused project stays as it was.
  const Ref<IScheduleApplication> application = project->get_Application();
  if (!application) throw ImportException(u"Application not set in project");
  // Cleared after the checks above, so a call they refuse leaves the messages of the previous
  // import readable.
  Messages_.clear();
  try {
    // Errors in the project's own fields are placed at the root, not at an element left over from
    // an earlier import.
    Where_.At(document->Root());
    project->set_Description(get_ProjectName());
    // A window needs both ends. If the file lacks either date, the project keeps the window it
    // had.
    if (Exists(u"/ns:Project/ns:StartDate") && Exists(u"/ns:Project/ns:FinishDate"))
      project->set_Window(TimeInterval::Create(get_StartDate(), get_FinishDate()));
    DoImportProgress(project, 0);
    ImportCalendars(application);
    ImportProjectCalendar(project, application);
    ImportResources(application);
    ImportTasks(projectDataModel);
    ImportLinksAndAssignments(project, application);
  } catch (const Exception& e) {
    // Where_ is not among the things dropped here, so Located on the next line can still name the
    // element at which the step failed.
    ForgetImportedTasks();
    throw ImportException(Located(e.GetMessage()));
  }
  ForgetImportedTasks();
}

// Recorded_ holds bare pointers to tasks that Tasks_ keeps alive, so it is emptied before Tasks_.
// CalendarIDs_ and ResourceIDs_ are left alone because their own steps make new ones.
// ProjectHoldsTasks_ needs no reset either: the first task to enter an empty Tasks_ sets it again.
void TXmlImport::ForgetImportedTasks() {
  Recorded_ = {};
  RecordedLinks_ = {};
  TaskLinks_ = {};
  TaskUIDOfKey_.Clear();
  RecordedAssignments_ = {};
  AssignmentsOfTask_.Clear();
  LastChild_.clear();
  Tasks_.Clear();
}

// A plain scan from the front, run once for each calendar of the file. It sees the list as it is
// at that moment, including calendars this import has already added.
Ref<ICalendar> TXmlImport::FindCalendarByName(const Ref<ICalendarList>& calendars, const CString& name) {
  if (name.IsNull()) return nullptr;
  const int32_t count = calendars->Count();
  for (int32_t i = 0; i < count; ++i) {
    const Ref<ICalendar> calendar = calendars->get_Item_calendar(i);
    const CString candidate = calendar->get_Description();
    if (!candidate.IsNull() && CString::Equals(candidate, name)) return calendar;
  }
  return nullptr;
}

// Works like FindCalendarByName: resources added earlier in the same import can be found as well.
Ref<IResource> TXmlImport::FindResourceByName(const Ref<IResourceList>& resources, const CString& name) {
  if (name.IsNull()) return nullptr;
  const int32_t count = resources->Count();
  for (int32_t i = 0; i < count; ++i) {
    const Ref<IResource> resource = resources->get_Item_resource(i);
    const CString candidate = resource->get_Description();
    if (!candidate.IsNull() && CString::Equals(candidate, name)) return resource;
  }
  return nullptr;
}

void TXmlImport::ImportCalendars(const Ref<IScheduleApplication>& application) {
  // A new map for each import, since IDs from an earlier one may belong to another application's
  // calendars.
  CalendarIDs_ = MakeRef<CHashtable>();
  const Ref<ICalendarList> appCalendars = application->get_Calendars();
  const Ref<ICalendarList> fileCalendars = get_Calendars();
  const int32_t count = fileCalendars->Count();
  for (int32_t i = 0; i < count; ++i) {
    const Ref<ICalendar> fileCalendar = fileCalendars->get_Item_calendar(i);
    // Set before the UID is read, so that a failure to read it is reported at this calendar.
    Where_.At(ElementOf(fileCalendar));
    const CObject uid = fileCalendar->get_ID();
    RefuseDuplicate(uid, CalendarIDs_->ContainsKey(uid), u"Calendars");
    const CString name = fileCalendar->get_Description();
    // Calendars are matched by name, not by UID, and a match keeps its own settings. Two file
    // calendars of one name also end up as one: if UID 1 "Night" is created with ID -1, then UID 3
    // "Night" finds it here and the map holds 1 to -1 and 3 to -1.
    if (const Ref<ICalendar> existing = FindCalendarByName(appCalendars, name)) {
      CalendarIDs_->Add(uid, existing->get_ID());
      DoImportProgress(fileCalendar, 1);
      continue;
    }
    const Ref<ICalendar> calendar = Factory::Instance()->CreateCalendar(NewID());
    calendar->set_Description(name);
    if (const Ref<ICalendar> fileParent = fileCalendar->get_Parent()) {
      // The file names the parent by its UID, which means nothing to the application, so it is
      // translated first. With 1 mapped to -1, a calendar based on UID 1 gets the result of
      // Lookup(-1).
      calendar->set_Parent(appCalendars->Lookup(CalendarIDs_->get_Item(fileParent->get_ID())));
      // A base calendar must come before the calendars based on it.
      if (!calendar->get_Parent())
        throw ImportException(CString::Format(u"Failed to locate parent calendar for calender '{0}'.", name));
    }
    // The handler is asked before the calendar joins the application. A refused calendar enters
    // neither the list nor the map, so later references to its UID find no entry.
    if (!DoCalendarLoaded(fileCalendar, calendar)) continue;
    appCalendars->Add(CObject(calendar));
    CalendarIDs_->Add(uid, calendar->get_ID());
    DoImportProgress(fileCalendar, 0);
  }
}

// Needs CalendarIDs_ as ImportCalendars filled it. A file that names no calendar leaves the
// project's calendar as it was.
void TXmlImport::ImportProjectCalendar(const Ref<IProject>& project, const Ref<IScheduleApplication>& application) {
  Where_.At(MspdiDocument::Child(Document()->Root(), u"CalendarUID"));
  const Ref<ICalendar> fileCalendar = get_Calendar();
  if (!fileCalendar) return;
  project->set_Calendar(application->get_Calendars()->Lookup(CalendarIDs_->get_Item(fileCalendar->get_ID())));
  if (!project->get_Calendar())
    throw ImportException(
        CString::Format(u"Failed to locate calendar {0} for project.", fileCalendar->get_Description()));
}

// Runs after ImportCalendars because a new resource finds its calendar through CalendarIDs_. A
// resource that the application already has by name keeps its own calendar.
void TXmlImport::ImportResources(const Ref<IScheduleApplication>& application) {
  ResourceIDs_ = MakeRef<CHashtable>();
  const Ref<ICalendarList> appCalendars = application->get_Calendars();
  const Ref<IResourceList> appResources = application->get_Resources();
  const Ref<IResourceList> fileResources = get_Resources();
  const int32_t count = fileResources->Count();
  for (int32_t i = 0; i < count; ++i) {
    const Ref<IResource> fileResource = fileResources->get_Item_resource(i);
    Where_.At(ElementOf(fileResource));
    const CObject uid = fileResource->get_ID();
    RefuseDuplicate(uid, ResourceIDs_->ContainsKey(uid), u"Resources");
    // UID 0 is the format's placeholder resource, not one of the project's.
    if (IsSummaryUID(uid)) continue;
    const CString name = fileResource->get_Description();
    if (const Ref<IResource> existing = FindResourceByName(appResources, name)) {
      ResourceIDs_->Add(uid, existing->get_ID());
      // Progress receives the application's resource here, whereas ImportCalendars passes the
      // file's calendar. Status 1 goes with an object that was already there, 0 with a new one.
      DoImportProgress(existing, 1);
      continue;
    }
    const Ref<IResource> resource = Factory::Instance()->CreateDBRResource(NewID());
    resource->set_Description(name);
    if (const Ref<ICalendar> fileCalendar = fileResource->get_Calendar()) {
      resource->set_Calendar(appCalendars->Lookup(CalendarIDs_->get_Item(fileCalendar->get_ID())));
      if (!resource->get_Calendar())
        throw ImportException(CString::Format(u"Failed to locate calendar for resource '{0}'.", name));
    }
    // As with calendars, refusal keeps the resource out of both the list and ResourceIDs_, so
    // AssignedResource finds no entry for an assignment that names it.
    if (!DoResourceLoaded(fileResource, resource)) continue;
    appResources->Add(CObject(resource));
    ResourceIDs_->Add(uid, resource->get_ID());
    DoImportProgress(resource, 0);
  }
}

void TXmlImport::ImportTasks(const Ref<IProjectDataModel>& projectDataModel) {
  // Also clears what remains if an earlier import ended in an exception that SaveTo does not
  // catch, such as the std::logic_error of the link pass.
  ForgetImportedTasks();
  // Without handlers nothing can change the document between the two passes.
  Recording_ = !TaskLoaded && !Progress;
  const std::shared_ptr<MspdiDocument>& document = Loaded();
  const Ref<IProject> project = projectDataModel->get_Project();
  const Ref<IDataModel> table = Query<IDataModel>(projectDataModel);
  if (Recording_) {
    // Nothing changes the document while it is read: the tasks are taken as the walk over
    // their container meets them, with no pass to count them first, and each task's fields
    // are found in one pass over its children, its links with them.
    document->VisitElements(MspdiContainer::Tasks, [&](pugi::xml_node element, bool isTask) {
      LetEventsThrough();
      // Every TXmlTask of this walk gathers its link elements into this one vector. Without the
      // clearing, a task would also be given the links of the tasks before it.
      TaskLinks_.clear();
      const Ref<TXmlTask> fileTask =
          MakeRef<TXmlTask>(document, element, TXmlTask::FieldLookUp::OnceKept, &TaskLinks_);
      ImportTask(project, table, fileTask, element, isTask ? fileTask.get() : nullptr);
    });
    return;
  }
  // With a handler set, tasks come as adapters from a counted list and nothing is recorded. The
  // link pass then goes back to the document for them.
  const Ref<TXmlTaskList> fileTasks = MakeRef<TXmlTaskList>(document);
  const int32_t count = fileTasks->Count();
  Tasks_.Reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    LetEventsThrough();
    const Ref<ITask> fileTask = fileTasks->get_Item_task(i);
    ImportTask(project, table, fileTask, ElementOf(fileTask), nullptr);
  }
}

// Reads all fields, checks the duration, finds the parent and asks TaskLoaded before the task
// enters the table or Tasks_. A task that fails or is refused on the way therefore appears in
// neither.
void TXmlImport::ImportTask(const Ref<IProject>& project, const Ref<IDataModel>& table, const Ref<ITask>& fileTask,
                            pugi::xml_node element, TXmlTask* keyed) {
  Where_.At(element);
  const CObject uid = fileTask->get_ID();
  // Done before the summary task is left out, so that UID 0 is a known key too. A link to it then
  // resolves to 0, finds no imported task and is passed over with a message; without the entry it
  // would end the import as a link to a task that does not exist.
  if (keyed) RecordTaskKey(keyed->UIDNode(), uid.ToInteger());
  // UID 0 is the project's summary task; its children become top-level tasks.
  if (IsSummaryUID(uid)) return;
  RefuseDuplicate(uid, Tasks_.Find(uid.ToInteger()) != nullptr, u"Tasks");
  const Ref<ITask> task = Factory::Instance()->CreateTask(NewID(), project);
  task->set_Description(fileTask->get_Description());
  task->set_Priority(fileTask->get_Priority());
  task->set_Start(fileTask->get_Start());
  task->set_Stop(fileTask->get_Stop());
  const CTimeSpan duration = fileTask->get_Duration();
  if (!IsPlaceableSpan(duration)) throw ImportException(DurationTooLong(duration));
  task->set_Duration(duration);
  task->set_Progress(fileTask->get_Progress());
  Ref<ITask> parent;
  // The parent must already be in Tasks_. A child of a task that TaskLoaded refused ends the
  // import here; it does not move up a level.
  if (const Ref<ITask> fileParent = fileTask->GetParent()) {
    if (const Ref<ITask> imported = ImportedTask(fileParent->get_ID())) parent = InProject(project, imported);
    if (!parent)
      throw ImportException(CString::Format(u"Failed to locate parent for Task '{0}'.", fileTask->get_Description()));
  }
  if (!DoTaskLoaded(fileTask, task)) return;
  AddToTable(table, task, parent);
  // Asked once, for the first task, and the answer is used for all others. It has to come after
  // AddToTable, because the project can only look up a task it has, and before the Insert below,
  // which makes Tasks_ no longer empty.
  if (Tasks_.Empty()) ProjectHoldsTasks_ = project->Lookup(task->get_ID()) == task;
  Tasks_.Insert(uid.ToInteger(), task);
  if (Recording_) {
    // The links' own fields are read now, next to the task's in memory.
    const size_t firstLink = RecordedLinks_.size();
    for (const pugi::xml_node link : TaskLinks_) RecordedLinks_.emplace_back(link);
    // The links are kept as a start index and a count, since RecordedLinks_ may move its storage
    // while it grows. Tasks with 2, 0 and 3 links get FirstLink 0, 2 and 2 with LinkCount 2, 0 and
    // 3.
    Recorded_.push_back({element, uid.ToInteger(), static_cast<uint32_t>(firstLink),
                         static_cast<uint32_t>(TaskLinks_.size()), task.get()});
  }
}

void TXmlImport::RecordTaskKey(pugi::xml_node uidField, int32_t uid) {
  // The first Task element of a key is the one FindByUID finds.
  int64_t key = 0;
  // The tests depend on their order: KeyValueOf fills key, which Find then uses. A Task without a
  // UID element, or with one that yields no key, gets no entry.
  if (uidField && MspdiDocument::KeyValueOf(uidField, key) && !TaskUIDOfKey_.Find(key)) TaskUIDOfKey_.Insert(key, uid);
}

// Reads all assignments before any is used, so a failure is only marked here. It is raised when
// the turn of its task comes, which keeps errors in task order; an assignment whose task was not
// imported raises nothing.
void TXmlImport::RecordAssignments(const MspdiDocument& document) {
  document.VisitKeyed(MspdiContainer::Assignments, mspdi_internal::AssignmentFieldNames,
                      [&](pugi::xml_node element, int64_t key, std::span<const pugi::xml_node> fields) {
                        RecordedAssignment entry{element, {}, -1, false};
                        try {
                          // The two indexes follow the order of AssignmentFieldNames, so a change
                          // to that array has to be matched here.
                          entry.Fields = mspdi_internal::ReadAssignment(fields[0], fields[1]);
                        } catch (const Exception&) {
                          entry.Failed = true;
                        }
                        const int32_t at = static_cast<int32_t>(RecordedAssignments_.size());
                        RecordedAssignments_.push_back(entry);
                        // Each TaskUID has a chain of indexes into RecordedAssignments_, extended
                        // at its end to keep document order. For assignments 0, 1 and 2 with
                        // TaskUIDs 5, 7 and 5, task 5 has First 0 and Last 2, and entry 0 has Next
                        // 2; task 7 has First and Last 1. A Next of -1 ends a chain.
                        AssignmentChain* chain = AssignmentsOfTask_.Find(key);
                        if (!chain) chain = &AssignmentsOfTask_.Insert(key, {});
                        if (chain->Last >= 0)
                          RecordedAssignments_[static_cast<size_t>(chain->Last)].Next = at;
                        else
                          chain->First = at;
                        chain->Last = at;
                      });
}

Ref<ITask> TXmlImport::ImportedTask(const CObject& uid) const {
  const Ref<ITask>* found = Tasks_.Find(uid.ToInteger());
  return found ? *found : nullptr;
}

// Spares a look-up by ID for each use when the project gives back the very object that was added.
Ref<ITask> TXmlImport::InProject(const Ref<IProject>& project, const Ref<ITask>& task) const {
  return ProjectHoldsTasks_ ? task : project->Lookup(task->get_ID());
}

// For one parent object with children A, B and C, A is placed as first child, B after A and C
// after B. Placing each of them as first child would give C, B, A.
void TXmlImport::AddToTable(const Ref<IDataModel>& table, const Ref<ITask>& task, const Ref<ITask>& parent) {
  if (!parent) {
    table->Add(CObject(task), CObject(), InsertPosition(2));  // at the end of the table
    return;
  }
  // After the previous child and its subtree, or as the first child: either way the
  // children keep the file's order.
  Ref<ITask>& last = LastChild_[parent.get()];
  if (last)
    table->Add(CObject(task), CObject(last), InsertPosition(2));
  else
    table->Add(CObject(task), CObject(parent), InsertPosition(3));
  // last refers to the map's own entry, so this assignment updates LastChild_ for the next child.
  last = task;
}

// Gathers what the link pass needs again and again, fetched once. It lives for one call of
// ImportLinksAndAssignments, and so do the resources it keeps.
struct TXmlImport::LinkTargets {
  std::shared_ptr<MspdiDocument> Document;
  Ref<IProject> Project;
  Ref<ITaskDependencyList> Dependencies;
  Ref<IResourceRequirementList> Requirements;
  Ref<IResourceList> Resources;
  // The resources found for the file's resource UIDs, when no handler can change the
  // document or the resource list in between: a project has few resources and many
  // assignments, and each look-up searched the file and the list.
  bool KeepResources = false;
  std::unordered_map<int32_t, Ref<IS95Resource>> ResourceOf;
};

// A pass of its own, because a link may name a task that stands later in the file: if task 5
// follows task 9, both must exist before the dependency can be made.
void TXmlImport::ImportLinksAndAssignments(const Ref<IProject>& project,
                                           const Ref<IScheduleApplication>& application) {
  // The values follow the order of the members, so Recording_ sets KeepResources.
  LinkTargets targets{Loaded(), project, project->get_Dependencies(), project->get_ResourceRequirements(),
                      application->get_Resources(), Recording_, {}};
  if (Recording_) {
    RecordAssignments(*targets.Document);
    for (const ImportedFileTask& recorded : Recorded_) {
      LetEventsThrough();
      Where_.At(recorded.Element);
      const std::span<const mspdi_internal::LinkRead> links(RecordedLinks_.data() + recorded.FirstLink,
                                                            recorded.LinkCount);
      // Retain makes a counted reference from the bare pointer in the record.
      const Ref<ITask> task = InProject(project, Ref<ITask>::Retain(recorded.Task));
      ImportRecordedLinksAndAssignments(targets, recorded.Element, recorded.UID, task, links);
    }
    return;
  }
  // The list, its count and the UIDs are read afresh, since a handler may have changed the
  // document after the task pass.
  const Ref<ITaskList> fileTasks = get_Tasks();
  const int32_t count = fileTasks->Count();
  std::vector<pugi::xml_node> links;
  for (int32_t i = 0; i < count; ++i) {
    LetEventsThrough();
    const Ref<ITask> fileTask = fileTasks->get_Item_task(i);
    const pugi::xml_node element = ElementOf(fileTask);
    Where_.At(element);
    const CObject uid = fileTask->get_ID();
    if (IsSummaryUID(uid)) continue;
    const Ref<ITask> imported = ImportedTask(uid);
    if (!imported) continue;  // refused by the TaskLoaded handler
    links.clear();
    MspdiDocument::AppendChildren(element, mspdi_internal::PredecessorLinkName, links);
    ImportTaskLinksAndAssignments(targets, element, uid.ToInteger(), InProject(project, imported), links);
  }
}

void TXmlImport::ImportTaskLinksAndAssignments(LinkTargets& targets, pugi::xml_node element, int32_t uid,
                                               const Ref<ITask>& task,
                                               std::span<const pugi::xml_node> linkElements) {
  MspdiDocument& document = *targets.Document;
  // Links and assignments are read from their elements straight into the project's
  // objects; the task's adapter lists would make a throw-away object of each first.
  for (size_t k = 0; k < linkElements.size(); ++k) {
    Where_.At(element, "PredecessorLink", static_cast<int32_t>(k));
    const mspdi_internal::LinkFields link = mspdi_internal::ReadLink(document, linkElements[k]);
    AddDependency(targets, task,
                  TXmlWrapper::FieldInteger(link.PredecessorUIDField, mspdi_internal::UIDField.Spelled()),
                  link.Relation, link.Lag);
  }
  for (const pugi::xml_node assignmentElement : document.AssignmentsOf(uid)) {
    Where_.At(assignmentElement);
    AddRequirement(targets, task, mspdi_internal::ReadAssignment(assignmentElement));
  }
  // Back to the task, so that an error raised by the Progress handler is not placed at the last
  // link or assignment.
  Where_.At(element);
  DoImportProgress(task, 0);
}

// Keeps the same order as ImportTaskLinksAndAssignments: links, assignments, then progress. A
// change to one of the two methods usually has to be made in the other, or setting a handler would
// change the result.
void TXmlImport::ImportRecordedLinksAndAssignments(LinkTargets& targets, pugi::xml_node element, int32_t uid,
                                                   const Ref<ITask>& task,
                                                   std::span<const mspdi_internal::LinkRead> links) {
  for (size_t k = 0; k < links.size(); ++k) {
    Where_.At(element, "PredecessorLink", static_cast<int32_t>(k));
    const mspdi_internal::LinkRead& link = links[k];
    // Two different misses are kept apart. If no Task element has the key, say a link to UID 99 in
    // a file without one, the import ends here. If the element exists but its task was not
    // imported, AddDependency passes the link over.
    const int32_t* predecessorUID = TaskUIDOfKey_.Find(link.PredecessorKey());
    if (!predecessorUID) mspdi_internal::RaisePredecessorNotFound(link);
    AddDependency(targets, task, *predecessorUID, link.Relation(), link.Lag());
  }
  if (const AssignmentChain* chain = AssignmentsOfTask_.Find(uid)) {
    for (int32_t at = chain->First; at >= 0;) {
      const RecordedAssignment& assignment = RecordedAssignments_[static_cast<size_t>(at)];
      Where_.At(assignment.Element);
      if (assignment.Failed) {
        // Nothing changed the document: reading it again raises what reading it raised.
        mspdi_internal::ReadAssignment(assignment.Element);
        // Reached only if the second reading succeeds, which contradicts the condition for
        // recording. SaveTo does not turn this exception into an ImportException.
        throw std::logic_error("TXmlImport: an assignment was changed since it was read");
      }
      AddRequirement(targets, task, assignment.Fields);
      at = assignment.Next;
    }
  }
  Where_.At(element);
  DoImportProgress(task, 0);
}

// predecessorUID is the file's UID, not a model ID. A link in task 5 that names UID 3 becomes a
// dependency from the task made for 3 to the task made for 5.
void TXmlImport::AddDependency(LinkTargets& targets, const Ref<ITask>& task, int32_t predecessorUID,
                               DependencyType relation, const CTimeSpan& lag) {
  const CObject uid(predecessorUID);
  const Ref<ITask> predecessor = ImportedTask(uid);
  // A dependency needs both ends in the project.
  if (!predecessor) {
    // Located names the link itself, because both callers set Where_ to the PredecessorLink before
    // calling.
    Messages_.push_back(
        Located(CString::Format(u"Link from task UID {0} passed over: that task was not imported.", uid)));
    return;
  }
  // A LinkLag (32-bit tenths of a minute) is always placeable.
  targets.Dependencies->Add(Factory::Instance()->CreateTaskDependency(
      NewID(), CObject(InProject(targets.Project, predecessor)), CObject(task), relation, lag));
}

void TXmlImport::AddRequirement(LinkTargets& targets, const Ref<ITask>& task,
                                const mspdi_internal::AssignmentFields& assignment) {
  if (!assignment.HasResource) return;  // ResourceUID -65535: no resource
  const Ref<IS95Resource> s95 = AssignedResource(targets, assignment.ResourceUID);
  const Ref<IS95ResourceRequirement> requirement =
      Factory::Instance()->CreateS95ResourceRequirement(NewID(), CObject(task), nullptr, s95);
  // Taken from the project's task, not from the file, so a duration changed by a TaskLoaded
  // handler counts.
  requirement->set_Duration(task->get_Duration());
  const double units = assignment.Units;
  // Written as a negated comparison so that NaN is refused along with 0 and negative values; units
  // <= 0 would let NaN through. The requirement joins the list only after this check.
  if (!(units > 0)) throw ImportException(CString::Format(u"Units {0} must be greater than 0.", CObject(units)));
  requirement->set_Units(units);
  targets.Requirements->Add(CObject(requirement));
}

// Goes from the file's UID to its Resource element, from there through ResourceIDs_ to the
// application's resource, and then to its IS95Resource interface. With KeepResources set, each UID
// takes this way once: 500 assignments over 4 resources need 4 full searches. Failures are not
// kept, as they end the import.
Ref<IS95Resource> TXmlImport::AssignedResource(LinkTargets& targets, int32_t fileResourceUID) const {
  if (targets.KeepResources)
    if (const auto found = targets.ResourceOf.find(fileResourceUID); found != targets.ResourceOf.end())
      return found->second;
  const pugi::xml_node resourceElement = targets.Document->FindByUID(MspdiContainer::Resources, fileResourceUID);
  // ResourceIDs_ was filled with UIDs as read from the Resource elements, so the key is read from
  // the element again.
  const CObject resourceUID = mspdi_internal::ReadIntegerObject(resourceElement, mspdi_internal::UIDField);
  const Ref<IResource> resource = targets.Resources->Lookup(ResourceIDs_->get_Item(resourceUID));
  if (!resource) throw ImportException(CString::Format(u"Failed to locate resource with UID {0}.", resourceUID));
  Ref<IS95Resource> s95 = Query<IS95Resource>(resource);
  if (!s95) throw InvalidCastException(CString(u"Interface not supported"));
  if (targets.KeepResources) targets.ResourceOf.emplace(fileResourceUID, s95);
  return s95;
}

}  // namespace zelqo

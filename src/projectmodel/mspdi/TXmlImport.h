// TXmlImport: reads a Microsoft Project XML file into a project of the schedule application.
// Calendars and resources join the application unless it already has one of the same name
// (then that one is used); tasks are placed under their outline parents in file order; then
// the predecessor links become dependencies and the assignments ISA-95 requirements for one
// resource. Every object created gets its ID from NewObjectID: by default the model's NextID
// (-1, -2, ... over the process); a program that hands out temporary IDs of its own for
// everything it creates sets its source here, so that no two of its objects share one.
//
//   TXmlImport importer;
//   importer.Progress = [](TXmlWrapper&, const Ref<IBaseInterface>& item, ImportStatus s, bool&) {...};
//   importer.LoadFrom(u"plan.xml");      // parses; the dialog may change name and dates now
//   importer.SaveTo(projectDataModel);   // the project must belong to an application
//
// Errors: a file that cannot be read, is no well-formed XML or holds no Microsoft Project
// document raises ImportException naming the file. A content error during SaveTo raises
// ImportException "<file>: <element>: <what is wrong>", the element spelled as a path
// ("/Project/Tasks/Task[12] (UID 40)"); what was added before it stays. A link whose
// predecessor was not imported (the summary task of UID 0, or one a TaskLoaded handler
// refused) is passed over and noted in Messages.
//
// Lifetime: not reference counted; holds its document and the UID maps of the last SaveTo.
// Thread rules: the caller's thread; one import at a time. The tasks', links' and
// assignments' loops of SaveTo let events through (framework/threading/EventPump.h).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/collections/CHashtable.h"
#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/mspdi/TXmlWrapper.h"
#include "projectmodel/mspdi/internal/ImportPlace.h"
#include "projectmodel/mspdi/internal/XmlFields.h"
#include "framework/collections/FlatIndex.h"

namespace zelqo {

class IDataModel;
class TXmlTask;

class TXmlImport final : public TXmlWrapper {
 public:
  TXmlImport();

  // Parses the file into a new document; an earlier one is dropped.
  void LoadFrom(const CString& fileName);
  // Imports the document into the project; CException "Document not loaded." before
  // LoadFrom, ImportException "Application not set in project" (with the project unchanged)
  // when the project belongs to no application.
  void SaveTo(const Ref<IProjectDataModel>& projectDataModel);

  bool DoImportProgress(const Ref<IBaseInterface>& item, ImportStatus status) override;

  TImportProgress Progress;
  // Where the IDs of the created calendars, resources, tasks, links and requirements come from.
  std::function<int64_t()> NewObjectID = &TXmlWrapper::NextID;

  // One sentence per item the last SaveTo passed over, naming file and element.
  const std::vector<CString>& Messages() const noexcept { return Messages_; }

 private:
  void ImportCalendars(const Ref<IScheduleApplication>& application);
  void ImportProjectCalendar(const Ref<IProject>& project, const Ref<IScheduleApplication>& application);
  void ImportResources(const Ref<IScheduleApplication>& application);
  void ImportTasks(const Ref<IProjectDataModel>& projectDataModel);
  // One task of the file (element is its element); keyed: while recording, the same task
  // when its element is a Task of the namespace, whose UID a link can name.
  void ImportTask(const Ref<IProject>& project, const Ref<IDataModel>& table, const Ref<ITask>& fileTask,
                  pugi::xml_node element, TXmlTask* keyed);
  void ImportLinksAndAssignments(const Ref<IProject>& project, const Ref<IScheduleApplication>& application);
  struct LinkTargets;
  // The links and assignments of one imported file task (task is the project's object), read
  // from the document at this point.
  void ImportTaskLinksAndAssignments(LinkTargets& targets, pugi::xml_node element, int32_t uid,
                                     const Ref<ITask>& task, std::span<const pugi::xml_node> linkElements);
  // The same from what the tasks' pass and RecordAssignments read.
  void ImportRecordedLinksAndAssignments(LinkTargets& targets, pugi::xml_node element, int32_t uid,
                                         const Ref<ITask>& task, std::span<const mspdi_internal::LinkRead> links);
  // The dependency of task on the imported task of that file UID; a note in Messages when
  // that task was not imported.
  void AddDependency(LinkTargets& targets, const Ref<ITask>& task, int32_t predecessorUID, DependencyType relation,
                     const CTimeSpan& lag);
  void AddRequirement(LinkTargets& targets, const Ref<ITask>& task,
                      const mspdi_internal::AssignmentFields& assignment);
  // While recording: the key a link's PredecessorUID would look up, noted for a Task element
  // of the file (uidField its UID element) as the tasks' pass reads it.
  void RecordTaskKey(pugi::xml_node uidField, int32_t uid);
  // While recording: every assignment of the file read in one pass, by its TaskUID.
  void RecordAssignments(const MspdiDocument& document);
  // The task made from the file's task of that UID; null when none was.
  Ref<ITask> ImportedTask(const CObject& uid) const;
  // The project's object for an imported task, as a look-up by its ID answers.
  Ref<ITask> InProject(const Ref<IProject>& project, const Ref<ITask>& task) const;
  void AddToTable(const Ref<IDataModel>& table, const Ref<ITask>& task, const Ref<ITask>& parent);
  // Drops what one SaveTo kept about the tasks it made.
  void ForgetImportedTasks();
  CObject NewID() const { return CObject(NewObjectID()); }
  // "<file>: <element>: <text>", as errors and messages name what they concern.
  CString Located(const CString& text) const;

  // The project's resource for the file's resource of that UID; ImportException when there
  // is none.
  Ref<IS95Resource> AssignedResource(LinkTargets& targets, int32_t fileResourceUID) const;
  // The first object of the list with exactly that name; a null name, on either side,
  // matches nothing.
  static Ref<ICalendar> FindCalendarByName(const Ref<ICalendarList>& calendars, const CString& name);
  static Ref<IResource> FindResourceByName(const Ref<IResourceList>& resources, const CString& name);

  std::string FileName_;
  // From the UID of a file's element to the ID of the model object that stands for it.
  Ref<CHashtable> CalendarIDs_;
  Ref<CHashtable> ResourceIDs_;
  // From the UID of a file's task to the task made from it.
  FlatIndex<int32_t, Ref<ITask>> Tasks_;
  // What the links' pass needs of each imported task, taken by the tasks' pass while the
  // task's element was fresh in memory: a large file's elements are long gone from the
  // cache when the links' pass comes back to them. Kept only when no handler is set, as
  // a handler could change the document in between.
  struct ImportedFileTask {
    pugi::xml_node Element;
    int32_t UID = 0;
    uint32_t FirstLink = 0;
    uint32_t LinkCount = 0;
    // Held by Tasks_: a second reference would cost one more touch of every task, long
    // after it left the cache, when the records go.
    ITask* Task = nullptr;
  };
  bool Recording_ = false;
  std::vector<ImportedFileTask> Recorded_;
  // The links of the recorded tasks, read in the tasks' pass; the gathered elements of the
  // task being read.
  std::vector<mspdi_internal::LinkRead> RecordedLinks_;
  std::vector<pugi::xml_node> TaskLinks_;
  // From the key a link's PredecessorUID looks up (the first Task element with that UID
  // value, as MspdiDocument::FindByUID finds it) to that task's UID as the tasks' pass read
  // it: the predecessors found without a second pass over the tasks and a third touch of each.
  FlatIndex<int64_t, int32_t> TaskUIDOfKey_;
  // The file's assignments in document order, chained by TaskUID. One whose reading failed
  // is read again when its task's turn comes and raises then what reading it raised; the
  // error is not kept, so that the records are dropped without a pass over them.
  struct RecordedAssignment {
    pugi::xml_node Element;
    mspdi_internal::AssignmentFields Fields;
    int32_t Next = -1;
    bool Failed = false;
  };
  struct AssignmentChain {
    int32_t First = -1;
    int32_t Last = -1;
  };
  std::vector<RecordedAssignment> RecordedAssignments_;
  FlatIndex<int64_t, AssignmentChain> AssignmentsOfTask_;
  // Whether the project hands back the added task itself when looked up by its ID; one over
  // service data hands back a fresh view of the task's row at each look-up instead.
  bool ProjectHoldsTasks_ = false;
  // The last child placed under each parent: the next one goes after it, in file order.
  std::unordered_map<IBaseInterface*, Ref<ITask>> LastChild_;
  mspdi_internal::ImportPlace Where_;
  std::vector<CString> Messages_;
};

}  // namespace zelqo

/*
 * Checks the import of Microsoft Project XML from the file text to the finished project model, one
 * rule to a test. Small builders put the XML together as strings, a TempFile holds it on disk, and
 * Import runs the two steps the importer needs, LoadFrom and then SaveTo, into the project of a
 * ModelProject. Readers then flatten the resulting outline, links and requirements into short
 * strings, so that a test compares whole lists at once. Handlers set on Progress and TaskLoaded
 * watch or steer a run, and must be in place before SaveTo, which does the building. The tests
 * share no state beyond the constant XML fragments.
 */
#include "projectmodel/mspdi/TXmlImport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/IDataModel.h"
#include "framework/system/CException.h"
#include "framework/system/IFormatProvider.h"
#include "projectmodel/DBRInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/mspdi/ImportException.h"
#include "projectmodel/mspdi/TXmlExport.h"
#include "projectmodel/mspdi/XmlInterfaces.h"
#include "projectmodel/testing/ExpectThrow.h"
#include "projectmodel/testing/ModelProject.h"
#include "projectmodel/testing/TempFile.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;
using testing::ModelProject;
using testing::TempFile;

// Ticks per unit, for comparing durations and lags in units a reader can check: PT8H0M0S must give
// 8 * Hour, and Links divides by Minute.
constexpr int64_t Hour = CTimeSpan::TicksPerHour;
constexpr int64_t Minute = CTimeSpan::TicksPerMinute;

// Puts the body under a root element in the Microsoft Project namespace, without which LoadFrom
// refuses the file. The body goes in unescaped, so callers pass ready XML.
std::string ProjectXml(const std::string& body) {
  return "<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\">" + body + "</Project>";
}

// A task element with the fields the import requires.
std::string TaskXml(int uid, int level, const std::string& name, const std::string& more = "") {
  // All tasks get the same dates and eight hours of work, so a test differs from the next in UID,
  // level, name and links alone. The text in more lands inside the Task element after Priority,
  // which is where PredecessorLink elements belong.
  return "<Task><UID>" + std::to_string(uid) + "</UID><Name>" + name + "</Name><OutlineLevel>" +
         std::to_string(level) +
         "</OutlineLevel><Start>2026-03-02T08:00:00</Start><Finish>2026-03-02T17:00:00</Finish>"
         "<PercentComplete>0</PercentComplete><Duration>PT8H0M0S</Duration><Priority>500</Priority>" +
         more + "</Task>";
}

// A link is written inside its successor and names its predecessor by UID. The lag is in tenths of
// a minute: 4800 stands for 480 minutes, and a negative value is a lead.
std::string LinkXml(int predecessor, int type, int lag) {
  return "<PredecessorLink><PredecessorUID>" + std::to_string(predecessor) + "</PredecessorUID><Type>" +
         std::to_string(type) + "</Type><CrossProject>0</CrossProject><LinkLag>" + std::to_string(lag) +
         "</LinkLag><LagFormat>7</LagFormat></PredecessorLink>";
}

// Units are passed as text rather than as a number, so that the error cases can write "many" or
// nothing at all between the tags.
std::string AssignmentXml(int uid, int task, int resource, const std::string& units) {
  return "<Assignment><UID>" + std::to_string(uid) + "</UID><TaskUID>" + std::to_string(task) +
         "</TaskUID><ResourceUID>" + std::to_string(resource) + "</ResourceUID><Units>" + units +
         "</Units></Assignment>";
}

// A file that Microsoft Project would write: a summary task of UID 0 at level 0, a placeholder
// resource of UID 0, and a project calendar.
const std::string Calendars = "<CalendarUID>1</CalendarUID><Calendars>"
                              "<Calendar><UID>1</UID><Name>Standard</Name><BaseCalendarUID>-1</BaseCalendarUID></Calendar>"
                              "<Calendar><UID>2</UID><Name>Crane</Name><BaseCalendarUID>1</BaseCalendarUID></Calendar>"
                              "</Calendars>";
// Resource 0 carries no Name and no calendar. Resource 1 shares the name Crane with calendar 2, so
// a test that lists both must tell them apart by more than the name.
const std::string Resources = "<Resources><Resource><UID>0</UID><CalendarUID>-1</CalendarUID></Resource>"
                              "<Resource><UID>1</UID><Name>Crane</Name><CalendarUID>2</CalendarUID></Resource>"
                              "<Resource><UID>2</UID><Name>Welder</Name><CalendarUID>1</CalendarUID></Resource>"
                              "</Resources>";

// The common input of most tests. Levels run 0, 1, 2, 3, 2, 1, 2, so the outline goes down two
// steps, comes back one at a time and goes down again. Drawings follows Survey with a lag, and
// Build has two predecessors, one of them a leaf three levels deep with a negative lag. Piers has
// two assignments, while the one of Build names resource -65535, which stands for none.
std::string SampleFile() {
  return ProjectXml("<Name>Bridge</Name><StartDate>2026-03-02T08:00:00</StartDate>"
                    "<FinishDate>2026-03-31T17:00:00</FinishDate>" +
                    Calendars + Resources + "<Tasks>" + TaskXml(0, 0, "Bridge") + TaskXml(1, 1, "Design") +
                    TaskXml(2, 2, "Survey") + TaskXml(3, 3, "Soil") + TaskXml(4, 2, "Drawings", LinkXml(2, 1, 4800)) +
                    TaskXml(5, 1, "Build", LinkXml(1, 1, 0) + LinkXml(3, 3, -600)) + TaskXml(6, 2, "Piers") +
                    "</Tasks><Assignments>" + AssignmentXml(1, 2, 2, "0.5") + AssignmentXml(2, 6, 1, "1") +
                    AssignmentXml(3, 6, 2, "2") + AssignmentXml(4, 5, -65535, "1") + "</Assignments>");
}

// The element under another name: "<Task>...</Task>" as "<Item>...</Item>"; closing, when
// given, is the name of the closing tag.
std::string Renamed(const std::string& element, const std::string& opening, const std::string& closing = "") {
  // The first '>' ends the opening tag and the last "</" starts the closing one, so nested
  // elements stay as they are. The new opening may hold attributes, as in a namespace declaration;
  // those may not be repeated in a closing tag, hence the separate closing name.
  const size_t open = element.find('>'), close = element.rfind("</");
  return "<" + opening + element.substr(open, close - open) + "</" + (closing.empty() ? opening : closing) + ">";
}

CString PathOf(const TempFile& file) { return CString(file.Path().c_str()); }

// Every row of the task table as "name:level", in table order.
std::vector<std::string> Outline(const Ref<IProject>& project) {
  // Levels are those of the model, which start at 0 for a top task, one less than the OutlineLevel
  // in the file.
  std::vector<std::string> rows;
  const Ref<ITaskList> tasks = project->get_Tasks();
  for (int32_t i = 0; i < tasks->Count(); ++i) {
    const Ref<ITask> t = tasks->get_Item_task(i);
    rows.push_back(t->get_Description().ToUtf8() + ":" + std::to_string(t->get_Row()->get_Level()));
  }
  return rows;
}

// Gives the first task of that name in table order, or null when there is none, so a caller checks
// the answer before using it.
Ref<ITask> TaskNamed(const Ref<IProject>& project, const char* name) {
  const Ref<ITaskList> tasks = project->get_Tasks();
  for (int32_t i = 0; i < tasks->Count(); ++i)
    if (tasks->get_Item_task(i)->get_Description().ToUtf8() == name) return tasks->get_Item_task(i);
  return nullptr;
}

// The dependencies made here hold their tasks themselves as keys.
Ref<ITask> TaskOf(const CObject& key) {
  // ASSERT_TRUE cannot stand in a function that returns a value, so a key that is no task is
  // recorded as a failure and null goes back to the caller.
  const Ref<ITask> task = Query<ITask>(key.ToInterface());
  EXPECT_TRUE(task);
  return task;
}

// "predecessor>successor:relation:lag minutes" for every dependency of the project.
std::vector<std::string> Links(const Ref<IProject>& project) {
  // The strings keep the order of the dependency list. Tests that do not care about that order
  // sort them first.
  std::vector<std::string> links;
  const Ref<ITaskDependencyList> all = project->get_Dependencies();
  for (int32_t i = 0; i < all->Count(); ++i) {
    const Ref<ITaskDependency> d = all->get_Item_dependency(i);
    // The division is of whole numbers and drops anything below a minute, so lags in these tests
    // are whole minutes: -600 tenths in the file reads as -60 here.
    links.push_back(TaskOf(d->get_PredecessorID())->get_Description().ToUtf8() + ">" +
                    TaskOf(d->get_SuccessorID())->get_Description().ToUtf8() + ":" +
                    std::to_string(d->get_Relation().ToInteger()) + ":" + std::to_string(d->get_Lag().Ticks() / Minute));
  }
  return links;
}

// "task/resource/units" for every requirement of the project.
std::vector<std::string> Requirements(const Ref<IProject>& project) {
  std::vector<std::string> texts;
  const Ref<IResourceRequirementList> all = project->get_ResourceRequirements();
  for (int32_t i = 0; i < all->Count(); ++i) {
    const Ref<IResourceRequirement> r = all->get_Item_requirement(i);
    const Ref<ITask> task = TaskOf(r->get_TaskID());
    // Boxing the units gives their shortest text, so one reads "1" and a half "0.5", just as the
    // expected strings have them.
    texts.push_back(task->get_Description().ToUtf8() + "/" + r->get_Resource()->get_Description().ToUtf8() + "/" +
                    CObject(r->get_Units()).ToString().ToUtf8());
  }
  // Sorted by text, so that two projects compare equal whatever the order in which their
  // requirements were added.
  std::sort(texts.begin(), texts.end());
  return texts;
}

// The order is fixed: SaveTo raises "Document not loaded." when no file has been loaded before it.
// The project is asked for its data model interface because that is what SaveTo takes.
void Import(TXmlImport& importer, const TempFile& file, const Ref<IProject>& project) {
  importer.LoadFrom(PathOf(file));
  importer.SaveTo(Query<IProjectDataModel>(project));
}

// With the summary gone, each remaining task moves up one level: Design goes from 1 to 0 and Soil
// from 3 to 2. Table order must be file order, because an outline is known from the sequence of
// levels alone.
TEST(TXmlImport, ASummaryOfUIDZeroIsLeftOutAndTheOutlineKeepsFileOrder) {
  TempFile file("import-outline.xml", SampleFile());
  ModelProject m(u"Target");
  TXmlImport importer;
  Import(importer, file, m.Project);

  EXPECT_EQ(Outline(m.Project),
            (std::vector<std::string>{"Design:0", "Survey:1", "Soil:2", "Drawings:1", "Build:0", "Piers:1"}));
  // The name in the file replaces "Target", and both ends of the window come from StartDate and
  // FinishDate.
  EXPECT_EQ(m.Project->get_Description().ToUtf8(), "Bridge");
  EXPECT_EQ(m.Project->get_Window().Start().ToString(u"s", nullptr).ToUtf8(), "2026-03-02T08:00:00");
  EXPECT_EQ(m.Project->get_Window().Stop().ToString(u"s", nullptr).ToUtf8(), "2026-03-31T17:00:00");
  ASSERT_TRUE(m.Project->get_Calendar());
  EXPECT_EQ(m.Project->get_Calendar()->get_Description().ToUtf8(), "Standard");
  // Leaving out the summary is normal and gives no message. One arises when a link starts at a
  // task left out, and the sample has no such link.
  EXPECT_TRUE(importer.Messages().empty());
}

// Pins the order in which a handler hears of things, which a progress display or a log may depend
// on.
TEST(TXmlImport, ProgressSeesTheProjectThenCalendarsResourcesAndTasksInFileOrder) {
  TempFile file("import-progress.xml", SampleFile());
  ModelProject m;
  TXmlImport importer;
  std::vector<std::string> seen;
  importer.Progress = [&](TXmlWrapper& sender, const Ref<IBaseInterface>& item, ImportStatus status, bool&) {
    // The handler is given the importer itself, not a copy, so it can reach the running import
    // through its first argument.
    EXPECT_EQ(&sender, &importer);
    // Calendars are reported as read from the file, resources as added to the application.
    const bool fromFile = static_cast<bool>(Query<IXMLDOMNode>(item));
    // An item that answers for an XML node is still an element of the file, and one that does not
    // is already a model object. The marker separates the calendar Crane from the resource Crane
    // in the list below.
    seen.push_back(item->ToString().ToUtf8() + (fromFile ? "@file:" : ":") + std::to_string(status.Value));
  };
  Import(importer, file, m.Project);
  // Status 0 means newly made. Neither resource 0 nor the summary task appears: what is not
  // imported is not reported.
  EXPECT_EQ(seen, (std::vector<std::string>{"Bridge:0", "Standard@file:0", "Crane@file:0", "Crane:0", "Welder:0",
                                            "Design:0", "Survey:0", "Soil:0", "Drawings:0", "Build:0", "Piers:0"}));
}

// Follows single values from the XML into the model, where the outline test looks at the
// structure.
TEST(TXmlImport, TaskFieldsLinksAndAssignmentsArrive) {
  TempFile file("import-fields.xml", SampleFile());
  ModelProject m;
  TXmlImport importer;
  Import(importer, file, m.Project);

  const Ref<ITask> survey = TaskNamed(m.Project, "Survey");
  ASSERT_TRUE(survey);
  EXPECT_EQ(survey->get_Duration().Ticks(), 8 * Hour);
  EXPECT_EQ(survey->get_Priority(), 500);
  EXPECT_EQ(survey->get_Stop().ToString(u"s", nullptr).ToUtf8(), "2026-03-02T17:00:00");
  // Relation codes: 1 finish-start, 3 start-start; LinkLag in tenths of a minute.
  std::vector<std::string> links = Links(m.Project);
  // Sorting leaves the order of the links out of the comparison, as this test is about their ends,
  // relation and lag.
  std::sort(links.begin(), links.end());
  EXPECT_EQ(links, (std::vector<std::string>{"Design>Build:" + std::to_string(Relation_FinishStart) + ":0",
                                             "Soil>Build:" + std::to_string(Relation_StartStart) + ":-60",
                                             "Survey>Drawings:" + std::to_string(Relation_FinishStart) + ":480"}));
  // ResourceUID -65535 is no resource: no requirement.
  EXPECT_EQ(Requirements(m.Project),
            (std::vector<std::string>{"Piers/Crane/1", "Piers/Welder/2", "Survey/Welder/0.5"}));
  // Duration belongs to the S95 view of a requirement, so the object is queried for that interface
  // before the eight hours of the task can be checked on it.
  const Ref<IS95ResourceRequirement> requirement =
      Query<IS95ResourceRequirement>(m.Project->get_ResourceRequirements()->get_Item_requirement(0));
  ASSERT_TRUE(requirement);
  EXPECT_EQ(requirement->get_Duration().Ticks(), 8 * Hour);
  // Resources join the application as drum-buffer-rope resources with their calendars.
  const Ref<IResource> crane = m.App->get_Resources()->get_Item_resource(0);
  // Crane comes first among the application's resources because the placeholder ahead of it in the
  // file was never added.
  EXPECT_EQ(crane->get_Description().ToUtf8(), "Crane");
  EXPECT_TRUE(Query<IDBRResource>(crane));
  // Resource 1 names calendar 2, whose base is calendar 1. Reaching "Standard" through the parent
  // therefore proves both references, from resource to calendar and from calendar to base.
  EXPECT_EQ(crane->get_Calendar()->get_Parent()->get_Description().ToUtf8(), "Standard");
}

// The import hands links and requirements the tasks it made without looking each up again;
// they must be the very objects the project answers for those IDs.
TEST(TXmlImport, LinksAndRequirementsHoldTheTaskObjectsOfTheProject) {
  TempFile file("import-identity.xml", SampleFile());
  ModelProject m;
  TXmlImport importer;
  Import(importer, file, m.Project);

  std::vector<CObject> ends;
  const Ref<ITaskDependencyList> links = m.Project->get_Dependencies();
  for (int32_t i = 0; i < links->Count(); ++i) {
    ends.push_back(links->get_Item_dependency(i)->get_PredecessorID());
    ends.push_back(links->get_Item_dependency(i)->get_SuccessorID());
  }
  const Ref<IResourceRequirementList> requirements = m.Project->get_ResourceRequirements();
  for (int32_t i = 0; i < requirements->Count(); ++i) ends.push_back(requirements->get_Item_requirement(i)->get_TaskID());
  // Three links with two ends each and three requirements with one task each make nine. Without
  // this count an import that made no links at all would pass the loop below.
  ASSERT_EQ(ends.size(), 9u);
  for (const CObject& end : ends) {
    const Ref<ITask> task = TaskOf(end);
    ASSERT_TRUE(task);
    // Raw pointers are compared, since a second object with equal fields would pass a comparison
    // of names or IDs while changes to the project's task would not reach it.
    EXPECT_EQ(m.Project->Lookup(task->get_ID()).get(), task.get()) << task->get_Description().ToUtf8();
  }
}

// Both projects belong to one application, so calendars and resources, which the application owns,
// are found again by name, while tasks are made anew for each project.
TEST(TXmlImport, ASecondImportReusesCalendarsAndResourcesAndContinuesTheIDs) {
  TempFile file("import-twice.xml", SampleFile());
  ModelProject m(u"First");
  Ref<IProject> second = m.AddProject(u"Second");
  TXmlImport first;
  Import(first, file, m.Project);
  // IDs of imported tasks run downwards below zero, so the lowest one of the first project is the
  // bound that the second must stay under.
  int64_t lowest = 0;
  for (int32_t i = 0; i < m.Project->get_Tasks()->Count(); ++i)
    lowest = std::min(lowest, m.Project->get_Tasks()->get_Item_task(i)->get_ID().ToInt64());

  TXmlImport importer;
  std::vector<std::string> seen;
  importer.Progress = [&](TXmlWrapper&, const Ref<IBaseInterface>& item, ImportStatus status, bool& cont) {
    seen.push_back(item->ToString().ToUtf8() + ":" + std::to_string(status.Value));
    // The list expected below still runs to the last task, which shows that a handler cannot stop
    // the import this way.
    cont = false;  // not consulted
  };
  Import(importer, file, second);

  // Status 1 marks what was found in the application and reused. The project and its tasks stay at
  // 0 even though tasks of the same names exist in the first project.
  EXPECT_EQ(seen, (std::vector<std::string>{"Bridge:0", "Standard:1", "Crane:1", "Crane:1", "Welder:1", "Design:0",
                                            "Survey:0", "Soil:0", "Drawings:0", "Build:0", "Piers:0"}));
  // Still two of each: the second import added nothing to the application.
  EXPECT_EQ(m.App->get_Calendars()->Count(), 2);
  EXPECT_EQ(m.App->get_Resources()->Count(), 2);
  // The very same calendar object, not one with an equal name.
  EXPECT_EQ(second->get_Calendar().get(), m.Project->get_Calendar().get());
  EXPECT_EQ(Requirements(second), Requirements(m.Project));
  // Strictly below for each task, so no ID occurs in both projects. Links and requirements refer
  // to tasks by key, and a shared ID would make such a key ambiguous within the application.
  for (int32_t i = 0; i < second->get_Tasks()->Count(); ++i)
    EXPECT_LT(second->get_Tasks()->get_Item_task(i)->get_ID().ToInt64(), lowest);
}

// Holds the wording as well as the order of the checks. Where a body has two things wrong, the
// expected text tells which one is met first: in the last case assignment 8 holds "many" but
// belongs to task 2, so the empty Units of assignment 9, which belongs to task 1, is reported
// before it.
TEST(TXmlImport, ErrorsNameTheFileTheElementAndWhatIsWrong) {
  // The element path gives a position in brackets just when siblings share the name: Calendar[1]
  // beside a second calendar, plain Calendar when alone. An Item beside a Task does not count, but
  // a Task of another namespace does, which is why the task with UID 1 is Task[2] in that case.
  const struct {
    const char* name;
    std::string body;
    const char* element;
    const char* text;
  } cases[] = {
      {"base calendar after its child",
       "<Calendars><Calendar><UID>2</UID><Name>Night</Name><BaseCalendarUID>1</BaseCalendarUID></Calendar>"
       "<Calendar><UID>1</UID><Name>Standard</Name><BaseCalendarUID>-1</BaseCalendarUID></Calendar></Calendars>",
       "/Project/Calendars/Calendar[1] (UID 2)", "Failed to locate parent calendar for calender 'Night'."},
      {"assignment to the placeholder resource",
       "<Resources><Resource><UID>0</UID><CalendarUID>-1</CalendarUID></Resource></Resources><Tasks>" +
           TaskXml(1, 1, "A") + "</Tasks><Assignments>" + AssignmentXml(7, 1, 0, "1") + "</Assignments>",
       "/Project/Assignments/Assignment (UID 7)", "Failed to locate resource with UID 0."},
      {"required element missing",
       "<Tasks>" + TaskXml(1, 1, "A") + "<Task><UID>2</UID><OutlineLevel>1</OutlineLevel></Task></Tasks>",
       "/Project/Tasks/Task[2] (UID 2)", "Failed to locate node 'ns:Priority' in document."},
      {"resource calendar not imported",
       "<Calendars><Calendar><UID>1</UID><Name>Standard</Name><BaseCalendarUID>3</BaseCalendarUID></Calendar>"
       "</Calendars>",
       "/Project/Calendars/Calendar (UID 1)", "Failed to locate calendar with UID: 3"},
      {"link to a task that is not in the file",
       "<Tasks>" + TaskXml(1, 1, "A", LinkXml(9, 1, 0)) + "</Tasks>", "/Project/Tasks/Task (UID 1)/PredecessorLink",
       "failes to locate predecessor task: '9'"},
      {"second link to a task that is not in the file",
       "<Tasks>" + TaskXml(1, 1, "A") + TaskXml(2, 1, "B", LinkXml(1, 1, 0) + LinkXml(9, 1, 0)) + "</Tasks>",
       "/Project/Tasks/Task[2] (UID 2)/PredecessorLink[2]", "failes to locate predecessor task: '9'"},
      {"duration in days",
       "<Tasks><Task><UID>1</UID><Name>A</Name><OutlineLevel>1</OutlineLevel><Start>2026-03-02T08:00:00</Start>"
       "<Finish>2026-03-02T17:00:00</Finish><PercentComplete>0</PercentComplete><Duration>P1DT0H0M0S</Duration>"
       "<Priority>500</Priority></Task></Tasks>",
       "/Project/Tasks/Task (UID 1)", "Unexpected format for duration: 'P1DT0H0M0S'"},
      // Ten thousand years: the engines search five times a task's work beyond its window.
      {"duration no schedule can hold",
       "<Tasks><Task><UID>1</UID><Name>A</Name><OutlineLevel>1</OutlineLevel><Start>2026-03-02T08:00:00</Start>"
       "<Finish>2026-03-02T17:00:00</Finish><PercentComplete>0</PercentComplete><Duration>PT87600000H0M0S</Duration>"
       "<Priority>500</Priority></Task></Tasks>",
       "/Project/Tasks/Task (UID 1)", "Duration of 3650000 days is longer than a schedule can hold (730411 days at most)."},
      {"two tasks with one UID", "<Tasks>" + TaskXml(7, 1, "A") + TaskXml(7, 1, "B") + "</Tasks>",
       "/Project/Tasks/Task[2] (UID 7)", "Duplicate UID 7 in Tasks."},
      {"two calendars with one UID",
       "<Calendars><Calendar><UID>1</UID><Name>Day</Name></Calendar><Calendar><UID>1</UID><Name>Night</Name>"
       "</Calendar></Calendars>",
       "/Project/Calendars/Calendar[2] (UID 1)", "Duplicate UID 1 in Calendars."},
      {"two resources with one UID",
       "<Resources><Resource><UID>3</UID><Name>Crane</Name></Resource><Resource><UID>3</UID><Name>Welder</Name>"
       "</Resource></Resources>",
       "/Project/Resources/Resource[2] (UID 3)", "Duplicate UID 3 in Resources."},
      {"units of zero",
       Calendars + Resources + "<Tasks>" + TaskXml(1, 1, "A") + "</Tasks><Assignments>" + AssignmentXml(7, 1, 1, "0") +
           "</Assignments>",
       "/Project/Assignments/Assignment (UID 7)", "Units 0 must be greater than 0."},
      {"negative units",
       Calendars + Resources + "<Tasks>" + TaskXml(1, 1, "A") + "</Tasks><Assignments>" + AssignmentXml(7, 1, 1, "-1") +
           "</Assignments>",
       "/Project/Assignments/Assignment (UID 7)", "Units -1 must be greater than 0."},
      // A link's own fields are read before its predecessor is looked up, its lag after.
      {"link without a lag to a task that is not in the file",
       "<Tasks>" + TaskXml(1, 1, "A", "<PredecessorLink><PredecessorUID>9</PredecessorUID><Type>1</Type></PredecessorLink>") +
           "</Tasks>",
       "/Project/Tasks/Task (UID 1)/PredecessorLink", "Failed to locate node 'ns:LinkLag' in document."},
      {"link with a lag that is no number to a task that is not in the file",
       "<Tasks>" + TaskXml(1, 1, "A", "<PredecessorLink><PredecessorUID>9</PredecessorUID><Type>1</Type>"
                                      "<LinkLag>soon</LinkLag></PredecessorLink>") + "</Tasks>",
       "/Project/Tasks/Task (UID 1)/PredecessorLink", "failes to locate predecessor task: '9'"},
      {"link with a lag that is no number",
       "<Tasks>" + TaskXml(1, 1, "A") + TaskXml(2, 1, "B", LinkXml(1, 1, 0) +
                                                "<PredecessorLink><PredecessorUID>1</PredecessorUID><Type>1</Type>"
                                                "<LinkLag>soon</LinkLag></PredecessorLink>") + "</Tasks>",
       "/Project/Tasks/Task[2] (UID 2)/PredecessorLink[2]", "'soon' is not a valid integer value"},
      // Only Task elements of the namespace are found by their UID.
      {"link to an element of Tasks that is no Task",
       "<Tasks>" + Renamed(TaskXml(5, 1, "Other"), "Item") + TaskXml(1, 1, "A", LinkXml(5, 1, 0)) + "</Tasks>",
       "/Project/Tasks/Task (UID 1)/PredecessorLink", "failes to locate predecessor task: '5'"},
      {"link to a Task of another namespace",
       "<Tasks>" + Renamed(TaskXml(5, 1, "Other"), "o:Task xmlns:o=\"urn:other\"", "o:Task") +
           TaskXml(1, 1, "A", LinkXml(5, 1, 0)) + "</Tasks>",
       "/Project/Tasks/Task[2] (UID 1)/PredecessorLink", "failes to locate predecessor task: '5'"},
      // An assignment is read when its task's turn comes, whatever the other assignments hold.
      {"units that are no number",
       Calendars + Resources + "<Tasks>" + TaskXml(1, 1, "A") + TaskXml(2, 1, "B") + "</Tasks><Assignments>" +
           AssignmentXml(8, 2, 1, "many") + AssignmentXml(7, 1, 1, "1") + AssignmentXml(9, 1, 2, "") +
           "</Assignments>",
       "/Project/Assignments/Assignment[3] (UID 9)", "Failed to locate node 'ns:Units' in document."},
  };
  for (const auto& c : cases) {
    // Without handlers the links' pass reads what the tasks' pass kept; with one it reads
    // the document again.
    for (const bool watched : {false, true}) {
      // Names the case and the way it was run, since both runs expect the same message and a
      // failure could not otherwise be told apart.
      SCOPED_TRACE(std::string(c.name) + (watched ? ", watched" : ""));
      TempFile file("import-error.xml", ProjectXml(c.body));
      ModelProject m;
      TXmlImport importer;
      // An empty handler is enough, because what matters is that one is set, not what it does.
      if (watched) importer.Progress = [](TXmlWrapper&, const Ref<IBaseInterface>&, ImportStatus, bool&) {};
      // Loading stays outside the expectation: these files are well formed with a proper root, so
      // their errors must come from SaveTo. An exception raised here fails the test.
      importer.LoadFrom(PathOf(file));
      // The full message is built as path, element and text joined by ": ", with the path taken
      // from this run's TempFile.
      ExpectThrow<ImportException>([&] { importer.SaveTo(m.DataModel()); },
                                   CString((file.Path() + ": " + c.element + ": " + c.text).c_str())
                                       .ToNativeString()
                                       .c_str());
    }
  }
}

// Without handlers the links' pass takes each task's element and links from the tasks'
// pass; with one it reads the document again. Both build the same model and messages.
TEST(TXmlImport, AHandlerChangesNothingInTheImportedModel) {
  const struct {
    const char* Name;
    std::string File;
  } cases[] = {
      {"sample", SampleFile()},
      {"links to the summary, forwards and to a later task",
       ProjectXml("<Tasks>" + TaskXml(0, 0, "Summary") + TaskXml(3, 1, "A", LinkXml(0, 1, 0) + LinkXml(5, 1, 60)) +
                  TaskXml(5, 1, "B") + TaskXml(4, 1, "C", LinkXml(3, 0, 0) + LinkXml(5, 2, -10) + LinkXml(0, 3, 0)) +
                  "</Tasks>")},
      {"no tasks", ProjectXml("<Tasks></Tasks>")},
      // The summary is not imported, so its assignment is never read.
      {"an assignment of the summary that cannot be read",
       ProjectXml(Calendars + Resources + "<Tasks>" + TaskXml(0, 0, "Summary") + TaskXml(1, 1, "A") +
                  "</Tasks><Assignments>" + AssignmentXml(1, 0, 1, "many") + AssignmentXml(2, 1, 2, "1") +
                  "</Assignments>")},
      {"assignments of a task apart, and of a task that is not in the file",
       ProjectXml(Calendars + Resources + "<Tasks>" + TaskXml(1, 1, "A") + TaskXml(2, 1, "B") +
                  "</Tasks><Assignments>" + AssignmentXml(1, 1, 1, "1") + AssignmentXml(2, 2, 1, "2") +
                  AssignmentXml(3, 9, 1, "1") + AssignmentXml(4, 1, 2, "3") + "</Assignments>")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TempFile file("import-watched.xml", c.File);
    // Index 0 holds the run without a handler and index 1 the run with one. Both read the same
    // TempFile, because messages begin with the file's path and would differ between two files.
    std::vector<std::string> imported[2];
    for (const bool watched : {false, true}) {
      // A fresh application for each run. In a shared one the second run would find the calendars
      // and resources of the first and take another path.
      ModelProject m;
      TXmlImport importer;
      if (watched) importer.Progress = [](TXmlWrapper&, const Ref<IBaseInterface>&, ImportStatus, bool&) {};
      Import(importer, file, m.Project);
      std::vector<std::string>& seen = imported[watched ? 1 : 0];
      // Outline, links and requirements are joined in one list, followed by the messages. Links
      // are left unsorted, so a difference in their order between the two runs shows up too.
      for (const std::vector<std::string>& part : {Outline(m.Project), Links(m.Project), Requirements(m.Project)})
        seen.insert(seen.end(), part.begin(), part.end());
      for (const CString& message : importer.Messages()) seen.push_back(message.ToUtf8());
    }
    EXPECT_EQ(imported[0], imported[1]);
    // Two empty results would be equal as well, so each case except the one without tasks must
    // have produced something.
    EXPECT_FALSE(imported[0].empty() && std::string(c.Name) != "no tasks");
  }
}

// The summary here has UID 1 and would be imported if the handler let it. Once refused, its child
// has no parent to hang from, and the import raises an error instead of moving the child up a
// level.
TEST(TXmlImport, ARefusedSummaryStopsTheImportAtItsFirstChild) {
  TempFile file("import-refused.xml",
                ProjectXml("<Tasks>" + TaskXml(1, 1, "Summary") + TaskXml(2, 2, "Child") + "</Tasks>"));
  ModelProject m;
  TXmlImport importer;
  // The handler is asked once a task has been read and answers through accept. It decides by the
  // name of the file's task, so Child is accepted and fails for want of its parent, not by
  // refusal.
  importer.TaskLoaded = [](TXmlWrapper&, const Ref<ITask>& fileTask, const Ref<ITask>&, bool& accept) {
    accept = fileTask->get_Description().ToUtf8() != "Summary";
  };
  importer.LoadFrom(PathOf(file));
  ExpectThrow<ImportException>(
      [&] { importer.SaveTo(m.DataModel()); },
      CString((file.Path() + ": /Project/Tasks/Task[2] (UID 2): Failed to locate parent for Task 'Child'.").c_str())
          .ToNativeString()
          .c_str());
}

// A predecessor that is in the file but was left out, as the summary or by a handler, costs the
// link and gives a message. A predecessor that is not in the file at all is an error instead.
TEST(TXmlImport, LinksFromTasksThatWereNotImportedArePassedOverWithAMessage) {
  TempFile file("import-skipped-links.xml",
                ProjectXml("<Tasks>" + TaskXml(0, 0, "Summary") + TaskXml(1, 1, "Refused") +
                           TaskXml(2, 1, "Kept", LinkXml(0, 1, 0) + LinkXml(1, 1, 0)) + TaskXml(3, 1, "Last", LinkXml(2, 0, 0)) +
                           "</Tasks>"));
  ModelProject m;
  TXmlImport importer;
  // Refused has no children, so turning it down does not stop the import as it does for a summary.
  importer.TaskLoaded = [](TXmlWrapper&, const Ref<ITask>& fileTask, const Ref<ITask>&, bool& accept) {
    accept = fileTask->get_Description().ToUtf8() != "Refused";
  };
  Import(importer, file, m.Project);

  EXPECT_EQ(Outline(m.Project), (std::vector<std::string>{"Kept:0", "Last:0"}));
  // The link from Kept to Last survives, with Type 0 read as finish-finish. The two links into
  // Kept are gone.
  EXPECT_EQ(Links(m.Project), (std::vector<std::string>{"Kept>Last:" + std::to_string(Relation_FinishFinish) + ":0"}));
  // Positions count the elements of the file, not the tasks imported: Kept is Task[3] because the
  // summary and the refused task stand before it.
  const std::string prefix = file.Path() + ": /Project/Tasks/Task[3] (UID 2)/PredecessorLink";
  EXPECT_EQ(importer.Messages().size(), 2u);
  EXPECT_EQ(importer.Messages()[0].ToUtf8(),
            prefix + "[1]: Link from task UID 0 passed over: that task was not imported.");
  EXPECT_EQ(importer.Messages()[1].ToUtf8(),
            prefix + "[2]: Link from task UID 1 passed over: that task was not imported.");
}

// A null name must not match another null name, or the nameless placeholder resource of the file
// would be taken for the application's nameless resource and reported as reused.
TEST(TXmlImport, UnnamedCalendarsAndResourcesOfTheApplicationMatchNothing) {
  TempFile file("import-unnamed.xml", SampleFile());
  ModelProject m;
  m.AddCalendar(-1, nullptr);
  m.AddResource(-2, nullptr);
  TXmlImport importer;
  std::vector<int32_t> statuses;
  importer.Progress = [&](TXmlWrapper&, const Ref<IBaseInterface>&, ImportStatus status, bool&) {
    statuses.push_back(status.Value);
  };
  Import(importer, file, m.Project);
  // The unnamed one added above plus two from the file, for calendars and resources alike. The
  // placeholder adds no resource.
  EXPECT_EQ(m.App->get_Calendars()->Count(), 3);
  EXPECT_EQ(m.App->get_Resources()->Count(), 3);
  // An unnamed calendar or resource of the file matches no unnamed one of the application
  // either: the placeholder resource aside, everything is new.
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 1), 0);
}

TEST(TXmlImport, WhatTheFileDoesNotSayLeavesTheProjectAlone) {
  // A start date without a finish date, to show that a window is not changed by halves.
  TempFile file("import-bare.xml", ProjectXml("<StartDate>2026-03-02T08:00:00</StartDate>"));
  ModelProject m(u"Kept");
  const Ref<ICalendar> calendar = m.AddCalendar(-1, u"Mine");
  m.Project->set_Calendar(calendar);
  const TimeInterval window =
      TimeInterval::Create(CDateTime::Create(2026, 1, 5, 8, 0, 0, 0), CDateTime::Create(2026, 2, 5, 8, 0, 0, 0));
  // Calendar and window are set before the import to values the file does not hold, so that a
  // change to either would be seen.
  m.Project->set_Window(window);
  TXmlImport importer;
  Import(importer, file, m.Project);
  // Without FinishDate the window stays; without CalendarUID the calendar; without Name the
  // description becomes null, as the file has none.
  EXPECT_EQ(m.Project->get_Window().Start().Ticks(), window.Start().Ticks());
  EXPECT_EQ(m.Project->get_Calendar().get(), calendar.get());
  // Null and not merely empty: a project whose file has no Name element is told apart from one
  // whose name is blank.
  EXPECT_TRUE(m.Project->get_Description().IsNull());
  EXPECT_EQ(m.Project->get_Tasks()->Count(), 0);
}

// All three are turned down by LoadFrom, before any project is involved. The last has the right
// element name and still fails, so the namespace decides, not the name alone.
TEST(TXmlImport, FilesThatAreNoProjectAreRefusedNamingTheFile) {
  const struct {
    const char* name;
    std::string bytes;
    const char* expected;
  } cases[] = {
      {"import-malformed.xml", "<Project xmlns=\"http://schemas.microsoft.com/project\"><Name>x</Project>",
       "as an XML document"},
      {"import-planner.xml", "<?xml version=\"1.0\"?><project name=\"p\"/>",
       "holds no Microsoft Project XML document: its root element is 'project'"},
      {"import-nonamespace.xml", "<Project><Name>x</Name></Project>",
       "holds no Microsoft Project XML document: its root element is 'Project'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile file(c.name, c.bytes);
    TXmlImport importer;
    // The message is searched for its parts instead of compared whole, since for a malformed file
    // it may also carry the parser's own words.
    try {
      importer.LoadFrom(PathOf(file));
      // Recorded without leaving the loop, so that the remaining files are still tried.
      ADD_FAILURE() << "nothing was raised";
    } catch (const ImportException& e) {
      const std::string message = e.GetMessage().ToUtf8();
      EXPECT_NE(message.find(file.Path()), std::string::npos) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
  TXmlImport importer;
  EXPECT_THROW(importer.LoadFrom(u"/nonexistent/plan.xml"), ImportException);
  ModelProject m;
  // The failed load before this leaves the importer with no document, so SaveTo refuses as if
  // LoadFrom had never been called. This is a plain CException, as it concerns the order of calls
  // and not a file.
  ExpectThrow<CException>([&] { importer.SaveTo(m.DataModel()); }, u"Document not loaded.");
}

// Calendars and resources go into the application, so a project without one cannot take an import.
// The check comes before the first change: the name is still "Mine", not the "Bridge" of the file.
TEST(TXmlImport, AProjectOutsideAnApplicationIsRefusedUntouched) {
  TempFile file("import-noapp.xml", SampleFile());
  // Made straight from the factory, because a ModelProject would come with an application.
  Ref<IProject> project = Factory::Instance()->CreateProject(CObject(int64_t{-1}));
  project->set_Description(u"Mine");
  TXmlImport importer;
  importer.LoadFrom(PathOf(file));
  ExpectThrow<ImportException>([&] { importer.SaveTo(Query<IProjectDataModel>(project)); },
                               u"Application not set in project");
  EXPECT_EQ(project->get_Description().ToUtf8(), "Mine");
  EXPECT_EQ(project->get_Tasks()->Count(), 0);
}

// Export and import must agree on units, codes and order, which neither can show alone.
TEST(TXmlImport, AnExportedProjectComesBackWithOutlineOrderLinksAndUnits) {
  ModelProject source(u"Round trip");
  // Crane has a calendar and Welder has none, so both kinds of resource make the trip.
  const Ref<ICalendar> standard = source.AddCalendar(-1, u"Standard");
  const Ref<IResource> crane = source.AddResource(-2, u"Crane", standard);
  const Ref<IResource> welder = source.AddResource(-3, u"Welder");
  // The second argument is the parent. A2 is both a child and a summary, and B follows at the top,
  // so the outline must climb back two levels at once after A21.
  Ref<ITask> a = source.AddTask(u"A"), a1 = source.AddTask(u"A1", a), a2 = source.AddTask(u"A2", a);
  Ref<ITask> a21 = source.AddTask(u"A21", a2), b = source.AddTask(u"B"), b1 = source.AddTask(u"B1", b);
  Ref<ITask> b2 = source.AddTask(u"B2", b), b3 = source.AddTask(u"B3", b), c = source.AddTask(u"C");
  // The five links cover all four relations, with lags that are positive, negative, zero and a
  // full day long. All are whole minutes, since Links drops any smaller part.
  source.Link(a1, a21, Relation_FinishStart, CTimeSpan(90 * Minute));
  source.Link(a21, b1, Relation_StartStart, CTimeSpan(-2 * Hour));
  source.Link(b1, b2, Relation_FinishFinish, CTimeSpan());
  source.Link(b2, b3, Relation_StartFinish, CTimeSpan(24 * Hour));
  source.Link(b3, c, Relation_FinishStart, CTimeSpan(30 * Minute));
  // Fractional units below and above one, and two resources on one task, so that neither rounding
  // nor merging would go unseen.
  source.Require(a1, crane, 0.25);
  source.Require(b2, crane, 1);
  source.Require(b2, welder, 1.5);
  TXmlExport exporter;
  exporter.LoadFrom(source.DataModel());
  // The file gets its content from the exporter, which loads from a model and saves to a path, the
  // reverse of the importer.
  TempFile file("import-roundtrip.xml");
  exporter.SaveTo(PathOf(file));

  ModelProject target(u"Target");
  TXmlImport importer;
  Import(importer, file, target.Project);
  // Compared with the source and then with a written-out list, because two outlines that were both
  // empty or both wrong would still equal each other.
  EXPECT_EQ(Outline(target.Project), Outline(source.Project));
  EXPECT_EQ(Outline(target.Project), (std::vector<std::string>{"A:0", "A1:1", "A2:1", "A21:2", "B:0", "B1:1", "B2:1",
                                                                "B3:1", "C:0"}));
  // The links are sorted on both sides, since the file groups them under their successors and the
  // source lists them as they were added.
  std::vector<std::string> expectedLinks = Links(source.Project), links = Links(target.Project);
  std::sort(expectedLinks.begin(), expectedLinks.end());
  std::sort(links.begin(), links.end());
  EXPECT_EQ(links, expectedLinks);
  EXPECT_EQ(Requirements(target.Project), Requirements(source.Project));
  EXPECT_EQ(Requirements(target.Project),
            (std::vector<std::string>{"A1/Crane/0.25", "B2/Crane/1", "B2/Welder/1.5"}));
  // No message may be left: every task exported was imported, so no link had to be passed over.
  EXPECT_TRUE(importer.Messages().empty());
}

}  // namespace
}  // namespace zelqo

/*
 * Each test builds a small model project, exports it to a document in memory and compares element
 * names and texts with exact lists. Exact lists also catch elements that should have been left
 * out, such as unused calendars or unset dates. The cases cover dates, links, task fields,
 * gathering of used objects, UID numbering and the progress handler, with a last one that goes
 * through a file on disk. Model objects here mostly have negative IDs, so the expected UIDs are
 * those given at the end of the export.
 */
#include "projectmodel/mspdi/TXmlExport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/system/CException.h"
#include "projectmodel/testing/ExpectThrow.h"
#include "projectmodel/testing/ModelProject.h"
#include "projectmodel/testing/StubModelObjects.h"
#include "projectmodel/testing/TempFile.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;
using testing::ModelProject;
using testing::TempFile;

constexpr int64_t Hour = CTimeSpan::TicksPerHour;

// The local names of an element's child elements, in order.
std::vector<std::string> ChildNames(pugi::xml_node parent) {
  // Text and other non-element nodes are skipped, and local names are compared so that a namespace
  // prefix makes no difference.
  std::vector<std::string> names;
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) names.emplace_back(MspdiDocument::LocalName(c));
  return names;
}

std::string Text(pugi::xml_node context, std::u16string_view path) {
  return TXmlWrapper::SafeString(context, path, false).ToUtf8();
}

// The Text of one field of every element a container holds.
std::vector<std::string> Fields(const TXmlWrapper& w, MspdiContainer container, std::u16string_view field) {
  // The result has one entry per element, in document order, so a comparison checks count, order
  // and values at once.
  std::vector<std::string> texts;
  MspdiNodeList list(w.Document(), container);
  for (int32_t i = 0; i < list.Count(); ++i) texts.push_back(Text(list.Item(i), field));
  return texts;
}

TEST(TXmlExport, AnEmptyProjectWritesOnlyItsNameAndWindow) {
  ModelProject m(u"Empty");
  const CDateTime start = CDateTime::Create(2026, 3, 2, 8, 0, 0, 0), finish = CDateTime::Create(2026, 3, 20, 17, 0, 0, 0);
  m.Project->set_Window(TimeInterval::Create(start, finish));
  m.AddCalendar(-1, u"Unused");  // the application's, but the project does not use it
  TXmlExport exporter;
  exporter.LoadFrom(m.DataModel());

  const pugi::xml_node root = exporter.Document()->Root();
  // The exact list shows that no container was created: a container appears with its first
  // element, and the unused calendar is not collected.
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"Name", "StartDate", "FinishDate"}));
  EXPECT_EQ(Text(root, u"ns:Name"), "Empty");
  EXPECT_EQ(Text(root, u"ns:StartDate"), "2026-03-02T08:00:00");
  EXPECT_EQ(Text(root, u"ns:FinishDate"), "2026-03-20T17:00:00");
}

TEST(TXmlExport, AProjectWithoutStartOrFinishLeavesTheDateOut) {
  ModelProject m(u"Open");
  m.Project->set_Window(TimeInterval::Create(CDateTime::MinValue(), CDateTime::Create(2026, 3, 20, 17, 0, 0, 0)));
  TXmlExport exporter;
  exporter.LoadFrom(m.DataModel());
  EXPECT_EQ(ChildNames(exporter.Document()->Root()), (std::vector<std::string>{"Name", "FinishDate"}));
  // The same exporter loads again, so this also shows that the FinishDate of the first document
  // does not carry over.
  m.Project->set_Window(TimeInterval::Empty());
  exporter.LoadFrom(m.DataModel());
  EXPECT_EQ(ChildNames(exporter.Document()->Root()), (std::vector<std::string>{"Name"}));
}

TEST(TXmlExport, SavingBeforeADocumentIsBuiltIsRefused) {
  TXmlExport exporter;
  TempFile file("export-unbuilt.xml");
  ExpectThrow<CException>([&] { exporter.SaveTo(CString(file.Path().c_str())); }, u"Document not loaded.");
  // Reading a property needs a document as much as saving does, so a new exporter refuses both in
  // the same way.
  ExpectThrow<CException>([&] { exporter.get_ProjectName(); }, u"Document not loaded.");
}

TEST(TXmlExport, LinksCarryTheirTypeCodeAndLagInTenthsOfAMinute) {
  ModelProject m;
  Ref<ITask> a = m.AddTask(u"A"), b = m.AddTask(u"B"), c = m.AddTask(u"C");
  // One hour is 60 minutes, or 600 tenths of a minute; the two negative hours of the next link
  // become -1200.
  m.Link(a, b, Relation_FinishStart, CTimeSpan(Hour));
  m.Link(a, c, Relation_StartStart, CTimeSpan(-2 * Hour));
  m.Link(b, c, Relation_FinishFinish, CTimeSpan());
  TXmlExport exporter;
  exporter.LoadFrom(m.DataModel());

  MspdiNodeList tasks(exporter.Document(), MspdiContainer::Tasks);
  const pugi::xml_node second = tasks.Item(1);
  const pugi::xml_node link = MspdiDocument::Child(second, u"PredecessorLink");
  EXPECT_EQ(ChildNames(link),
            (std::vector<std::string>{"PredecessorUID", "Type", "CrossProject", "LinkLag", "LagFormat"}));
  // Compared with the UID in A's element rather than a fixed number, since UIDs are assigned at
  // the end of the export.
  EXPECT_EQ(Text(link, u"ns:PredecessorUID"), Text(tasks.Item(0), u"ns:UID"));
  EXPECT_EQ(Text(link, u"ns:Type"), "1");
  EXPECT_EQ(Text(link, u"ns:LinkLag"), "600");
  EXPECT_EQ(Text(link, u"ns:CrossProject"), "0");
  EXPECT_EQ(Text(link, u"ns:LagFormat"), "0");

  const pugi::xml_node third = tasks.Item(2);
  std::vector<std::string> types, lags;
  // A task has one PredecessorLink element per predecessor, placed among its other fields, so the
  // loop visits all children and picks out the links.
  for (pugi::xml_node l = third.first_child(); l; l = l.next_sibling()) {
    if (!MspdiDocument::IsProjectElement(l, "PredecessorLink")) continue;
    types.push_back(Text(l, u"ns:Type"));
    lags.push_back(Text(l, u"ns:LinkLag"));
  }
  // Predecessors come in the order of the project's sorted dependency list: by predecessor
  // ID, so B (-2) before A (-1).
  EXPECT_EQ(types, (std::vector<std::string>{"0", "3"}));
  // The first entry is B's finish-to-finish link, type 0 with no lag; the second is A's
  // start-to-start link, type 3 with minus two hours.
  EXPECT_EQ(lags, (std::vector<std::string>{"0", "-1200"}));
}

TEST(TXmlExport, TasksKeepTheTableOrderWithOutlineLevelsAndTheirFields) {
  ModelProject m;
  Ref<ITask> a = m.AddTask(u"A");
  // The second argument is the parent task. A1 lies under A and A1x under A1, which gives levels
  // 1, 2 and 3; A2 goes back to 2 and B to 1.
  Ref<ITask> a1 = m.AddTask(u"A1", a);
  m.AddTask(u"A1x", a1);
  m.AddTask(u"A2", a);
  Ref<ITask> b = m.AddTask(u"B");
  b->set_Start(CDateTime::Create(2026, 3, 2, 8, 0, 0, 0));
  b->set_Stop(CDateTime::Create(2026, 3, 3, 12, 0, 0, 0));
  // Start and finish lie 28 hours apart, but the duration is set to 12. The expected PT12H0M0S
  // shows that the duration is taken from the task and not computed from its dates.
  b->set_Duration(CTimeSpan(12 * Hour));
  b->set_Progress(40);
  b->set_Priority(700);
  TXmlExport exporter;
  exporter.LoadFrom(m.DataModel());

  EXPECT_EQ(Fields(exporter, MspdiContainer::Tasks, u"ns:Name"),
            (std::vector<std::string>{"A", "A1", "A1x", "A2", "B"}));
  EXPECT_EQ(Fields(exporter, MspdiContainer::Tasks, u"ns:OutlineLevel"),
            (std::vector<std::string>{"1", "2", "3", "2", "1"}));
  // Index 4 is B, the fifth task in table order and the one with the dates and values set above.
  const pugi::xml_node task = MspdiNodeList(exporter.Document(), MspdiContainer::Tasks).Item(4);
  // The list fixes the order of the fields as well as their presence, so a field written earlier
  // or later fails here.
  EXPECT_EQ(ChildNames(task), (std::vector<std::string>{"UID", "Name", "OutlineLevel", "Start", "Finish",
                                                         "PercentComplete", "Duration", "DurationFormat", "Priority",
                                                         "FixedCostAccrual"}));
  EXPECT_EQ(Text(task, u"ns:Start"), "2026-03-02T08:00:00");
  EXPECT_EQ(Text(task, u"ns:Finish"), "2026-03-03T12:00:00");
  EXPECT_EQ(Text(task, u"ns:Duration"), "PT12H0M0S");
  EXPECT_EQ(Text(task, u"ns:PercentComplete"), "40");
  EXPECT_EQ(Text(task, u"ns:Priority"), "700");
}

TEST(TXmlExport, UsedCalendarsAndResourcesAreWrittenOnceParentsFirst) {
  ModelProject m;
  Ref<ICalendar> base = m.AddCalendar(-1, u"Base");
  Ref<ICalendar> shift = m.AddCalendar(-2, u"Shift", base);
  Ref<ICalendar> night = m.AddCalendar(-3, u"Night", shift);
  m.AddCalendar(-4, u"Unused");
  // The project's calendar is collected first and brings in Base before Shift. Night comes later
  // through Crane, and its walk up the parents ends at Shift, which is already collected.
  m.Project->set_Calendar(shift);
  Ref<IResource> crane = m.AddResource(-10, u"Crane", night);
  Ref<IResource> welder = m.AddResource(-11, u"Welder", base);
  m.AddResource(-12, u"Idle");
  Ref<ITask> a = m.AddTask(u"A"), b = m.AddTask(u"B");
  m.Require(a, crane, 1);
  // Crane is required by two tasks: it must appear once among the resources but in two
  // assignments.
  m.Require(b, crane, 0.5);
  m.Require(b, welder, 2);
  m.Require(b, nullptr, 1);
  TXmlExport exporter;
  exporter.LoadFrom(m.DataModel());

  const pugi::xml_node root = exporter.Document()->Root();
  // No window: no dates.
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"Name", "Calendars", "Resources", "Tasks", "Assignments"}));
  EXPECT_EQ(Fields(exporter, MspdiContainer::Calendars, u"ns:Name"),
            (std::vector<std::string>{"Base", "Shift", "Night"}));
  // Calendars carry no working times; a calendar without a parent has no BaseCalendarUID.
  MspdiNodeList calendars(exporter.Document(), MspdiContainer::Calendars);
  // Base has no parent, so its element ends after the Name, while Night below has a reference to
  // Shift.
  EXPECT_EQ(ChildNames(calendars.Item(0)), (std::vector<std::string>{"UID", "Name"}));
  EXPECT_EQ(ChildNames(calendars.Item(2)), (std::vector<std::string>{"UID", "Name", "BaseCalendarUID"}));
  // Model IDs below 1 are no UIDs a reader keeps: each container numbers them 1, 2, … in the
  // order written, and every reference follows.
  EXPECT_EQ(Fields(exporter, MspdiContainer::Calendars, u"ns:UID"), (std::vector<std::string>{"1", "2", "3"}));
  // Night's parent is Shift, with model ID -2. Shift is the second calendar written and gets UID
  // 2, and the reference changes with it.
  EXPECT_EQ(Text(calendars.Item(2), u"ns:BaseCalendarUID"), "2");

  // Crane is first because task A needs it; Idle has no requirement and is left out.
  EXPECT_EQ(Fields(exporter, MspdiContainer::Resources, u"ns:Name"), (std::vector<std::string>{"Crane", "Welder"}));
  // Crane works to Night, the third calendar written, and Welder to Base, the first.
  EXPECT_EQ(Fields(exporter, MspdiContainer::Resources, u"ns:CalendarUID"), (std::vector<std::string>{"3", "1"}));
  // A requirement without a resource writes no assignment.
  // A task's requirements come in the order of the project's sorted list: by ID.
  EXPECT_EQ(Fields(exporter, MspdiContainer::Assignments, u"ns:ResourceUID"),
            (std::vector<std::string>{"1", "2", "1"}));
  // One assignment belongs to A and two to B. B's requirement without a resource would have made a
  // fourth entry.
  EXPECT_EQ(Fields(exporter, MspdiContainer::Assignments, u"ns:TaskUID"), (std::vector<std::string>{"1", "2", "2"}));
  // The 2 is Welder's and the 0.5 is Crane's: B's later requirement for Welder sorts before its
  // earlier one for Crane.
  EXPECT_EQ(Fields(exporter, MspdiContainer::Assignments, u"ns:Units"), (std::vector<std::string>{"1", "2", "0.5"}));
}

// Positive IDs stay; a repeated one, and every ID below 1, gets the next free UID.
TEST(TXmlExport, UIDsArePositiveAndUniquePerContainer) {
  ModelProject m;
  Ref<ITask> a = m.AddTask(u"A"), b = m.AddTask(u"B"), c = m.AddTask(u"C");
  a->set_ID(CObject(int64_t{7}));
  b->set_ID(CObject(int64_t{-65535}));
  c->set_ID(CObject(int64_t{7}));
  m.Link(a, b, Relation_FinishStart, CTimeSpan());
  TXmlExport exporter;
  exporter.LoadFrom(m.DataModel());
  // A keeps its 7. B's -65535 is below 1 and becomes 8, the next free number; C repeats the 7 and
  // becomes 9.
  EXPECT_EQ(Fields(exporter, MspdiContainer::Tasks, u"ns:UID"), (std::vector<std::string>{"7", "8", "9"}));
  // B's link names A, the first of the two tasks that had ID 7, and still does so after C is
  // renumbered.
  EXPECT_EQ(Text(MspdiNodeList(exporter.Document(), MspdiContainer::Tasks).Item(1), u"ns:PredecessorLink/ns:PredecessorUID"),
            "7");
}

TEST(TXmlExport, ACycleOfCalendarParentsIsWrittenOnceEach) {
  ModelProject m;
  // The model refuses a cycle; a calendar from elsewhere may bring one.
  Ref<ICalendar> day = m.AddCalendar(-2, u"Day");
  Ref<ICalendar> night = MakeRef<testing::UncheckedCalendar>(-3, u"Night");
  m.App->get_Calendars()->Add(CObject(night));
  // The order matters: Night has no parent yet, so Day's checked setter sees no cycle. Night's
  // unchecked setter then closes it.
  day->set_Parent(night);
  night->set_Parent(day);
  m.Project->set_Calendar(day);
  TXmlExport exporter;
  exporter.LoadFrom(m.DataModel());
  // The walk starts at Day, goes on to Night and stops on meeting Day again. Read backwards, that
  // gives Night and then Day.
  EXPECT_EQ(Fields(exporter, MspdiContainer::Calendars, u"ns:Name"), (std::vector<std::string>{"Night", "Day"}));
  night->set_Parent(nullptr);  // parents are counted references: the cycle would keep both alive
}

TEST(TXmlExport, TheProgressHandlerSeesEveryWrittenObjectWithItsElement) {
  ModelProject m;
  Ref<ICalendar> base = m.AddCalendar(-1, u"Base");
  Ref<IResource> crane = m.AddResource(-10, u"Crane", base);
  Ref<ITask> a = m.AddTask(u"A"), b = m.AddTask(u"B");
  m.Link(a, b, Relation_FinishStart, CTimeSpan());
  m.Require(b, crane, 1);
  TXmlExport exporter;
  std::vector<std::string> seen;
  exporter.Progress = [&](TXmlWrapper& sender, const Ref<IBaseInterface>& source, pugi::xml_node element, bool& cont) {
    // The handler gets the exporter itself, so it can reach the document and properties through
    // its first argument.
    EXPECT_EQ(&sender, &exporter);
    EXPECT_TRUE(cont);
    cont = false;  // not consulted: the export goes on
    seen.push_back(std::string(MspdiDocument::LocalName(element)) + ":" + source->ToString().ToUtf8());
    // The handler is called for the project, calendars and resources too, so the query limits the
    // note to tasks.
    if (Query<ITask>(source)) TXmlWrapper::SafeSetString(element, u"Notes", u"note");
  };
  exporter.LoadFrom(m.DataModel());

  // The project is reported first, then calendars, resources and tasks in the order they are
  // written.
  EXPECT_EQ(seen, (std::vector<std::string>{"Project:Project", "Calendar:Base", "Resource:Crane", "Task:A", "Task:B"}));
  // What the handler adds to a task follows the task's links.
  const pugi::xml_node task = MspdiNodeList(exporter.Document(), MspdiContainer::Tasks).Item(1);
  EXPECT_EQ(ChildNames(task).back(), "Notes");
  // B has a predecessor, so its link must already be there when the handler adds Notes; if the
  // handler ran before the links were written, these two would be swapped.
  EXPECT_EQ(ChildNames(task)[ChildNames(task).size() - 2], "PredecessorLink");
}

TEST(TXmlExport, ASecondLoadBuildsANewDocument) {
  ModelProject m;
  m.AddTask(u"A");
  TXmlExport exporter;
  exporter.LoadFrom(m.DataModel());
  // Holding the first document keeps it alive, so the second cannot be given the same address and
  // the comparison below is meaningful.
  const std::shared_ptr<MspdiDocument> first = exporter.Document();
  m.AddTask(u"B");
  exporter.LoadFrom(m.DataModel());
  EXPECT_NE(exporter.Document(), first);
  // A appears once: the second export starts from an empty document instead of adding to the
  // first.
  EXPECT_EQ(Fields(exporter, MspdiContainer::Tasks, u"ns:Name"), (std::vector<std::string>{"A", "B"}));
}

TEST(TXmlExport, SaveWritesAnIndentedFileThatReadsBack) {
  ModelProject m(u"Saved");
  m.AddTask(u"A");
  TXmlExport exporter;
  exporter.LoadFrom(m.DataModel());
  // The file starts with other content, so the checks below also show that saving replaces it
  // rather than appending.
  TempFile file("export-saved.xml", "stale content to replace");
  exporter.SaveTo(CString(file.Path().c_str()));

  std::ifstream in(file.Path());
  std::stringstream text;
  text << in.rdbuf();
  // A match at position 0 means the XML declaration opens the file, with nothing of the old
  // content before it.
  EXPECT_EQ(text.str().rfind("<?xml", 0), 0u);
  // The line break and two spaces before Name show one level of indentation under the root.
  EXPECT_NE(text.str().find("\n  <Name>Saved</Name>"), std::string::npos);
  // Reading through the document class checks that namespace and structure survive the file, which
  // the text searches alone do not show.
  auto reread = MspdiDocument::LoadFile(file.Path());
  EXPECT_EQ(Text(reread->Document(), u"/ns:Project/ns:Tasks/ns:Task/ns:Name"), "A");
}

}  // namespace
}  // namespace zelqo

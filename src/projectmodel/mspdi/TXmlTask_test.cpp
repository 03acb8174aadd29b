/*
 * Checks tasks read from and written to an MSPDI document, together with their links and
 * assignments. Most tests build a small file in memory, open a task list over it and compare what
 * the task adapter answers with known values or with an exact error message. Some use an adapter
 * that keeps its fields after the first read and hold it against one that looks them up each time,
 * since the two must not differ. The Add tests copy tasks from one document into an empty one and
 * read the result back.
 */
#include "projectmodel/mspdi/TXmlTask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/system/CException.h"
#include "framework/system/Exception.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/mspdi/ImportException.h"
#include "projectmodel/mspdi/TXmlTaskList.h"
#include "projectmodel/mspdi/TXmlTaskLists.h"
#include "projectmodel/mspdi/TXmlWrapper.h"
#include "projectmodel/testing/ExpectThrow.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;

// body becomes the content of a root with the format's default namespace, so unprefixed elements
// belong to the format.
std::shared_ptr<MspdiDocument> Doc(std::u16string_view body) {
  return MspdiDocument::LoadXml(u"<Project xmlns=\"http://schemas.microsoft.com/project\">" + std::u16string(body) +
                                u"</Project>");
}

// The first task of the file as an adapter that keeps its fields after the first read.
Ref<ITask> KeptFirstTask(const std::shared_ptr<MspdiDocument>& doc, std::vector<pugi::xml_node>* links = nullptr) {
  // links may be null; otherwise the adapter fills the vector at its first field read, so the
  // vector has to outlive the adapter.
  return MakeRef<TXmlTask>(doc, MspdiNodeList(doc, MspdiContainer::Tasks).Item(0), TXmlTask::FieldLookUp::OnceKept,
                           links);
}

// TaskXml(7, 1) gives a task with UID 7, Name T7 and OutlineLevel 1. The elements in more follow
// those three, so a repeated UID, Name or OutlineLevel there would come second.
std::u16string TaskXml(int uid, int level, std::u16string_view more = {}) {
  const std::u16string u = Utf8ToUtf16(std::to_string(uid));
  return u"<Task><UID>" + u + u"</UID><Name>T" + u + u"</Name><OutlineLevel>" + Utf8ToUtf16(std::to_string(level)) +
         u"</OutlineLevel>" + std::u16string(more) + u"</Task>";
}

TEST(TXmlTask, ParentIsTheNearestEarlierTaskOneLevelUp) {
  // Levels 1, 2, 1, 3: the level-3 task belongs under the level-2 task of the first branch.
  auto doc = Doc(u"<Tasks>" + TaskXml(1, 1) + TaskXml(2, 2) + TaskXml(3, 1) + TaskXml(4, 3) + TaskXml(5, 2) +
                 TaskXml(6, 3) + u"</Tasks>");
  // Traced by index: task 4 (index 3, level 3) passes over task 3, which has level 1, and stops at
  // task 2. Task 5 (level 2) passes over task 4 and stops at task 3. Task 6 (level 3) finds task 5
  // directly before it. Tasks 1 and 3 are at level 1 and have no parent.
  auto tasks = MakeRef<TXmlTaskList>(doc);
  const struct {
    int index;
    int parentUID;  // 0: none
  } cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 2}, {4, 3}, {5, 5}};
  for (const auto& c : cases) {
    Ref<ITask> parent = tasks->get_Item_task(c.index)->GetParent();
    // A task at the top level answers null and raises nothing; the error is kept for deeper tasks
    // whose parent cannot be found.
    if (c.parentUID == 0) {
      EXPECT_FALSE(parent) << c.index;
    } else {
      ASSERT_TRUE(parent) << c.index;
      EXPECT_EQ(parent->get_ID().ToInteger(), c.parentUID) << c.index;
    }
  }
}

TEST(TXmlTask, TaskWithoutAParentOneLevelUpIsAnError) {
  // The only task sits at level 2 with nothing before it. The message names the task by its Name,
  // T1, not by its UID.
  auto doc = Doc(u"<Tasks>" + TaskXml(1, 2) + u"</Tasks>");
  ExpectThrow<ImportException>([&] { MakeRef<TXmlTaskList>(doc)->get_Item_task(0)->GetParent(); },
                               u"Failed to locate parent for Task 'T1'.");
}

TEST(TXmlTask, ReadsItsFields) {
  // The first task has every field read below. The second has an empty Start and neither Duration
  // nor Priority, which shows which fields may be left out.
  auto doc = Doc(u"<Tasks>" +
                 TaskXml(7, 1,
                         u"<Start>2010-03-01T08:00:00</Start><Finish>2010-03-02T17:00:00</Finish>"
                         u"<PercentComplete>40</PercentComplete><Duration>PT16H0M0S</Duration>"
                         u"<Priority>500</Priority>") +
                 TaskXml(8, 1, u"<Start></Start><Finish>2010-03-02T17:00:00</Finish>") + u"</Tasks>");
  auto tasks = MakeRef<TXmlTaskList>(doc);
  Ref<ITask> t = tasks->get_Item_task(0);
  EXPECT_EQ(t->get_ID().ToInteger(), 7);
  // ToString answers the task's Name.
  EXPECT_EQ(t->ToString().ToNativeString(), u"T7");
  EXPECT_EQ(t->get_Start().Ticks(), CDateTime::Create(2010, 3, 1, 8, 0, 0, 0).Ticks());
  EXPECT_EQ(t->get_Stop().Ticks(), CDateTime::Create(2010, 3, 2, 17, 0, 0, 0).Ticks());
  EXPECT_EQ(t->get_Progress(), 40);
  // PT16H0M0S is sixteen hours of work, independent of the distance between Start and Finish.
  EXPECT_EQ(t->get_Duration().Ticks(), 16 * CTimeSpan::TicksPerHour);
  EXPECT_EQ(t->get_Priority(), 500);
  // The adapter answers -1 here, so the value must not be used as a number of children.
  EXPECT_EQ(t->ChildCount(), -1);
  // Equals is false even for the very same task, so adapters have to be compared by ID or by
  // element.
  EXPECT_FALSE(t->Equals(CObject(t)));
  EXPECT_THROW(t->get_Status(), NotImplementedException);

  Ref<ITask> empty = tasks->get_Item_task(1);
  // An empty Start and an absent Duration both read as zero ticks.
  EXPECT_EQ(empty->get_Start().Ticks(), 0);
  EXPECT_EQ(empty->get_Duration().Ticks(), 0);
  // Priority has no such fallback: without the element the read raises.
  ExpectThrow<ImportException>([&] { empty->get_Priority(); }, u"Failed to locate node 'ns:Priority' in document.");
}

// Each field as the adapter reads it, or the message of what reading it raised.
std::vector<std::string> FieldsAsRead(const Ref<ITask>& t) {
  // Each field is read under its own try, so one that raises leaves its message in the result and
  // the others are still read. Both returns must give the same type, a std::string, for the
  // lambda's result type to be deduced.
  const auto read = [](auto&& field) {
    try {
      return field();
    } catch (const Exception& e) {
      return "raised: " + e.GetMessage().ToUtf8();
    }
  };
  // A null text is shown as a word of its own, so that a missing Name and an empty one do not look
  // alike in the comparison.
  const auto text = [](const CString& s) { return s.IsNull() ? std::string("null") : s.ToUtf8(); };
  // Entries of a braced list are evaluated from left to right, so the UID is the first field asked
  // for. With a keeping adapter that read is the one that collects the fields.
  return {read([&] { return std::to_string(t->get_ID().ToInteger()); }),
          read([&] { return text(t->get_Description()); }),
          read([&] { return std::to_string(Query<IXmlTask>(t)->get_OutlineLevel()); }),
          read([&] { return std::to_string(t->get_Start().Ticks()); }),
          read([&] { return std::to_string(t->get_Stop().Ticks()); }),
          read([&] { return std::to_string(t->get_Progress()); }),
          read([&] { return std::to_string(t->get_Duration().Ticks()); }),
          read([&] { return std::to_string(t->get_Priority()); })};
}

TEST(TXmlTask, AnAdapterThatKeepsItsFieldsReadsAsOneThatLooksThemUpAtEveryRead) {
  // In the third file the plain UID is in no namespace, since only the prefix p is declared; q:UID
  // is in a foreign one and p:UIDs is a longer name. That leaves p:UID with 4 as the one real UID.
  // Its Priority is no number, so both adapters must raise the same message there.
  const char16_t* files[] = {
      u"<Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks><Task><UID>7</UID><Name>A</Name>"
      u"<OutlineLevel>1</OutlineLevel><Start>2010-03-01T08:00:00</Start><Finish>2010-03-02T17:00:00</Finish>"
      u"<PercentComplete>40</PercentComplete><Duration>PT16H0M0S</Duration><Priority>500</Priority></Task></Tasks>"
      u"</Project>",
      // Fields missing or empty, a milestone, a field twice (the first counts).
      u"<Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks><Task><UID>8</UID><UID>9</UID><Name/>"
      u"<Start></Start><Milestone>1</Milestone><Duration></Duration></Task></Tasks></Project>",
      // Names in other namespaces and with prefixes, names that start as a field's does.
      u"<p:Project xmlns:p=\"http://schemas.microsoft.com/project\"><p:Tasks><p:Task><UID>1</UID>"
      u"<q:UID xmlns:q=\"urn:other\">2</q:UID><p:UIDs>3</p:UIDs><p:UID>4</p:UID><p:Names>x</p:Names>"
      u"<p:Priority>bad</p:Priority><p:Finish>2010-03-02T17:00:00</p:Finish><p:OutlineLevel>2</p:OutlineLevel>"
      u"</p:Task></p:Tasks></p:Project>",
  };
  for (const char16_t* file : files) {
    // Adds the file's text to a failure message, since the comparison alone would not tell which
    // file was being read.
    SCOPED_TRACE(Utf16ToUtf8(std::u16string_view(file)));
    auto doc = MspdiDocument::LoadXml(file);
    auto tasks = MakeRef<TXmlTaskList>(doc);
    // Both adapters read the same element of the same document. They are compared with each other
    // and not with fixed values, so a file can be added to the table without working out its
    // results.
    EXPECT_EQ(FieldsAsRead(KeptFirstTask(doc)), FieldsAsRead(tasks->get_Item_task(0)));
  }
}

// The links gathered with the fields are the task's PredecessorLink elements in the
// namespace, in document order, gathered once whatever is read or written afterwards.
TEST(TXmlTask, AnAdapterThatKeepsItsFieldsGathersItsLinksInTheSamePass) {
  // The second link is in a foreign namespace and must be left out. The Priority between the links
  // checks that a field in the middle neither ends nor disturbs the gathering.
  const std::u16string links =
      u"<PredecessorLink><PredecessorUID>1</PredecessorUID></PredecessorLink>"
      u"<q:PredecessorLink xmlns:q=\"urn:other\"><PredecessorUID>2</PredecessorUID></q:PredecessorLink>"
      u"<Priority>500</Priority><PredecessorLink><PredecessorUID>3</PredecessorUID></PredecessorLink>";
  auto doc = Doc(u"<Tasks>" + TaskXml(7, 1, links) + u"</Tasks>");
  // Declared before the adapter that fills it through a pointer, so it is destroyed after the
  // adapter.
  std::vector<pugi::xml_node> gathered;
  Ref<ITask> kept = KeptFirstTask(doc, &gathered);
  EXPECT_TRUE(gathered.empty());  // nothing before the first read
  // Asking for one field is enough to collect all the fields and the links.
  EXPECT_EQ(kept->get_Priority(), 500);
  std::vector<pugi::xml_node> expected;
  // The expected links come from a separate search over the task's element. Comparing pugi nodes
  // compares which elements they refer to, not their text, so the gathered ones must be the very
  // same elements in the same order.
  MspdiDocument::AppendChildren(Query<IXmlTask>(kept)->get_Node(), MspdiName(u"PredecessorLink"), expected);
  EXPECT_EQ(expected.size(), 2u);
  EXPECT_EQ(gathered, expected);
  kept->set_Priority(300);  // the next read looks its fields up again
  EXPECT_EQ(kept->get_Priority(), 300);
  // Had the read after the write gathered again on top of the first result, the vector would now
  // hold four nodes instead of two.
  EXPECT_EQ(gathered, expected);
}

TEST(TXmlTask, AnAdapterThatKeepsItsFieldsSeesItsOwnWrites) {
  // The file has no Start, so the write below has to create that element, while Priority already
  // exists and only changes its text.
  auto doc = Doc(u"<Tasks>" + TaskXml(7, 1, u"<Priority>500</Priority>") + u"</Tasks>");
  Ref<ITask> kept = KeptFirstTask(doc);
  // This read makes the adapter keep its fields; the writes that follow would go unnoticed if the
  // kept ones were not dropped or updated.
  EXPECT_EQ(kept->get_Description().ToUtf8(), "T7");
  kept->set_Description(CString());  // removes the Name element
  // Without the Name element the description reads as null and raises nothing.
  EXPECT_TRUE(kept->get_Description().IsNull());
  kept->set_Description(u"renamed");
  kept->set_Priority(300);
  kept->set_Start(CDateTime::Create(2010, 3, 1, 8, 0, 0, 0));
  // The Name removed above has been made anew, so the adapter must not hold on to the old element.
  EXPECT_EQ(kept->get_Description().ToUtf8(), "renamed");
  EXPECT_EQ(kept->get_Priority(), 300);
  EXPECT_EQ(kept->get_Start().Ticks(), CDateTime::Create(2010, 3, 1, 8, 0, 0, 0).Ticks());
  // A new adapter reads the document itself, so this proves that the writes reached the elements
  // and not just the kept fields. The file has no Finish and no Milestone, so both sides record an
  // error for the stop date.
  EXPECT_EQ(FieldsAsRead(kept), FieldsAsRead(MakeRef<TXmlTaskList>(doc)->get_Item_task(0)));
}

TEST(TXmlTask, MilestoneStopsAtItsStart) {
  // In the first case Finish lies eight days after Start and is ignored. In the second there is no
  // Finish at all, and none is needed.
  const char16_t* cases[] = {
      u"<Start>2010-03-01T08:00:00</Start><Finish>2010-03-09T08:00:00</Finish><Milestone>1</Milestone>",
      u"<Start>2010-03-01T08:00:00</Start><Milestone>1</Milestone>",
  };
  for (const char16_t* fields : cases) {
    auto doc = Doc(u"<Tasks>" + TaskXml(1, 1, fields) + u"</Tasks>");
    Ref<ITask> t = MakeRef<TXmlTaskList>(doc)->get_Item_task(0);
    EXPECT_EQ(t->get_Stop().Ticks(), t->get_Start().Ticks());
  }
  // "0" or anything but "1" is no milestone: Finish is required then.
  auto doc = Doc(u"<Tasks>" + TaskXml(1, 1, u"<Start>2010-03-01T08:00:00</Start><Milestone>true</Milestone>") +
                 u"</Tasks>");
  // The Milestone text is compared as it stands, so "true" leaves an ordinary task, and the
  // missing Finish then raises.
  EXPECT_THROW(MakeRef<TXmlTaskList>(doc)->get_Item_task(0)->get_Stop(), ImportException);
}

TEST(TXmlTaskList, AddWritesTheTasksFields) {
  // The source task is at level 3 but is the only one in its file, so asking for its parent would
  // raise; adding it must work all the same.
  auto source = Doc(u"<Tasks>" +
                    TaskXml(2, 3,
                            u"<Start>2010-03-01T08:00:00</Start><Finish>2010-03-02T17:00:00</Finish>"
                            u"<PercentComplete>10</PercentComplete><Duration>PT16H0M0S</Duration>"
                            u"<Priority>300</Priority>") +
                    u"</Tasks>");
  auto target = MspdiDocument::CreateEmpty();
  auto list = MakeRef<TXmlTaskList>(target);
  // Add of the task list answers the index of the new task, 0 and then 1, unlike the link and
  // requirement lists, whose Add answers the count.
  EXPECT_EQ(list->Add(CObject(MakeRef<TXmlTaskList>(source)->get_Item_task(0))), 0);
  // Adding a task with the same UID again writes a second element; no duplicate is looked for.
  EXPECT_EQ(list->Add(CObject(MakeRef<TXmlTaskList>(source)->get_Item_task(0))), 1);

  Ref<ITask> written = list->get_Item_task(0);
  // The task keeps the UID it had in the source and is not numbered anew.
  EXPECT_EQ(written->get_ID().ToInteger(), 2);
  EXPECT_EQ(written->get_Description().ToNativeString(), u"T2");
  // A task without a data row is written at the top level.
  EXPECT_EQ(Query<IXmlTask>(written.get())->get_OutlineLevel(), 1);
  EXPECT_EQ(written->get_Start().Ticks(), CDateTime::Create(2010, 3, 1, 8, 0, 0, 0).Ticks());
  EXPECT_EQ(written->get_Stop().Ticks(), CDateTime::Create(2010, 3, 2, 17, 0, 0, 0).Ticks());
  EXPECT_EQ(written->get_Progress(), 10);
  EXPECT_EQ(written->get_Priority(), 300);
  EXPECT_EQ(written->get_Duration().Ticks(), 16 * CTimeSpan::TicksPerHour);
  const pugi::xml_node node = Query<IXmlTask>(written.get())->get_Node();
  // Neither this element nor the next one is in the source; Add writes both with a fixed value.
  EXPECT_EQ(TXmlWrapper::SafeString(node, u"ns:DurationFormat", false).ToNativeString(), u"7");
  EXPECT_EQ(TXmlWrapper::SafeString(node, u"ns:FixedCostAccrual", false).ToNativeString(), u"3");
  // The source task has no links and no assignments, so no link is written and not even an empty
  // Assignments container is left in the target.
  EXPECT_FALSE(MspdiDocument::Child(node, u"PredecessorLink"));
  EXPECT_FALSE(target->Container(MspdiContainer::Assignments));
  const std::string xml = target->Save();
  // The first and the last occurrence are the same, so the second Add used the Tasks container
  // that was already there.
  EXPECT_EQ(xml.find("<Tasks>"), xml.rfind("<Tasks>"));
  ExpectThrow<ArgumentOutOfRangeException>([&] { list->Add(CObject(3)); }, u"Value must support ITask interface.");
}

TEST(TXmlTaskDependencyList, MissingLinkFieldsAndUnknownTasksAreErrors) {
  auto doc = Doc(u"<Tasks>" + TaskXml(1, 1) +
                 TaskXml(3, 1,
                         u"<PredecessorLink><PredecessorUID>44</PredecessorUID><Type>1</Type><LinkLag>0</LinkLag>"
                         u"</PredecessorLink><PredecessorLink><PredecessorUID>1</PredecessorUID><Type>1</Type>"
                         u"</PredecessorLink>") +
                 u"</Tasks>");
  Ref<ITaskDependencyList> links = MakeRef<TXmlTaskList>(doc)->get_Item_task(1)->get_Predecessors();
  // Count only counts the elements, so broken links are included and raise when they are read.
  ASSERT_EQ(links->Count(), 2);
  ExpectThrow<ImportException>([&] { links->get_Item_dependency(0); }, u"failes to locate predecessor task: '44'");
  ExpectThrow<ImportException>([&] { links->get_Item_dependency(1); },
                               u"Failed to locate node 'ns:LinkLag' in document.");
  EXPECT_THROW(links->FindByID(CObject(1)), NotImplementedException);
  // The untyped setter refuses as well, so a link cannot be replaced through either form.
  EXPECT_THROW(links->set_Item(0, CObject()), NotImplementedException);
}

TEST(TXmlResourceRequirementList, CountsTheTasksAssignmentsAndReadsNoResourceAsNull) {
  // The assignments are not in task order. Task 1 owns the second and the third, and the spaces
  // around its UID in the third do not matter here, whereas a PredecessorUID of ' 1 ' is refused
  // as no integer.
  auto doc = Doc(u"<Tasks>" + TaskXml(1, 1) + TaskXml(2, 1) +
                 u"</Tasks><Assignments>"
                 u"<Assignment><TaskUID>2</TaskUID><ResourceUID>4</ResourceUID></Assignment>"
                 u"<Assignment><TaskUID>1</TaskUID><ResourceUID>-65535</ResourceUID></Assignment>"
                 u"<Assignment><TaskUID> 1 </TaskUID><ResourceUID>-65535</ResourceUID></Assignment>"
                 u"</Assignments>");
  Ref<IResourceRequirementList> requirements = MakeRef<TXmlTaskList>(doc)->get_Item_task(0)->get_ResourceRequirements();
  EXPECT_EQ(requirements->Count(), 2);
  // A null item is an assignment that exists but has no resource, so a caller walking up to Count
  // must expect nulls.
  EXPECT_FALSE(requirements->get_Item_requirement(0));
  EXPECT_FALSE(requirements->get_Item_requirement(1));
  // The index counts the task's own assignments: 2 is past the end although the document holds
  // three.
  EXPECT_THROW(requirements->get_Item_requirement(2), ArgumentOutOfRangeException);
  EXPECT_THROW(requirements->Lookup(CObject(4)), NotImplementedException);
}

TEST(TXmlTaskDependencyList, ReadsLinksWithTypeAndLag) {
  // Type 9 and an empty Type both read as start-to-start, whereas a link with no Type element at
  // all raises. Name2 stands between the links to check that an unrelated element does not cut the
  // list short.
  auto doc = Doc(u"<Tasks>" + TaskXml(1, 1) + TaskXml(2, 1) +
                 TaskXml(3, 1,
                         u"<PredecessorLink><PredecessorUID>1</PredecessorUID><Type>1</Type><LinkLag>900</LinkLag>"
                         u"</PredecessorLink><Name2/>"
                         u"<PredecessorLink><PredecessorUID>2</PredecessorUID><Type>9</Type><LinkLag>-4800</LinkLag>"
                         u"</PredecessorLink>"
                         u"<PredecessorLink><PredecessorUID>2</PredecessorUID><Type></Type><LinkLag>0</LinkLag>"
                         u"</PredecessorLink>") +
                 u"</Tasks>");
  Ref<ITask> task = MakeRef<TXmlTaskList>(doc)->get_Item_task(2);
  Ref<ITaskDependencyList> links = task->get_Predecessors();
  ASSERT_EQ(links->Count(), 3);
  // A lag counts tenths of a minute, six seconds each: 900 gives 5400 seconds or 90 minutes, and
  // -4800 gives -28800 seconds or minus 8 hours.
  const struct {
    int index;
    int predecessorUID;
    DependencyTypeFlag relation;
    int64_t lagTicks;
  } cases[] = {
      {0, 1, Relation_FinishStart, 90 * CTimeSpan::TicksPerMinute},
      {1, 2, Relation_StartStart, -8 * CTimeSpan::TicksPerHour},
      {2, 2, Relation_StartStart, 0},
  };
  for (const auto& c : cases) {
    Ref<ITaskDependency> d = links->get_Item_dependency(c.index);
    // PredecessorID holds the task itself and not its UID, so it has to be taken out as an
    // interface and asked for ITask.
    const Ref<ITask> predecessor = Query<ITask>(d->get_PredecessorID().ToInterface().get());
    ASSERT_TRUE(predecessor);
    EXPECT_EQ(predecessor->get_ID().ToInteger(), c.predecessorUID);
    // The successor is the task whose element contains the link, here always task 3.
    EXPECT_EQ(Query<ITask>(d->get_SuccessorID().ToInterface().get())->get_ID().ToInteger(), 3);
    EXPECT_EQ(d->get_Relation().ToFlag(), c.relation);
    EXPECT_EQ(d->get_Lag().Ticks(), c.lagTicks);
  }
}

// Short names keep the expected texts below readable. The question mark is for a value outside the
// four relations and matches no expected text.
std::string RelationName(DependencyTypeFlag relation) {
  switch (relation) {
    case Relation_FinishStart: return "FS";
    case Relation_FinishFinish: return "FF";
    case Relation_StartStart: return "SS";
    case Relation_StartFinish: return "SF";
  }
  return "?";
}

// The format's plain texts are read in place, any other text through the general parsers:
// both must read a link alike, and a broken link must fail with the same error first.
TEST(TXmlTaskDependencyList, LinkTextsInAnyFormReadAsThePlainForm) {
  // The error cases fix the order of the checks. All three fields are located first, so a bad UID
  // with no Type reports the missing Type. Then the UID is parsed and its task looked up, so an
  // unknown task 44 is reported before the unreadable lag. The message repeats the UID as written,
  // hence '0044'.
  const struct {
    // Several texts sit at the edge of the quick path: 0000000900 has ten digits, one more than it
    // takes, and +1 has a sign it does not know. The Type split by a comment reads as "1", its
    // first piece; "10" would have given start-to-start.
    const char16_t* link;
    const char* read;  // "predecessor UID, relation, lag in tenths of a minute", or the error
  } cases[] = {
      {u"<PredecessorUID>1</PredecessorUID><Type>1</Type><LinkLag>900</LinkLag>", "1, FS, 900"},
      {u"<PredecessorUID><![CDATA[2]]></PredecessorUID><Type><![CDATA[0]]></Type><LinkLag><![CDATA[-10]]></LinkLag>",
       "2, FF, -10"},
      {u"<PredecessorUID>0002</PredecessorUID><Type>2</Type><LinkLag>-0</LinkLag>", "2, SF, 0"},
      {u"<PredecessorUID>+1</PredecessorUID><Type>1<!-- x -->0</Type><LinkLag>0000000900</LinkLag>", "1, FS, 900"},
      {u"<PredecessorUID>1</PredecessorUID><Type> 1</Type><LinkLag>-2147483648</LinkLag>", "1, SS, -2147483648"},
      {u"<PredecessorUID>1</PredecessorUID><Type>1</Type><LinkLag>-999999999</LinkLag>", "1, FS, -999999999"},
      {u"<PredecessorUID> 1 </PredecessorUID><Type>1</Type><LinkLag>900</LinkLag>", "' 1 ' is not a valid integer value"},
      {u"<PredecessorUID>1</PredecessorUID><Type>1</Type><LinkLag>9 </LinkLag>", "'9 ' is not a valid integer value"},
      {u"<PredecessorUID>44</PredecessorUID><Type>1</Type><LinkLag>0</LinkLag>", "failes to locate predecessor task: '44'"},
      {u"<PredecessorUID>0044</PredecessorUID><Type>1</Type><LinkLag>0</LinkLag>", "failes to locate predecessor task: '0044'"},
      {u"<PredecessorUID>x</PredecessorUID><LinkLag>0</LinkLag>", "Failed to locate node 'ns:Type' in document."},
      {u"<PredecessorUID>1</PredecessorUID><Type>1</Type><LinkLag/>", "Failed to locate node 'ns:LinkLag' in document."},
      {u"<Type>x</Type><LinkLag>x</LinkLag>", "Failed to locate node 'ns:PredecessorUID' in document."},
      {u"<PredecessorUID>44</PredecessorUID><Type>1</Type><LinkLag>x</LinkLag>", "failes to locate predecessor task: '44'"},
      {u"<PredecessorUID>x</PredecessorUID><Type>1</Type><LinkLag>0</LinkLag>", "'x' is not a valid integer value"},
      {u"<PredecessorUID>1</PredecessorUID><Type>1</Type><LinkLag>99999999999</LinkLag>", "'99999999999' is not a valid integer value"},
  };
  // All the links go into one task, in table order, so the link at index i belongs to case i.
  std::u16string links;
  for (const auto& c : cases) links += u"<PredecessorLink>" + std::u16string(c.link) + u"</PredecessorLink>";
  // Tasks 1 and 2 are the only valid predecessors in the table; task 3 holds the links.
  auto doc = Doc(u"<Tasks>" + TaskXml(1, 1) + TaskXml(2, 1) + TaskXml(3, 1, links) + u"</Tasks>");
  Ref<ITaskDependencyList> read = MakeRef<TXmlTaskList>(doc)->get_Item_task(2)->get_Predecessors();
  ASSERT_EQ(read->Count(), static_cast<int32_t>(std::size(cases)));
  for (int32_t i = 0; i < read->Count(); ++i) {
    std::string got;
    // A raised message takes the place of the value, so good and broken links are checked by the
    // same comparison, and a broken one does not stop the links after it.
    try {
      const Ref<ITaskDependency> d = read->get_Item_dependency(i);
      // Dividing the ticks by six seconds turns the lag back into the file's tenths of a minute,
      // so it can be compared with the LinkLag text.
      got = std::to_string(Query<ITask>(d->get_PredecessorID().ToInterface().get())->get_ID().ToInteger()) + ", " +
            RelationName(d->get_Relation().ToFlag()) + ", " +
            std::to_string(d->get_Lag().Ticks() / (6 * CTimeSpan::TicksPerSecond));
    } catch (const Exception& e) {
      got = Utf16ToUtf8(e.GetMessage().View());
    }
    EXPECT_EQ(got, cases[i].read) << Utf16ToUtf8(cases[i].link);
  }
}

TEST(TXmlResourceRequirementList, ReadsTheTasksAssignments) {
  // Task 1 owns assignments 1 and 3. The one between them belongs to task 2 and uses the same
  // resource, so picking by resource would give a wrong count.
  auto doc = Doc(u"<Resources><Resource><UID>4</UID><Name>Crane</Name></Resource></Resources><Tasks>" +
                 TaskXml(1, 1) + TaskXml(2, 1) +
                 u"</Tasks><Assignments>"
                 u"<Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>4</ResourceUID><Units>0.5</Units>"
                 u"</Assignment>"
                 u"<Assignment><UID>2</UID><TaskUID>2</TaskUID><ResourceUID>4</ResourceUID><Units>1</Units></Assignment>"
                 u"<Assignment><UID>3</UID><TaskUID>1</TaskUID><ResourceUID>-65535</ResourceUID><Units>1</Units>"
                 u"</Assignment></Assignments>");
  Ref<ITask> task = MakeRef<TXmlTaskList>(doc)->get_Item_task(0);
  Ref<IResourceRequirementList> requirements = task->get_ResourceRequirements();
  ASSERT_EQ(requirements->Count(), 2);
  Ref<IResourceRequirement> r = requirements->get_Item_requirement(0);
  ASSERT_TRUE(r);
  EXPECT_DOUBLE_EQ(r->get_Units(), 0.5);
  // The resource is found by its UID 4 among the document's resources, which is where the name
  // comes from; the assignment holds only the number.
  EXPECT_EQ(r->get_Resource()->get_Description().ToNativeString(), u"Crane");
  // Index 1 is the assignment with UID 3, which has no resource; it keeps its place in the list.
  EXPECT_FALSE(requirements->get_Item_requirement(1));
  EXPECT_THROW(requirements->Lookup(CObject(4)), NotImplementedException);
}

TEST(TXmlTaskList, AddCopiesLinksAndAssignmentsReadFromAFile) {
  // The task to copy has one link and one assignment, with values that differ from the usual ones:
  // type 3, a lag of 900 and 1.5 units.
  auto source = Doc(u"<Resources><Resource><UID>4</UID></Resource></Resources><Tasks>" + TaskXml(1, 1) +
                    TaskXml(2, 3,
                            u"<Start>2010-03-01T08:00:00</Start><Finish>2010-03-02T17:00:00</Finish>"
                            u"<PercentComplete>10</PercentComplete><Duration>PT16H0M0S</Duration>"
                            u"<Priority>300</Priority><PredecessorLink><PredecessorUID>1</PredecessorUID><Type>3</Type>"
                            u"<LinkLag>900</LinkLag></PredecessorLink>") +
                    u"</Tasks><Assignments><Assignment><UID>9</UID><TaskUID>2</TaskUID><ResourceUID>4</ResourceUID>"
                    u"<Units>1.5</Units></Assignment></Assignments>");
  auto target = MspdiDocument::CreateEmpty();
  auto list = MakeRef<TXmlTaskList>(target);
  // Only task 2 is copied. Its predecessor, task 1, is not in the target, and Add does not ask for
  // it.
  EXPECT_EQ(list->Add(CObject(MakeRef<TXmlTaskList>(source)->get_Item_task(1))), 0);

  Ref<ITask> written = list->get_Item_task(0);
  EXPECT_EQ(written->get_ID().ToInteger(), 2);
  // A task without a data row is written at the top level.
  EXPECT_EQ(Query<IXmlTask>(written.get())->get_OutlineLevel(), 1);
  EXPECT_EQ(written->get_Priority(), 300);
  const pugi::xml_node node = Query<IXmlTask>(written.get())->get_Node();
  EXPECT_EQ(TXmlWrapper::SafeString(node, u"ns:DurationFormat", false).ToNativeString(), u"7");
  EXPECT_EQ(TXmlWrapper::SafeString(node, u"ns:FixedCostAccrual", false).ToNativeString(), u"3");
  const pugi::xml_node link = MspdiDocument::Child(node, u"PredecessorLink");
  // The predecessor is written as its UID. Reading this link as a dependency would raise until a
  // task 1 is in the target as well, so the test looks at the element's text.
  EXPECT_EQ(TXmlWrapper::SafeString(link, u"ns:PredecessorUID", false).ToNativeString(), u"1");
  // Type and lag went through their typed forms and back: "3" by way of start-to-start, and 900 by
  // way of 90 minutes.
  EXPECT_EQ(TXmlWrapper::SafeString(link, u"ns:Type", false).ToNativeString(), u"3");
  EXPECT_EQ(TXmlWrapper::SafeString(link, u"ns:LinkLag", false).ToNativeString(), u"900");
  EXPECT_EQ(TXmlWrapper::SafeString(link, u"ns:LagFormat", false).ToNativeString(), u"0");
  EXPECT_EQ(TXmlWrapper::SafeString(target->Document(), u"/ns:Project/ns:Assignments/ns:Assignment/ns:Units", false)
                .ToNativeString(),
            u"1.5");
  // The new assignment is found under the written task, so its TaskUID is 2. Only the count is
  // asked for, as no resource was added to the target.
  EXPECT_EQ(written->get_ResourceRequirements()->Count(), 1);
  ExpectThrow<ArgumentOutOfRangeException>([&] { list->Add(CObject(3)); }, u"Value must support ITask interface.");
}

}  // namespace
}  // namespace zelqo

/*
 * Checks what struct classes get from the shared base: empty starting values, members created by
 * their getters, copying between classes, lookup of fields by name, and the trip through a binary
 * message. Tests that need bytes write a struct into one message and read the body with a second;
 * two of them first alter the body by hand, with offsets counted from the wire layout.
 * StoredMember is used where the question is whether a member exists, since a getter would create
 * it and so change the answer.
 */
#include "remote/contract/ContractStruct.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/system/CTimeSpan.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "remote/contract/remoting/EROException.h"
#include "remote/contract/remoting/TROBinMessage.h"
#include "remote/contract/testing/RecordingSerializer.h"
#include "remote/contract/testing/StructEquality.h"

namespace zelqo::contract {
namespace {

using testing_contract::ValuesEqual;

constexpr int64_t EightHours = 8 * CTimeSpan::TicksPerHour;

// Writes value into a body and reads it back as declared.
Ref<TROComplexType> RoundTrip(const Ref<TROComplexType>& value, const TROClass& declared) {
  // Two separate messages are used so that the body's bytes are the sole link between writer and
  // reader. The same declared class goes to both sides, and the value returned is a new object, so
  // callers compare contents and not references.
  TROBinMessage out;
  out.Initialize(TROMessageKind::Event, {}, "L", "S", "O");
  out.WriteStruct("Value", value, declared);
  TROBinMessage in;
  in.ReadFromBody(TROMessageKind::Event, out.Body());
  Ref<TROComplexType> read;
  in.ReadStruct("Value", declared, read);
  in.CheckEnd();
  return read;
}

TEST(ContractStruct, ANewStructIsEmpty) {
  Ref<Task> task = MakeRef<Task>();
  EXPECT_EQ(task->get_ID(), 0);
  EXPECT_EQ(task->get_State(), UpdateState_None);
  EXPECT_FALSE(task->get_ContainsData());
  EXPECT_FALSE(task->get_Locked());
  // Null and empty are told apart here: a length of 0 alone would not show that the text is a real
  // empty text.
  EXPECT_FALSE(task->get_Description().IsNull());
  EXPECT_EQ(task->get_Description().GetLength(), 0);
  EXPECT_FALSE(task->StoredMember("Start"));
  EXPECT_EQ(MakeRef<ResourceRequirement>()->get_Units(), 0.0);
}

// The texts of a new struct all start out empty, so this guards against a write to one of them
// showing up in a neighbouring field or in a second struct.
TEST(ContractStruct, SettingATextChangesThatTextOfThatStructOnly) {
  Ref<Task> task = MakeRef<Task>();
  Ref<Task> other = MakeRef<Task>();
  task->set_Comments(u"note");
  EXPECT_EQ(task->get_Comments().View(), u"note");
  EXPECT_EQ(task->get_Description().View(), u"");
  EXPECT_EQ(task->get_Comments2().View(), u"");
  EXPECT_FALSE(other->get_Comments().IsNull());
  EXPECT_EQ(other->get_Comments().View(), u"");
}

TEST(ContractStruct, ACObjectCarriesAStructAndOwnsIt) {
  CObject value;
  {
    // The local reference ends with this block, before the value is read back. From then on the
    // CObject alone keeps the Task alive, so finding ID 5 afterwards shows that it holds a
    // reference of its own.
    Ref<Task> task = MakeRef<Task>();
    task->set_ID(5);
    value = CObject(task);
  }
  Ref<IBaseInterface> back = value.ToInterface();
  auto* task = dynamic_cast<Task*>(back->GetObject());
  ASSERT_TRUE(task);
  EXPECT_EQ(task->get_ID(), 5);
}

TEST(ContractStruct, ANestedGetterCreatesStoresAndReturnsAnEmptyMember) {
  Ref<Task> task = MakeRef<Task>();
  Ref<DateTime64> start = task->get_Start();
  ASSERT_TRUE(start);
  EXPECT_EQ(start->get_Ticks(), 0);
  // StoredMember reports the object the getter has just made, and a second getter call must return
  // that same object. If each call made a new one, a chain such as get_Start()->set_Ticks(5) would
  // lose its value.
  EXPECT_EQ(task->StoredMember("Start"), Ref<TROComplexType>(start));
  EXPECT_EQ(task->get_Start(), start);
}

TEST(ContractStruct, AnUnsetMemberIsWrittenEmpty) {
  Ref<Task> task = MakeRef<Task>();
  auto read = RoundTrip(task, Task::StaticClass());
  auto* readTask = static_cast<Task*>(read.get());
  // Checked with StoredMember before get_Start runs, because the getter would create the member
  // and hide one that arrived absent.
  ASSERT_TRUE(readTask->StoredMember("Start"));
  EXPECT_EQ(readTask->get_Start()->get_Ticks(), 0);

  Ref<Calendar> calendar = MakeRef<Calendar>();
  auto readCalendar = RoundTrip(calendar, Calendar::StaticClass());
  auto rules = static_cast<Calendar*>(readCalendar.get())->StoredMember("Rules");
  ASSERT_TRUE(rules);
  EXPECT_EQ(static_cast<TROArray*>(rules.get())->get_Count(), 0);
}

TEST(ContractStruct, AMemberSentAbsentIsHeldAbsentUntilItsGetterRuns) {
  Ref<Project> project = MakeRef<Project>();
  project->get_Tasks()->Add();
  TROBinMessage out;
  out.Initialize(TROMessageKind::Event, {}, "L", "S", "O");
  out.WriteStruct("Value", project, Project::StaticClass());
  // Mark Tasks absent: its present array of one empty Task becomes "08 00".
  ByteArray body = out.Body();
  // These 16 bytes are the array's tag, its presence, the length 9, the nine letters of TaskArray
  // and a four-byte count of 1, lowest byte first. The single Task follows directly after them.
  const ByteArray tasks = {0x08, 0x01, 0x09, 'T', 'a', 's', 'k', 'A', 'r', 'r', 'a', 'y', 0x01, 0x00, 0x00, 0x00};
  auto at = std::search(body.begin(), body.end(), tasks.begin(), tasks.end());
  ASSERT_NE(at, body.end());
  Ref<TROComplexType> taskStruct = MakeRef<Task>();
  TROBinMessage emptyTask;
  emptyTask.Initialize(TROMessageKind::Event, {}, "", "", "");
  emptyTask.WriteStruct("Task", taskStruct, Task::StaticClass());
  // The size of one empty Task is measured and not written as a constant, so it follows changes to
  // Task's fields. The 3 subtracted are the length bytes of the three empty header texts.
  size_t taskSize = emptyTask.Body().size() - 3;
  at[1] = 0x00;  // presence
  // What goes is the class name, the count and the one Task, which leaves tag and presence. The
  // end is counted from the array's first byte, hence the full 16 plus the size of the Task.
  body.erase(at + 2, at + static_cast<std::ptrdiff_t>(tasks.size() + taskSize));

  TROBinMessage in;
  in.ReadFromBody(TROMessageKind::Event, body);
  Ref<TROComplexType> read;
  in.ReadStruct("Value", Project::StaticClass(), read);
  in.CheckEnd();
  auto* readProject = static_cast<Project*>(read.get());
  // This must come before get_Tasks, which stores an empty array in the place of the absent one.
  EXPECT_FALSE(readProject->StoredMember("Tasks"));
  Ref<TaskArray> readTasks = readProject->get_Tasks();
  ASSERT_TRUE(readTasks);
  EXPECT_EQ(readTasks->get_Count(), 0);
}

TEST(ContractStruct, ASpaceCarriesItsCreatorWithAllUserFieldsAtItsPlace) {
  Ref<Space> space = MakeRef<Space>();
  space->set_Name(u"Plant");
  space->get_CreatedBy()->set_FirstName(u"Ann");
  space->get_CreatedBy()->set_Email(u"a@b.c");
  TROBinMessage out;
  out.Initialize(TROMessageKind::Event, {}, "L", "S", "O");
  out.WriteStruct("Value", space, Space::StaticClass());
  const ByteArray& body = out.Body();
  // Space's wire order starts ContainsData (3 bytes) and then CreatedBy, so the User begins
  // after the headers (6), the Space's tag, presence and str8 class (2 + 6) and ContainsData.
  size_t userAt = 6 + 2 + 6 + 3;
  // With userAt at 17 the slice below ends at byte 24, so a shorter body has to stop the test
  // before the iterators run past its end.
  ASSERT_GT(body.size(), userAt + 7);
  EXPECT_EQ(ByteArray(body.begin() + userAt, body.begin() + userAt + 7),
            (ByteArray{0x07, 0x01, 0x04, 'U', 's', 'e', 'r'}));

  // Without strict order the fields come sorted by name, inherited ones mixed with the class's
  // own. Names inside a nested struct are indented by two spaces, so the list also shows that the
  // User's 13 fields come between CreatedBy and CreatedWhen.
  testing_contract::RecordingSerializer recorder(/*strictOrder=*/false, /*intoStructs=*/true);
  space->WriteComplex(recorder);
  std::vector<std::string> expected = {"ContainsData", "CreatedBy"};
  for (const char* field : {"ContainsData", "Email", "Failed", "FirstName", "ID", "Imported", "Initials",
                            "InsideMySpace", "LastName", "NewID", "Organization", "State", "Version"})
    expected.push_back(std::string("  ") + field);
  for (const char* field : {"CreatedWhen", "  Ticks", "Failed", "ID", "Imported", "IsActive", "IsOwner", "Kind",
                            "Name", "NewID", "State", "Version"})
    expected.push_back(field);
  EXPECT_EQ(recorder.Calls(), expected);

  auto read = RoundTrip(space, Space::StaticClass());
  EXPECT_TRUE(ValuesEqual(read.get(), space.get()));
  EXPECT_EQ(static_cast<Space*>(read.get())->get_CreatedBy()->get_FirstName().ToUtf8(), "Ann");
}

TEST(ContractStruct, AFailedReadKeepsTheFieldsReadSoFarAndTheMemberBeingReplaced) {
  Ref<Task> source = MakeRef<Task>();
  source->set_Comments(u"new");
  source->get_ActualStart()->set_Ticks(5);
  TROBinMessage out;
  out.Initialize(TROMessageKind::Event, {}, "L", "S", "O");
  // Calling WriteComplex directly leaves out the Task's own tag, presence and class name, so its
  // first field follows the headers at once. The read below calls ReadComplex for the same reason.
  source->WriteComplex(out);
  // Cut the body inside ActualStop, the second field in wire order: past the headers (6) and
  // ActualStart (22: tag, presence, str8 "DateTime64", tagged Ticks).
  ByteArray cut(out.Body().begin(), out.Body().begin() + 6 + 22 + 9);

  Ref<Task> target = MakeRef<Task>();
  Ref<DateTime64> oldStop = target->get_ActualStop();
  oldStop->set_Ticks(99);
  TROBinMessage in;
  in.ReadFromBody(TROMessageKind::Event, cut);
  // The 9 bytes kept of ActualStop are tag, presence, length and six of the ten letters of its
  // class name. The read therefore fails before there is a new member to store, and the old one
  // stays in its slot.
  EXPECT_THROW(target->ReadComplex(in), EROFormatError);
  EXPECT_EQ(target->get_ActualStart()->get_Ticks(), 5);  // read before the failure
  EXPECT_EQ(target->get_ActualStop(), oldStop);          // kept as it was
  EXPECT_EQ(target->get_ActualStop()->get_Ticks(), 99);
}

TEST(ContractStructAssign, CopiesOnlyWhatTheClassesShare) {
  Ref<Task> task = MakeRef<Task>();
  task->set_ID(4);
  task->set_State(UpdateState_Modified);
  task->set_ContainsData(true);
  task->set_Failed(true);
  task->set_Imported(true);
  task->set_NewID(40);
  task->set_Version(3);
  task->set_Description(u"task");

  Ref<Calendar> calendar = MakeRef<Calendar>();
  calendar->set_Description(u"calendar");
  calendar->set_ParentID(9);
  // Task and Calendar have the fields up to UpdateableObject in common. Description exists in both
  // but is declared separately in each class, so it is not copied, and Rules is not even created.
  calendar->Assign(task.get());
  EXPECT_EQ(calendar->get_ID(), 4);
  EXPECT_EQ(calendar->get_State(), UpdateState_Modified);
  EXPECT_TRUE(calendar->get_ContainsData());
  EXPECT_TRUE(calendar->get_Failed());
  EXPECT_TRUE(calendar->get_Imported());
  EXPECT_EQ(calendar->get_NewID(), 40);
  EXPECT_EQ(calendar->get_Version(), 3);
  EXPECT_EQ(calendar->get_Description().ToUtf8(), "calendar");
  EXPECT_EQ(calendar->get_ParentID(), 9);
  EXPECT_FALSE(calendar->StoredMember("Rules"));

  Ref<Share> share = MakeRef<Share>();
  share->set_ReadWriteAccess(true);
  Ref<Task> untouched = MakeRef<Task>();
  untouched->set_ID(1);
  // Had ID been copied, the 1 would have become the 0 of the new Share. Duration staying absent
  // shows that the copy never got to Task's own fields, whose getters would have created it.
  untouched->Assign(share.get());
  EXPECT_EQ(untouched->get_ID(), 1);
  EXPECT_FALSE(untouched->StoredMember("Duration"));
}

TEST(ContractStructAssign, NestedMembersAreCopiedDeeply) {
  Ref<Task> source = MakeRef<Task>();
  source->get_Duration()->set_Ticks(EightHours);
  Ref<Task> copy = MakeRef<Task>();
  copy->Assign(source.get());
  EXPECT_TRUE(ValuesEqual(copy.get(), source.get()));
  // Changing the copy afterwards is what proves the depth: with a shared Duration the source would
  // now read 1 as well.
  copy->get_Duration()->set_Ticks(1);
  EXPECT_EQ(source->get_Duration()->get_Ticks(), EightHours);

  // A source without Duration leaves both sides with an empty one.
  Ref<Task> bare = MakeRef<Task>();
  Ref<Task> other = MakeRef<Task>();
  other->get_Duration()->set_Ticks(7);
  other->Assign(bare.get());
  ASSERT_TRUE(bare->StoredMember("Duration"));
  EXPECT_EQ(bare->get_Duration()->get_Ticks(), 0);
  EXPECT_EQ(other->get_Duration()->get_Ticks(), 0);
  // Both sides hold zero ticks by now, so only comparing the references shows that they do not
  // share one object.
  EXPECT_NE(other->get_Duration(), bare->get_Duration());
}

TEST(ContractStructAssign, ASourceThatIsNoStructIsRefused) {
  Ref<Task> task = MakeRef<Task>();
  // An object that is counted by references but is no complex value, which is the case Assign has
  // to refuse. Null is refused in the same way.
  class NotAStruct : public TBaseInterfacedObject {};
  Ref<NotAStruct> other = MakeRef<NotAStruct>();
  EXPECT_THROW(task->Assign(other.get()), EROException);
  EXPECT_THROW(task->Assign(nullptr), EROException);
  // Another complex value (an array) copies nothing and raises nothing.
  Ref<TaskArray> array = MakeRef<TaskArray>();
  task->Assign(array.get());
}

TEST(ContractStruct, GetFieldValueReadsSimpleFieldsByName) {
  Ref<ResourceRequirement> requirement = MakeRef<ResourceRequirement>();
  requirement->set_Units(1.5);
  requirement->set_TaskID(12);
  EXPECT_EQ(requirement->GetFieldValue("Units"), CObject(1.5));
  // The expected value is spelled as int64_t because the field comes back as an Int64, and a plain
  // 12 would be an int.
  EXPECT_EQ(requirement->GetFieldValue("TaskID"), CObject(int64_t{12}));
  // Null has two meanings here: Duration exists but is a nested member, while Nothing is no field
  // at all. A caller cannot tell these cases apart by the result.
  EXPECT_TRUE(requirement->GetFieldValue("Duration").IsNull());
  EXPECT_TRUE(requirement->GetFieldValue("Nothing").IsNull());
}

}  // namespace
}  // namespace zelqo::contract

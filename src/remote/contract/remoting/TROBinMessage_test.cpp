/*
 * Checks the binary message against fixed byte sequences in both directions and checks that
 * damaged input is refused. The fixtures build up from single values to a struct, a body and a
 * whole message, with ValueBody and Envelope adding headers and frame. The golden tests compare
 * written bytes with a fixture or read a fixture back. The refusal tests damage a fixture or build
 * a bad value and expect EROFormatError. The tests at the end write and read through TROBinMessage
 * itself, for the deflate limit, plain values and poll answers.
 */
#include "remote/contract/remoting/TROBinMessage.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "framework/system/CTimeSpan.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "remote/contract/remoting/EROException.h"
#include "remote/contract/testing/StructEquality.h"

namespace zelqo::contract {
namespace {

using testing_contract::ValuesEqual;

// Golden bytes are written by hand, field by field, from the protocol's description; the
// encoder under test never produces them.
struct Bytes {
  ByteArray b;
  // Returns the object so that calls chain: a braced list adds raw bytes, Str8 a name and Append a
  // ready fixture.
  Bytes& operator()(std::initializer_list<uint8_t> bytes) {
    b.insert(b.end(), bytes);
    return *this;
  }
  // str8: u8 length + ASCII.
  Bytes& Str8(const std::string& s) {
    // The size is cut to one byte without a check, so names given here must stay within 255
    // characters.
    b.push_back(static_cast<uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& Append(const ByteArray& more) {
    b.insert(b.end(), more.begin(), more.end());
    return *this;
  }
};

ByteArray U32(uint32_t v) {
  // Lowest byte first: 13 gives 0D 00 00 00.
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}

// Read from the right, the hexadecimal digits give the bytes 00 40 23 0E 43 of the fixture below.
constexpr int64_t EightHours = 8 * CTimeSpan::TicksPerHour;  // 288,000,000,000 = 0x43'0E23'4000

const ByteArray TimespanEightHours = {
    0x07, 0x01,                                            // struct tag, present
    0x08, 'T', 'i', 'm', 'e', 's', 'p', 'a', 'n',          // str8 class "Timespan"
    0x02, 0x00, 0x40, 0x23, 0x0E, 0x43, 0x00, 0x00, 0x00,  // Ticks: i64 8 h
};

// A DateTime64 that was never set: Ticks 0.
ByteArray UnsetDate() {
  // Tag and presence take 2 bytes, the class name 11 and Ticks 9, so an unset date has 22 bytes.
  return Bytes()({0x07, 0x01}).Str8("DateTime64")({0x02, 0, 0, 0, 0, 0, 0, 0, 0}).b;
}

// These constants are whole values with their tags, so their sizes serve to count offsets: 5 bytes
// for an empty text or an Integer, 3 for an enumerated value, 9 for an Int64.
const ByteArray EmptyText = {0x05, 0, 0, 0, 0};        // WideString of 0 units
const ByteArray False = {0x04, 0x00, 0x00};            // enumerated Boolean (id 0), ordinal 0
const ByteArray ZeroInt64 = {0x02, 0, 0, 0, 0, 0, 0, 0, 0};
const ByteArray ZeroInteger = {0x01, 0, 0, 0, 0};

// A Task with ID -1, State Inserted, Description "A" and Duration 8 h, in Task's wire order.
ByteArray TaskFixture() {
  // Fields carry no names on the wire, so this order has to match the one in which Task writes
  // them; it runs alphabetically. Two swapped fields with the same tag would still parse.
  return Bytes()({0x07, 0x01})
      .Str8("Task")
      .Append(UnsetDate())                          // ActualStart
      .Append(UnsetDate())                          // ActualStop
      .Append(EmptyText)                            // Comments
      .Append(EmptyText)                            // Comments2
      .Append(ZeroInteger)                          // Constraint
      .Append(UnsetDate())                          // ConstraintDate
      .Append(False)                                // ContainsData
      ({0x05, 0x01, 0x00, 0x00, 0x00, 'A', 0x00})  // Description: 1 unit, "A" in UTF-16LE
      .Append(TimespanEightHours)                   // Duration
      .Append(False)                                // Expanded
      .Append(False)                                // Failed
      ({0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})  // ID: i64 -1
      .Append(False)                                           // Imported
      .Append(False)                                           // Locked
      .Append(ZeroInt64)                                       // NewID
      .Append(ZeroInt64)                                       // ParentID
      .Append(ZeroInteger)                                     // Priority
      .Append(ZeroInteger)                                     // Progress
      .Append(ZeroInt64)                                       // ProjectID
      .Append(ZeroInteger)                                     // SortOrder
      .Append(UnsetDate())                                     // Start
      ({0x04, 0x01, 0x02})                                     // State: UpdateState (id 1) Inserted (2)
      .Append(ZeroInteger)                                     // Status
      .Append(UnsetDate())                                     // Stop
      .Append(ZeroInt64)                                       // TaskOwner
      .Append(ZeroInteger)                                     // TaskType
      .Append(ZeroInt64)                                       // Version
      .b;
}

// The object that TaskFixture spells out: four fields are set, and the rest must go out as unset
// dates, empty texts and zeros.
Ref<Task> FixtureTask() {
  Ref<Task> task = MakeRef<Task>();
  task->set_ID(-1);
  task->set_State(UpdateState_Inserted);
  task->set_Description(u"A");
  // Duration is used without being assigned, so a new Task must already hold a Timespan.
  task->get_Duration()->set_Ticks(EightHours);
  return task;
}

// An empty Calendar, in Calendar's wire order; its unset Rules travel as an empty array.
ByteArray CalendarFixture() {
  // An empty array differs from a null one: here 08 01, the class and a count of 0, where a null
  // array would be just 08 00.
  return Bytes()({0x07, 0x01})
      .Str8("Calendar")
      .Append(False)                                         // ContainsData
      .Append(EmptyText)                                     // Description
      .Append(False)                                         // Failed
      .Append(ZeroInt64)                                     // ID
      .Append(False)                                         // Imported
      .Append(ZeroInt64)                                     // NewID
      .Append(ZeroInt64)                                     // ParentID
      ({0x08, 0x01})                                         // Rules: array tag, present
      .Str8("CalendarRuleArray")({0x00, 0x00, 0x00, 0x00})  //   class, count 0
      ({0x04, 0x01, 0x00})                                   // State: UpdateState None
      .Append(ZeroInt64)                                     // Version
      .b;
}

// Sixteen different bytes, so a shifted or reversed client id would not compare equal.
const TROClientID Client = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                            0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};

// The envelope: magic, kind, flags 0, reserved 0, client id, raw and stored length.
ByteArray Envelope(uint8_t kind, const ByteArray& body) {
  // Both length fields get the same number because the body stays plain. A body compared with the
  // result of ToBytes must therefore have fewer than 4096 bytes.
  Bytes e;
  e({'Z', 'Q', 'B', '1', kind, 0x00, 0x00, 0x00});
  e.b.insert(e.b.end(), Client.begin(), Client.end());
  return e.Append(U32(static_cast<uint32_t>(body.size())))
      .Append(U32(static_cast<uint32_t>(body.size())))
      .Append(body)
      .b;
}

ByteArray Headers(const std::string& service, const std::string& operation) {
  return Bytes().Str8("ZelqoServiceLibrary").Str8(service).Str8(operation).b;
}

// The elements cover three cases of a slot: one class, a null, and a second class in the same
// array. The null takes two bytes and still counts towards the 3.
ByteArray ApplyUpdatesFixture() {
  ByteArray body = Bytes()
                       .Append(Headers("ZelqoService", "ApplyUpdates"))
                       ({0x08, 0x01})                      // Updates: array tag, present
                       .Str8("UpdateableObjectArray")      //   class
                       ({0x03, 0x00, 0x00, 0x00})          //   count 3
                       .Append(TaskFixture())              //   [0] a Task
                       ({0x07, 0x00})                      //   [1] absent
                       .Append(CalendarFixture())          //   [2] a Calendar
                       .b;
  return Envelope(0x01, body);  // kind 1: request
}

// The class name stands without a tag and the message after it with one. The 13 units are the
// letters and blanks of the text, each followed by a high byte of 0.
ByteArray NotLoggedInFixture() {
  ByteArray body = Bytes()
                       .Append(Headers("ZelqoService", "Projects"))
                       .Str8("ZelqoServiceException")
                       ({0x05, 0x0D, 0x00, 0x00, 0x00})  // WideString of 13 units
                       ({'N', 0, 'o', 0, 't', 0, ' ', 0, 'l', 0, 'o', 0, 'g', 0, 'g', 0, 'e', 0, 'd', 0, ' ', 0,
                         'i', 0, 'n', 0})
                       .b;
  return Envelope(0x03, body);  // kind 3: exception
}

// A body holding only the three headers and the value, for reading values alone.
ByteArray ValueBody(const ByteArray& value) { return Bytes().Append(Headers("S", "Op")).Append(value).b; }

// Reads one struct and insists that nothing follows it. The kind has no bearing on how the value
// is read. Exceptions pass through to the caller, which ExpectRefusedBody relies on.
Ref<TROComplexType> ReadStructFromBody(const ByteArray& body, const TROClass& declared) {
  TROBinMessage message;
  message.ReadFromBody(TROMessageKind::Event, body);
  Ref<TROComplexType> value;
  message.ReadStruct("Value", declared, value);
  message.CheckEnd();
  return value;
}

ByteArray WriteValueBody(const Ref<TROComplexType>& value, const TROClass& declared) {
  TROBinMessage message;
  message.Initialize(TROMessageKind::Event, Client, "S", "Op", "");
  message.WriteStruct("Value", value, declared);
  // Each header takes its length byte plus its characters, 6 bytes in all; cutting them off leaves
  // the value alone for the comparison.
  return ByteArray(message.Body().begin() + 2 + 3 + 1, message.Body().end());  // past "S", "Op", ""
}

// Writing and reading are each checked against the fixed bytes, so a mistake that writer and
// reader share would still show.
TEST(TROBinMessageGolden, TimespanOfEightHours) {
  Ref<Timespan> span = MakeRef<Timespan>();
  span->set_Ticks(EightHours);
  EXPECT_EQ(WriteValueBody(span, Timespan::StaticClass()), TimespanEightHours);
  Ref<TROComplexType> read = ReadStructFromBody(ValueBody(TimespanEightHours), Timespan::StaticClass());
  EXPECT_TRUE(ValuesEqual(read.get(), span.get()));
}

// The byte comparison covers the whole sequence of tags, while ID, State, Description and Duration
// hold values that differ from zero or empty and so pin their own places.
TEST(TROBinMessageGolden, Task) {
  Ref<Task> task = FixtureTask();
  EXPECT_EQ(WriteValueBody(task, Task::StaticClass()), TaskFixture());
  Ref<TROComplexType> read = ReadStructFromBody(ValueBody(TaskFixture()), Task::StaticClass());
  EXPECT_TRUE(ValuesEqual(read.get(), task.get()));
}

TEST(TROBinMessageGolden, ApplyUpdatesRequest) {
  Ref<UpdateableObjectArray> updates = MakeRef<UpdateableObjectArray>();
  updates->Add(FixtureTask());
  // A null reference keeps its slot, so the count on the wire is 3 and not 2.
  updates->Add(Ref<UpdateableObject>());
  updates->Add(MakeRef<Calendar>());
  TROBinMessage request;
  request.Initialize(TROMessageKind::Request, Client, "ZelqoServiceLibrary", "ZelqoService", "ApplyUpdates");
  request.WriteArray("Updates", updates, UpdateableObjectArray::StaticClass());
  // The body is well under the deflate limit, so ToBytes leaves it plain, as the fixture expects.
  EXPECT_EQ(request.ToBytes(), ApplyUpdatesFixture());

  TROBinMessage read;
  read.ReadFromBytes(ApplyUpdatesFixture());
  EXPECT_EQ(read.Kind(), TROMessageKind::Request);
  EXPECT_EQ(read.ClientID(), Client);
  EXPECT_EQ(read.LibraryName(), "ZelqoServiceLibrary");
  EXPECT_EQ(read.InterfaceName(), "ZelqoService");
  EXPECT_EQ(read.MessageName(), "ApplyUpdates");
  Ref<TROArray> array;
  read.ReadArray("Updates", UpdateableObjectArray::StaticClass(), array);
  read.CheckEnd();
  ASSERT_TRUE(array);
  // The cast rests on ReadArray having checked that the class is the declared array class or a
  // descendant.
  auto* typed = static_cast<UpdateableObjectArray*>(array.get());
  ASSERT_EQ(typed->get_Count(), 3);
  // Each element arrives with its own class.
  EXPECT_EQ(&typed->get_Items(0)->GetClass(), &Task::StaticClass());
  EXPECT_FALSE(typed->get_Items(1));
  // Classes are compared by address, which relies on GetClass and StaticClass giving the same
  // object.
  EXPECT_EQ(&typed->get_Items(2)->GetClass(), &Calendar::StaticClass());
  EXPECT_TRUE(ValuesEqual(array.get(), updates.get()));
}

TEST(TROBinMessageGolden, ExceptionAnswerRaisesTheRegisteredClass) {
  TROBinMessage answer;
  answer.Initialize(TROMessageKind::Exception, Client, "ZelqoServiceLibrary", "ZelqoService", "Projects");
  answer.WriteException("ZelqoServiceException", u"Not logged in");
  EXPECT_EQ(answer.ToBytes(), NotLoggedInFixture());

  TROBinMessage read;
  read.ReadFromBytes(NotLoggedInFixture());
  // Stops the test on a wrong kind, since RaiseException would read any other body as a class name
  // and a message.
  ASSERT_EQ(read.Kind(), TROMessageKind::Exception);
  try {
    // An exception of another type passes the handler by, and the test framework reports it as a
    // failure.
    read.RaiseException();
  } catch (const ZelqoServiceException& e) {
    EXPECT_STREQ(e.what(), "Not logged in");
    return;
  }
  FAIL() << "no ZelqoServiceException";
}

TEST(TROBinMessageGolden, AnUnregisteredExceptionClassRaisesTheUnregisteredException) {
  ByteArray body = Bytes().Append(Headers("ZelqoService", "Projects")).Str8("FooException")({0x05, 0x01, 0, 0, 0, 'x', 0}).b;
  TROBinMessage read;
  read.ReadFromBytes(Envelope(0x03, body));
  try {
    read.RaiseException();
  } catch (const EROUnregisteredServerException& e) {
    // The name from the message is kept apart from the text: what() holds the service's message
    // alone.
    EXPECT_EQ(e.ServerClassName(), "FooException");
    EXPECT_STREQ(e.what(), "x");
    // Compiles only while the class derives from EROException, so code that catches the family
    // catches this one too.
    const EROException& family = e;
    (void)family;
    return;
  }
  FAIL() << "no EROUnregisteredServerException";
}

// --- Refusals: each raises the EROException family, never crashes, leaks nothing. ---

void ExpectRefusedBody(const ByteArray& body, const TROClass& declared, const char* why) {
  // Covers trailing bytes as well, since ReadStructFromBody ends with CheckEnd.
  EXPECT_THROW(ReadStructFromBody(body, declared), EROFormatError) << why;
}

void ExpectRefusedMessage(const ByteArray& message, const char* why) {
  TROBinMessage read;
  // The refusal has to come from ReadFromBytes itself, before a value is asked for.
  EXPECT_THROW(read.ReadFromBytes(message), EROFormatError) << why;
}

TEST(TROBinMessageRefusal, EveryPrefixOfTheTaskFixture) {
  ByteArray body = ValueBody(TaskFixture());
  // Cuts the body at each length from 0 to one byte short, so the end falls in the headers first
  // and then inside each value in turn.
  for (size_t n = 0; n < body.size(); ++n)
    ExpectRefusedBody(ByteArray(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(n)), Task::StaticClass(),
                      "prefix");
  // With an envelope the first 32 lengths cut the envelope itself; from there on the stored length
  // promises more bytes than follow.
  ByteArray message = Envelope(0x04, body);
  for (size_t n = 0; n < message.size(); ++n)
    ExpectRefusedMessage(ByteArray(message.begin(), message.begin() + static_cast<std::ptrdiff_t>(n)), "prefix");
}

TEST(TROBinMessageRefusal, BadValues) {
  ByteArray task = TaskFixture();
  // State, counted back from the end past Version, TaskType, TaskOwner, Stop and Status.
  size_t stateAt = task.size() - 9 - 5 - 9 - UnsetDate().size() - 5 - 3;
  // Guards the sum above: 9 + 5 + 9 + 22 + 5 + 3 puts the tag of State 53 bytes before the end. A
  // shifted offset shows here and not as a refusal for the wrong reason.
  ASSERT_EQ(task[stateAt], 0x04);

  // State takes three bytes, so the cases below change its tag at stateAt, its enumeration id at +
  // 1 and its ordinal at + 2.
  ByteArray wrongTag = task;
  wrongTag[stateAt] = 0x02;  // an i64 tag where the enumerated State stands
  ExpectRefusedBody(ValueBody(wrongTag), Task::StaticClass(), "wrong tag");

  ByteArray badOrdinal = task;
  badOrdinal[stateAt + 2] = 0x04;  // UpdateState has ordinals 0 to 3
  ExpectRefusedBody(ValueBody(badOrdinal), Task::StaticClass(), "ordinal 4");

  ByteArray wrongEnum = task;
  wrongEnum[stateAt + 1] = 0x04;  // a SpaceType where UpdateState is expected
  ExpectRefusedBody(ValueBody(wrongEnum), Task::StaticClass(), "wrong enumeration id");

  ByteArray tusk = task;
  // Index 4 is the second letter of the name, after the tag, the presence byte, the length byte
  // and the "T".
  tusk[4] = 'u';  // "Task" becomes the unregistered "Tusk"
  ExpectRefusedBody(ValueBody(tusk), Task::StaticClass(), "unregistered class");

  // The refusal comes at the class name, before the fields behind it are read.
  ByteArray share = Bytes()({0x07, 0x01}).Str8("Share")({0x07, 0x00})({0x04, 0x00, 0x00}).b;
  ExpectRefusedBody(ValueBody(share), Task::StaticClass(), "a Share where a Task is declared");

  ByteArray presence = task;
  presence[1] = 0x02;  // a presence flag is 0 or 1
  ExpectRefusedBody(ValueBody(presence), Task::StaticClass(), "presence 2");

  ByteArray longText = Bytes()({0x05, 0x10, 0x00, 0x00, 0x00, 'A', 0x00}).b;  // 16 units announced, 1 there
  TROBinMessage read;
  read.ReadFromBody(TROMessageKind::Event, ValueBody(longText));
  CString text;
  // The 2 bytes left hold one unit, so a length of 16 is refused before the text is allocated.
  EXPECT_THROW(read.ReadWideString("Text", text), EROFormatError);

  ExpectRefusedBody(ValueBody(Bytes().Append(TimespanEightHours)({0x00}).b), Timespan::StaticClass(),
                    "a trailing byte");
}

TEST(TROBinMessageRefusal, AnArrayCountBeyondTheBytesLeftAllocatesNothing) {
  // The ten bytes behind the count leave room for 5 struct elements of 2 bytes, far fewer than the
  // 4,294,967,295 announced.
  ByteArray array = Bytes()({0x08, 0x01}).Str8("TaskArray")({0xFF, 0xFF, 0xFF, 0xFF}).Append(ByteArray(10, 0x00)).b;
  TROBinMessage read;
  read.ReadFromBody(TROMessageKind::Event, ValueBody(array));
  Ref<TROArray> value;
  EXPECT_THROW(read.ReadArray("Tasks", TaskArray::StaticClass(), value), EROFormatError);
  // ReadArray assigns its result last, so after a refusal the reference is still null.
  EXPECT_FALSE(value);
}

TEST(TROBinMessageRefusal, Envelope) {
  // Each case damages its own copy in one place, so one rule is broken at a time.
  ByteArray good = ApplyUpdatesFixture();

  ByteArray magic = good;
  magic[3] = '2';
  ExpectRefusedMessage(magic, "bad magic");

  ByteArray kind = good;
  // The defined kinds run from 1 to 6, so 7 is the first one above the range.
  kind[4] = 7;
  ExpectRefusedMessage(kind, "unknown kind");

  ByteArray reserved = good;
  // Changes the second byte of the reserved field, which a check of the first byte alone would
  // miss.
  reserved[7] = 0x01;
  ExpectRefusedMessage(reserved, "reserved u16 not 0");

  ByteArray flags = good;
  flags[5] = 0x02;
  ExpectRefusedMessage(flags, "unknown flag");

  ByteArray trailing = good;
  trailing.push_back(0x00);
  ExpectRefusedMessage(trailing, "trailing bytes");

  ByteArray rawDiffers = good;
  // Flips the lowest bit of the raw length and leaves the stored length at offset 28 as it was.
  rawDiffers[24] ^= 0x01;
  ExpectRefusedMessage(rawDiffers, "raw and stored length differ without deflate");
}

// A deflated message whose envelope claims rawLength.
ByteArray DeflatedMessage(uint32_t rawLength, size_t bodySize) {
  TROBinMessage message;
  message.Initialize(TROMessageKind::Event, Client, "L", "S", "O");
  // The three headers take 6 bytes and the AnsiString's tag and length 5, so a body of 8000 bytes
  // has 7989 letters. A bodySize under 4096 would not be deflated at all.
  message.WriteAnsiString("Padding", std::string(bodySize - 6 - 5, 'a'));
  ByteArray bytes = message.ToBytes();
  ByteArray raw = U32(rawLength);
  // Replaces the raw length alone; the compressed stream and the stored length stay true.
  std::copy(raw.begin(), raw.end(), bytes.begin() + 24);
  return bytes;
}

TEST(TROBinMessageRefusal, DeflatedBodies) {
  ByteArray message = DeflatedMessage(8000, 8000);
  ASSERT_EQ(message[5], 0x01);
  // The claim of 8000 is right here, so this message must be accepted; it shows that the refusals
  // below come from the changed values.
  TROBinMessage fine;
  fine.ReadFromBytes(message);

  // The cap is checked on the raw length, before anything is inflated.
  TROBinMessage capped(TROBinMessageOptions{.MaxInflatedSize = 7999});
  EXPECT_THROW(capped.ReadFromBytes(message), EROFormatError);
  // The default cap is 67,108,864 bytes, well below the 4,294,967,295 claimed here.
  ExpectRefusedMessage(DeflatedMessage(0xFFFFFFFF, 8000), "raw length above the default cap");

  // One byte off in each direction, to show that the inflated size has to match exactly and not
  // merely fit.
  ExpectRefusedMessage(DeflatedMessage(7999, 8000), "inflates to more than the raw length");
  ExpectRefusedMessage(DeflatedMessage(8001, 8000), "inflates to less than the raw length");

  ByteArray corrupt = message;
  // Inverts one byte inside the compressed data. The envelope stays consistent, so the damage
  // shows only when the body is inflated.
  corrupt[TROBinMessage::EnvelopeSize + 5] ^= 0xFF;
  ExpectRefusedMessage(corrupt, "corrupt deflate stream");
}

TEST(TROBinMessageCompression, BodiesFrom4096BytesTravelDeflated) {
  // The last size that travels plain and the first that is deflated.
  for (size_t raw : {size_t{4095}, size_t{4096}}) {
    TROBinMessage message;
    message.Initialize(TROMessageKind::Event, Client, "L", "S", "O");  // 6 header bytes
    // The letters fill the body to the exact size: 4084 for 4095 bytes and 4085 for 4096.
    std::string padding(raw - 6 - 5, 'a');                             // AnsiString tag and length: 5 bytes
    message.WriteAnsiString("Padding", padding);
    ASSERT_EQ(message.Body().size(), raw);
    ByteArray bytes = message.ToBytes();
    // Put together from single bytes and not by TROBinMessage, so the envelope's layout is checked
    // apart from the reader.
    uint32_t rawLength = bytes[24] | bytes[25] << 8 | bytes[26] << 16 | bytes[27] << 24;
    uint32_t stored = bytes[28] | bytes[29] << 8 | bytes[30] << 16 | bytes[31] << 24;
    EXPECT_EQ(rawLength, raw);
    if (raw < TROBinMessage::DeflateThreshold) {
      EXPECT_EQ(bytes[5], 0x00);
      EXPECT_EQ(stored, raw);
    } else {
      EXPECT_EQ(bytes[5], 0x01);
      // A run of one letter compresses well, so the stored length must come out smaller.
      EXPECT_LT(stored, raw);
    }
    // One call reads both forms; the caller does not have to know whether the body was deflated.
    TROBinMessage read;
    read.ReadFromBytes(bytes);
    std::string back;
    read.ReadAnsiString("Padding", back);
    read.CheckEnd();
    EXPECT_EQ(back, padding);
  }
}

TEST(TROBinMessageValues, SimpleValuesRoundTrip) {
  TROBinMessage message;
  message.Initialize(TROMessageKind::Response, Client, "L", "S", "O");
  message.WriteInteger("I", -5);
  // The smallest value has only its top bit set, which tests the highest byte and the sign.
  message.WriteInt64("L", INT64_MIN);
  // 0.1 has no exact binary form, so the exact comparison below shows that the bits survive.
  message.WriteDouble("D", 0.1);
  message.WriteWideString("Null", CString());
  // The last character is a surrogate pair, so these 5 characters travel as 6 units.
  message.WriteWideString("Text", u"\u00e9t\u00e9 \U0001F600");
  message.WriteEnumerated("E", SpaceTypeType, SpaceType_ProductionSpace);
  TROBinMessage read;
  read.ReadFromBytes(message.ToBytes());
  int32_t i = 0;
  int64_t l = 0;
  double d = 0;
  CString null, text;
  int32_t e = 0;
  // The reads must follow the order of the writes; the names are not compared with anything in the
  // body.
  read.ReadInteger("I", i);
  read.ReadInt64("L", l);
  read.ReadDouble("D", d);
  read.ReadWideString("Null", null);
  read.ReadWideString("Text", text);
  read.ReadEnumerated("E", SpaceTypeType, e);
  read.CheckEnd();
  EXPECT_EQ(i, -5);
  EXPECT_EQ(l, INT64_MIN);
  EXPECT_EQ(d, 0.1);
  // A null text travels as length 0 and reads as an empty, non-null text.
  EXPECT_FALSE(null.IsNull());
  EXPECT_EQ(null.GetLength(), 0);
  EXPECT_EQ(text.View(), std::u16string_view(u"\u00e9t\u00e9 \U0001F600"));
  EXPECT_EQ(e, SpaceType_ProductionSpace);
}

TEST(TROBinMessageValues, PollAnswerCarriesEventBodies) {
  TROBinMessage event;
  event.Initialize(TROMessageKind::Event, Client, "ZelqoServiceLibrary", "ServerUpdateSink", "ServerUpdates");
  event.WriteInteger("Value", 42);
  TROBinMessage answer;
  answer.Initialize(TROMessageKind::PollAnswer, Client, "ZelqoServiceLibrary", "ServerUpdateSink", "");
  // The same body twice: the second is found only if the length of the first is kept to.
  ByteArray bodies[] = {event.Body(), event.Body()};
  answer.WritePollAnswer(bodies);

  TROBinMessage read;
  read.ReadFromBytes(answer.ToBytes());
  std::vector<ByteArray> events = read.ReadPollAnswer();
  ASSERT_EQ(events.size(), 2u);
  TROBinMessage first;
  // Each event body starts with headers of its own, so it can be read without the answer that
  // carried it.
  first.ReadFromBody(TROMessageKind::Event, events[0]);
  EXPECT_EQ(first.MessageName(), "ServerUpdates");
  int32_t value = 0;
  first.ReadInteger("Value", value);
  first.CheckEnd();
  EXPECT_EQ(value, 42);

  // Announces 2,147,483,647 events with no byte behind the count, so the count has to be refused
  // before space is reserved.
  ByteArray tooMany = Bytes().Append(Headers("ServerUpdateSink", ""))({0xFF, 0xFF, 0xFF, 0x7F}).b;
  TROBinMessage refused;
  refused.ReadFromBody(TROMessageKind::PollAnswer, tooMany);
  EXPECT_THROW(refused.ReadPollAnswer(), EROFormatError);
}

}  // namespace
}  // namespace zelqo::contract

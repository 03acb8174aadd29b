// Whole forms in the component streams: sets and enumerations by name, references to other
// components of the form resolved after the whole form is read, and what a failed read
// leaves behind.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ComponentClasses.h"
#include "platform/StoredProperties.h"
#include "platform/TComponent.h"
#include "platform/TFiler.h"

namespace zelqo::platform {
namespace {

// The index is the enumeration value and the bit number of a set: value 1 and bit 0b010 both mean
// clGreen.
constexpr const char16_t* ColourNames[] = {u"clRed", u"clGreen", u"clBlue"};

// A component with a set, an enumeration and a reference to another TPart of the form. It
// counts the instances alive, so that a test sees what a failed read left.
class TPart : public TComponent {
 public:
  explicit TPart(TComponent* owner) : TComponent(owner) { ++Alive; }
  ~TPart() override {
    --Alive;
    // Withdraws the request made to the peer, which would otherwise keep a pointer to a destroyed
    // part.
    SetPeer(nullptr);
  }

  void DefineProperties(TFiler& filer) override {
    DefineStoredSet(filer, u"Colours", Colours, 0, ColourNames, [this](uint32_t bits) { Colours = bits; });
    DefineStoredEnum(filer, u"Main", Main, 0, ColourNames, [this](int32_t v) { Main = v; });
    DefineStoredReference<TPart>(filer, u"Peer", Peer, [this](TPart* p) { SetPeer(p); });
    DefineStoredInteger(filer, u"Size", Size, 0, [this](int32_t v) {
      // Throws before the assignment, so a refused value leaves Size as it was.
      if (v < 0) throw std::invalid_argument("no negative sizes");
      Size = v;
    });
  }
  void Loaded() override {
    TComponent::Loaded();
    // Keeps what Peer was at this moment, so a test can tell a reference resolved before Loaded
    // from one resolved after it.
    PeerAtLoaded = Peer;
    ++LoadedCalls;
  }
  void SetPeer(TPart* value) {
    // The old peer is released before Peer is overwritten, as its address is lost afterwards.
    // Setting the same peer again withdraws the request and makes it anew.
    if (Peer) Peer->RemoveFreeNotification(this);
    Peer = value;
    if (Peer) Peer->FreeNotification(this);
  }

  uint32_t Colours = 0;
  int32_t Main = 0;
  int32_t Size = 0;
  TPart* Peer = nullptr;
  TPart* PeerAtLoaded = nullptr;
  int LoadedCalls = 0;
  // Shared by all tests in the process, so a test compares it with a value taken beforehand and
  // not with zero.
  static inline int Alive = 0;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    // Clears the pointer when the peer goes first, so that the destructor's SetPeer does not touch
    // a freed part.
    if (operation == TOperation::opRemove && component == Peer) Peer = nullptr;
  }
};

// Registers TPart for the tests of this file.
class FormStreams : public ::testing::Test {
 protected:
  void SetUp() override { RegisterComponentClass<TPart>(); }
  void TearDown() override { UnregisterComponentClass<TPart>(); }

  static std::string Store(TComponent& root) {
    std::string form;
    TWriter(form).WriteRootComponent(root);
    return form;
  }
  // Null for a component that is not a TPart as well as for a null result of the search.
  static TPart* Part(TComponent& root, const char16_t* name) { return dynamic_cast<TPart*>(root.FindComponent(name)); }
  // A form of two parts, A (blue and green, main green, peer B) and B (peer A).
  static std::string TwoParts() {
    TComponent form(nullptr);
    form.SetName(u"Form1");
    auto* a = new TPart(&form);
    a->SetName(u"A");
    auto* b = new TPart(&form);
    b->SetName(u"B");
    // Bits 1 and 2 are set, so the stored set holds clGreen and then clBlue; the tests below
    // search for these names to edit the bytes.
    a->Colours = 0b110;
    a->Main = 1;
    // The parts refer to each other, so A's reference names a part that is read after it.
    a->SetPeer(b);
    b->SetPeer(a);
    return Store(form);
  }
  // The message of what reading form into root raises, empty when nothing is raised.
  static std::string ReadError(TComponent& root, const std::string& form) {
    try {
      TReader(form).ReadRootComponent(root);
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }
};

TEST_F(FormStreams, AFormReadsIntoAFreshRootAndWritesTheSameBytes) {
  const std::string form = TwoParts();
  EXPECT_EQ(form.substr(0, 4), "TPF0");
  EXPECT_NE(form.find(std::string("\x0B\x07" "clGreen\x06" "clBlue\x00", 16)), std::string::npos)
      << "a set is its members' names and an empty one";

  TComponent fresh(nullptr);
  TReader(form).ReadRootComponent(fresh);
  EXPECT_EQ(fresh.Name(), u"Form1");
  TPart* a = Part(fresh, u"A");
  TPart* b = Part(fresh, u"B");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Colours, 0b110u);
  EXPECT_EQ(a->Main, 1);
  EXPECT_EQ(a->Peer, b) << "a reference to a component read after it";
  EXPECT_EQ(b->Peer, a);
  EXPECT_EQ(a->PeerAtLoaded, b) << "references are resolved before Loaded";
  EXPECT_EQ(a->LoadedCalls, 1);
  EXPECT_FALSE(a->IsLoading());
  // Writing the read form again also covers what the single checks leave out, such as the order of
  // parts and the omission of values equal to their default.
  EXPECT_EQ(Store(fresh), form);
}

TEST_F(FormStreams, ComponentsTheRootHasAlreadyAreReadInto) {
  const std::string form = TwoParts();
  TComponent root(nullptr);
  // Made before the read and with a name the form also uses, so the reader has to find this part
  // instead of making a second A; B is the only one added.
  auto* a = new TPart(&root);
  a->SetName(u"A");
  a->Size = 4;
  TReader(form).ReadRootComponent(root);
  EXPECT_EQ(Part(root, u"A"), a);
  EXPECT_EQ(a->Colours, 0b110u);
  EXPECT_EQ(a->Size, 4) << "a property the form does not hold stays";
  EXPECT_EQ(root.ComponentCount(), 2);
}

TEST_F(FormStreams, ANameThatResolvesToNothingLeavesTheReferenceNil) {
  std::string form = TwoParts();
  // Rename B in the stored form: A's peer "B" now names no component.
  const size_t at = form.find(std::string("\x05TPart\x01" "B", 8));
  ASSERT_NE(at, std::string::npos);
  // The match is a length byte, the five letters of TPart, another length byte and the name, so
  // offset 7 is the B. The new name is as long, so no length byte changes.
  form[at + 7] = 'C';
  TComponent fresh(nullptr);
  TReader(form).ReadRootComponent(fresh);
  ASSERT_NE(Part(fresh, u"A"), nullptr);
  EXPECT_EQ(Part(fresh, u"A")->Peer, nullptr);
  // B's own properties are untouched by the renaming, so its reference to A still resolves.
  EXPECT_EQ(Part(fresh, u"C")->Peer, Part(fresh, u"A"));
}

TEST_F(FormStreams, BadFormsNameTheFailureAndLeaveNothingOnTheRoot) {
  std::string good = TwoParts();
  std::string badSize = good;
  // A's list ends after its reference; a Size property of -1 goes before the end.
  const size_t end = good.find(std::string("\x04Peer\x07\x01" "B", 8)) + 8;
  // The seven bytes are the name's length 4, the letters of Size, the tag 02 and the byte FF for
  // -1. The literals give their sizes explicitly so that the strings do not depend on a
  // terminator.
  badSize.insert(end, std::string("\x04Size\x02\xFF", 7));
  std::string unknownMember = good;
  // The first clBlue is in A's Colours, the only set stored. The replacement has the same length,
  // so the reader fails on the name and not on the layout.
  unknownMember.replace(unknownMember.find("clBlue"), 6, "clPink");
  std::string unknownClass = good;
  unknownClass.replace(unknownClass.find("TPart"), 5, "TNope");
  // Cuts the form after "clB" while the length byte still promises six letters, so the stream ends
  // inside a member's name.
  std::string truncatedSet = good.substr(0, good.find("clBlue") + 3);
  std::string selfOfOtherClass = good;
  // B's peer named as the form itself, a TComponent.
  const size_t peerB = selfOfOtherClass.rfind(std::string("\x04Peer\x07\x01" "A", 8));
  // Offset 6 is the length byte of the name, after one length byte, four letters and the tag.
  // Length and name are replaced together because Form1 has five letters where A had one.
  selfOfOtherClass.replace(peerB + 6, 2, std::string("\x05" "Form1", 6));
  const struct {
    const char* what;
    std::string form;
    std::string error;
  } cases[] = {
      {"a setter that refuses", badSize, "Error reading A.Size: no negative sizes"},
      {"a set member that is none", unknownMember, "Error reading A.Colours: Invalid property value"},
      {"a class that is not registered", unknownClass, "Class TNope not found"},
      {"a truncated set", truncatedSet, "Error reading A.Colours: Stream read error"},
      {"a reference to a component of another class", selfOfOtherClass,
       "Error reading B.Peer: Form1 is not a component this property can refer to"},
      {"no signature", good.substr(4), "Invalid stream format"},
  };
  for (const auto& c : cases) {
    TComponent root(nullptr);
    auto* kept = new TPart(&root);
    kept->SetName(u"Kept");
    // Taken after Kept is made, so an equal count after the failure means that the parts made by
    // the reader are gone and Kept is not.
    const int alive = TPart::Alive;
    EXPECT_EQ(ReadError(root, c.form), c.error) << c.what;
    EXPECT_EQ(TPart::Alive, alive) << c.what << ": the parts it made are freed";
    EXPECT_EQ(root.ComponentCount(), 1) << c.what;
    EXPECT_EQ(kept->Peer, nullptr) << c.what;
    EXPECT_FALSE(root.IsLoading()) << c.what;
  }
}

TEST_F(FormStreams, AReferenceToItselfResolves) {
  TComponent form(nullptr);
  form.SetName(u"Form1");
  auto* a = new TPart(&form);
  a->SetName(u"A");
  a->SetPeer(a);
  TComponent fresh(nullptr);
  // The string returned by Store lives until the end of this statement, which covers the whole
  // read.
  TReader(Store(form)).ReadRootComponent(fresh);
  TPart* read = Part(fresh, u"A");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Peer, read);
}

TEST_F(FormStreams, ReferencesReadWithoutAFormWaitForTheirFixup) {
  TComponent form(nullptr);
  auto* a = new TPart(&form);
  a->SetName(u"A");
  auto* b = new TPart(&form);
  b->SetName(u"B");
  a->SetPeer(b);
  std::string stored;
  TWriter(stored).WriteProperties(*a);
  // Clears the reference after it is stored, so a peer seen later can only come from the reader.
  a->SetPeer(nullptr);
  TReader reader(stored);
  reader.ReadProperties(*a);
  // Reading the properties alone gives the reader no form to search, so the name stays pending
  // until FixupReferences supplies one.
  EXPECT_EQ(a->Peer, nullptr);
  reader.FixupReferences(form);
  EXPECT_EQ(a->Peer, b);
}

TEST(StoredProperties, EnumerationsAndSetsAreStoredByName) {
  const struct {
    uint32_t bits;
    std::vector<std::u16string> members;
    std::string stored;
  } sets[] = {
      {0b001, {u"clRed"}, std::string("\x0B\x05" "clRed\x00", 8)},
      {0b101, {u"clRed", u"clBlue"}, std::string("\x0B\x05" "clRed\x06" "clBlue\x00", 15)},
      {0, {}, std::string("\x0B\x00", 2)},
  };
  for (const auto& c : sets) {
    std::string out;
    TWriter w(out);
    // The default is the full set here, so that the empty set differs from it and is written too,
    // as the tag and the closing empty name.
    DefineStoredSet(w, u"S", c.bits, 0b111, ColourNames, [](uint32_t) {});
    EXPECT_EQ(out, "\x01S" + c.stored) << c.bits;
    EXPECT_EQ(TReader(c.stored).ReadSet(), c.members) << c.bits;
  }
  std::string out;
  TWriter w(out);
  DefineStoredEnum(w, u"E", 2, 0, ColourNames, [](int32_t) {});
  // Value 2 is stored as the property name, the tag 07 and the six letters of clBlue. The literal
  // is split after \x01 because the E would otherwise be read as part of the hex escape.
  EXPECT_EQ(out, std::string("\x01" "E\x07\x06" "clBlue", 10));
  std::string none;
  TWriter unchanged(none);
  DefineStoredSet(unchanged, u"S", 0b111, 0b111, ColourNames, [](uint32_t) {});
  EXPECT_TRUE(none.empty()) << "a new object's value is not stored";
}

}  // namespace
}  // namespace zelqo::platform

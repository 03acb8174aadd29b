// The change guard sees every change the grid makes to its data: for each way a user changes
// the list (a typed value committed, in place or through a copy; a row inserted and committed
// or taken back; a cell cleared; a row deleted), the list's state moves only between a
// BeginChange and its EndChange, and the guard is left closed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "grid/testing/EditingGridTest.h"

namespace zelqo {
namespace {

using testing::EditingGridTest;
using testing::EditItemOf;

constexpr InsertPosition InsertBefore{1};

// Reads the watched state when the outermost change opens and when it closes.
class StateRecordingGuard : public Implements<TBaseInterfacedObject, IDataChangeGuard> {
 public:
  explicit StateRecordingGuard(std::function<std::u16string()> state) : State_(std::move(state)) {}

  void BeginChange() override {
    if (Depth++ == 0) Opened.push_back(State_());
  }
  void EndChange() override {
    if (--Depth == 0) Closed.push_back(State_());
  }

  int Depth = 0;
  std::vector<std::u16string> Opened;
  std::vector<std::u16string> Closed;

 private:
  std::function<std::u16string()> State_;
};

class ChangeGuardTest : public EditingGridTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Show(400, 200));
    Items_ = BindItems({u"abc", u"def", u"ghi"});
    Guard_ = MakeRef<StateRecordingGuard>([this] { return State(); });
    Tree_->set_ChangeGuard(Guard_);
  }
  // The items in order, by text.
  std::u16string State() {
    std::u16string state;
    for (int32_t i = 0; i < Items_->Count(); ++i) {
      const CString text = EditItemOf(Items_->get_Item(i))->Text;
      state += (CString::IsNullOrEmpty(text) ? std::u16string() : text.ToNativeString()) + u"|";
    }
    return state;
  }
  void TypeX() {
    Key(Qt::Key_X);
    Settle();
    Type(Qt::Key_Return);
  }

  Ref<ObservableCollection> Items_;
  Ref<StateRecordingGuard> Guard_;
};

TEST_F(ChangeGuardTest, TheListChangesOnlyInsideTheGuardsChanges) {
  const struct {
    const char* Name;
    bool CopyOnRowStart;
    std::function<void()> Act;
    std::u16string After;
  } cases[] = {
      {"a typed value stored in place, then committed", false,
       [this] {
         TypeX();
         Key(Qt::Key_Down);
       },
       u"x|def|ghi|"},
      {"a typed value in a copy, committed in the original's place", true,
       [this] {
         TypeX();
         Key(Qt::Key_Down);
       },
       u"x|def|ghi|"},
      {"an inserted row, committed", false,
       [this] {
         Key(Qt::Key_Insert);
         TypeX();
         Key(Qt::Key_Up);
       },
       u"x|abc|def|ghi|"},
      {"an inserted row, taken back", false,
       [this] {
         Key(Qt::Key_Insert);
         Key(Qt::Key_Escape);
       },
       u"abc|def|ghi|"},
      {"a cleared cell", false, [this] { Key(Qt::Key_Delete); }, u"|def|ghi|"},
      {"Ctrl+Delete", false, [this] { Key(Qt::Key_Delete, Qt::ControlModifier); },
       u"def|ghi|"},
      {"DeleteRow", false, [this] { EXPECT_TRUE(Tree_->DeleteRow()); }, u"def|ghi|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    Tree_->CopyOnRowStart = c.CopyOnRowStart;
    const std::u16string before = State();
    c.Act();
    const std::u16string after = State();
    EXPECT_EQ(after, c.After);
    EXPECT_EQ(Guard_->Depth, 0);
    ASSERT_FALSE(Guard_->Opened.empty());
    ASSERT_EQ(Guard_->Opened.size(), Guard_->Closed.size());
    // Chained: each change opens on the state the one before left.
    std::u16string expected = before;
    for (size_t i = 0; i < Guard_->Opened.size(); ++i) {
      EXPECT_EQ(Guard_->Opened[i], expected) << "change " << i << " opened on a state changed outside";
      expected = Guard_->Closed[i];
    }
    EXPECT_EQ(expected, after) << "changed after the last change closed";
  }
}

TEST_F(ChangeGuardTest, DeleteRowWithoutACurrentRowChangesNothing) {
  Tree_->set_DataList(MakeRef<ObservableCollection>());
  Tree_->Initialize();
  EXPECT_FALSE(Tree_->DeleteRow());
  EXPECT_TRUE(Guard_->Opened.empty());
}

}  // namespace
}  // namespace zelqo

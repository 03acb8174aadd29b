// The resource-requirement editor on the demo data: adding and removing requirements, the
// property conditions, the implementing resource, and following the active window.
#include "app/windows/task/TfrmTaskResourceRequirementEditor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "app/modules/UpdateRecords.h"
#include "app/widgets/TDropDownComboBox.h"
#include "app/windows/main/WindowEvents.h"
#include "app/windows/task/RequirementConditionItem.h"
#include "app/windows/task/testing/GridTyping.h"
#include "app/windows/task/testing/TaskWindowFixture.h"
#include "data/TListDataset.h"
#include "grid/TTreeControl.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {
namespace {

namespace demo = testing::demo;
using Item = TfrmTaskResourceRequirementEditor::TPropertyValueEditorItem;

// A task of the office move project that starts without requirements, which lets the tests below
// count what they add from zero.
constexpr int64_t MoveFurniture = 202;

CTimeSpan Hours(int64_t h) { return CTimeSpan(h * CTimeSpan::TicksPerHour); }

// A null list gives an empty vector, so "no pick list" and "empty pick list" look alike to the
// caller. Empty entries are kept as "".
std::vector<std::string> Texts(const Ref<IList>& list) {
  std::vector<std::string> texts;
  for (int32_t i = 0; list && i < list->Count(); ++i) texts.push_back(list->get_Item(i).ToString().ToUtf8());
  return texts;
}

std::vector<std::string> Items(QComboBox* box) {
  std::vector<std::string> items;
  for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
  return items;
}

// Edit has to come first in a test: it opens the editor through the task window and sets Editor,
// which the other helpers use without a check. After that, Add and Select act on the two lists,
// and Available, Condition and Kind read back what the editor shows.
class RequirementEditorTest : public testing::TaskWindowFixture {
 protected:
  // The editor of the task properties window, opened by its "Edit ...", on the task.
  TfrmTaskResourceRequirementEditor* Edit(int64_t project, int64_t task) {
    Open(project);
    Choose(task);
    // Goes through the window's action, so the editor gets its module the way it does in use, from
    // the task window and not from the test.
    Window->acEditResources->trigger();
    Editor = Window->ResourceRequirementsEditor();
    // grab() renders the widget at once. The grid is thus painted before the first helper asks for
    // its rows, with no wait for the event loop.
    Editor->ResourceRequirementGrid->grab();
    return Editor;
  }
  // The available list's entries, by description.
  std::vector<std::string> Available() {
    std::vector<std::string> names;
    Ref<IList> items = Editor->ResourceSelectionTree->get_DataList();
    for (int32_t i = 0; items && i < items->Count(); ++i) {
      Ref<IBaseInterface> item = items->get_Item(i).ToInterface();
      // The list holds resources or classes, depending on the radio buttons, so both interfaces
      // are tried.
      if (Ref<IResource> resource = Query<IResource>(item)) names.push_back(resource->get_Description().ToUtf8());
      else if (Ref<IS95ResourceClass> cls = Query<IS95ResourceClass>(item)) names.push_back(cls->get_Description().ToUtf8());
    }
    return names;
  }
  // Adds the available entry of that description.
  void Add(const char* description) {
    std::vector<std::string> names = Available();
    const auto at = std::find(names.begin(), names.end(), description);
    // A failed ASSERT leaves this helper alone, and the calling test goes on; the helper has to
    // return void for it to compile.
    ASSERT_NE(at, names.end()) << description;
    // Available() gives one name per entry in the list's order, so the position of the name is
    // also the row.
    Editor->ResourceSelectionTree->set_Current(static_cast<int32_t>(at - names.begin()));
    Editor->acAddExecute();
    Editor->ResourceRequirementGrid->grab();
  }
  // Makes a requirement row current, as a click on it does.
  void Select(int32_t row) {
    TTreeControl* grid = Editor->ResourceRequirementGrid;
    grid->grab();
    // The first column takes no focus: the row's "Resource" cell becomes current.
    grid->set_Cell(grid->get_View()->get_Row(row)->get_Cells()->get_Item_cell(1));
    // Runs what the cell change has queued, so that the conditions and the resource box are up to
    // date when the helper returns.
    QApplication::processEvents();
  }
  // The condition row at index, kept alive by the editor's list.
  Item* Condition(int32_t index) {
    // Fetched anew at each call, since ShowConditions replaces the items whenever the conditions
    // are shown again. A pointer kept across such a change may dangle.
    return dynamic_cast<Item*>(Editor->ConditionItems()->get_Item(index).ToInterface().get());
  }
  // Asks the first column for its formatted text, because the letter "R" or "C" comes from the
  // cell formatting.
  std::string Kind(int32_t row) {
    Ref<ITreeCell> cell = Editor->ResourceRequirementGrid->get_View()->get_Row(row)->get_Cells()->get_Item_cell(0);
    CObject result;
    bool applied = false;
    cell->GetFormattedData(cell->get_Content()->get_Item_content(0), cell->get_Data(), result, applied);
    return result.ToString().ToUtf8();
  }
  // Reads the task's own list and not the grid's, so the checks see what reached the model.
  Ref<IResourceRequirementList> Requirements(int64_t task) { return TaskOf(task)->get_ResourceRequirements(); }
  // The editor on "Move furniture" with a new requirement of the class "Welder", its row current.
  Ref<IS95ResourceRequirementByClass> WelderRequirement() {
    Edit(demo::OfficeMove, MoveFurniture);
    Editor->SelectClasses->click();
    Add("Welder");
    Select(0);
    // The task had no requirements before, so the one just added is at index 0.
    return Query<IS95ResourceRequirementByClass>(Requirements(MoveFurniture)->get_Item_requirement(0));
  }

  TfrmTaskResourceRequirementEditor* Editor = nullptr;
};

TEST(RequirementEditorPlacement, RightOfTheMainWindowFiftyPixelsLower) {
  // 100 + 800 puts the editor at the window's right edge, x = 900, and 80 + 50 gives y = 130. Its
  // end at 1504 still fits on the 1920 pixels.
  EXPECT_EQ(TfrmTaskResourceRequirementEditor::Placement(QRect(100, 80, 800, 600), 604, 1920), QPoint(900, 130));
  // Past the monitor's right edge it ends at that edge.
  EXPECT_EQ(TfrmTaskResourceRequirementEditor::Placement(QRect(1500, 80, 400, 600), 604, 1920), QPoint(1316, 130));
}

TEST(RequirementEditorLook, CaptionSizeControlsAndHiddenLoadPanel) {
  // Made without a module or a project: what is checked here has to hold before anything is bound.
  TfrmTaskResourceRequirementEditor editor;
  EXPECT_EQ(editor.windowTitle().toStdString(), "Resource requirements");
  // The design's 754 x 400, 150 pixels narrower.
  EXPECT_EQ(editor.size(), QSize(604, 400));
  EXPECT_TRUE(editor.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(editor.SelectResources->isChecked());
  EXPECT_EQ(editor.acAdd->text().toStdString(), ">>");
  EXPECT_EQ(editor.acAdd->toolTip().toStdString(), "Add new resource class");
  EXPECT_EQ(editor.acDelete->text().toStdString(), "<<");
  EXPECT_EQ(editor.acDelete->toolTip().toStdString(), "Delete resource class");
  EXPECT_EQ(editor.acDelete->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
  EXPECT_FALSE(editor.cbImplementingResource->isEnabled());
  EXPECT_EQ(Items(editor.cbImplementingResource), std::vector<std::string>{"Implementing resource"});
  // The panel can be judged after show() alone: a child of a window that is not shown reports
  // itself invisible in any case.
  editor.show();
  EXPECT_FALSE(editor.Panel5->isVisible());
}

TEST_F(RequirementEditorTest, TheFirstRequirementTakesTheTasksDurationTheNextTheFirstOnes) {
  Edit(demo::OfficeMove, MoveFurniture);
  // Without this the first addition could take its duration from an existing requirement and the
  // test would prove nothing.
  ASSERT_EQ(Requirements(MoveFurniture)->Count(), 0);
  Add("Saw 1");
  // Raised from 8 to 10 hours between the two additions, so the two possible sources differ: 8 for
  // the second requirement can come from the first one alone.
  TaskOf(MoveFurniture)->set_Duration(Hours(10));
  Add("Ann");
  Ref<IResourceRequirementList> list = Requirements(MoveFurniture);
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(Query<IS95ResourceRequirement>(list->get_Item_requirement(0))->get_Duration(), Hours(8));
  EXPECT_EQ(Query<IS95ResourceRequirement>(list->get_Item_requirement(1))->get_Duration(), Hours(8));
}

TEST_F(RequirementEditorTest, AClassGivesACRowWithOneEmptyConditionPerPropertyClass) {
  Edit(demo::OfficeMove, MoveFurniture);
  Editor->SelectClasses->click();
  // "Welder" is the one class on offer; once required it leaves the list, which is then empty.
  EXPECT_EQ(Available(), std::vector<std::string>{"Welder"});
  Add("Welder");
  EXPECT_TRUE(Available().empty());
  Select(0);
  EXPECT_EQ(Kind(0), "C");
  // Two items although the requirement has no condition yet: the rows come from the property
  // classes of "Welder", and their values are null.
  ASSERT_EQ(Editor->ConditionItems()->Count(), 2);
  EXPECT_EQ(Condition(0)->get_PropertyClass()->get_Description().ToUtf8(), "Certificate");
  EXPECT_EQ(Condition(1)->get_PropertyClass()->get_Description().ToUtf8(), "Max thickness");
  EXPECT_TRUE(Condition(0)->get_Value().IsNull());
  EXPECT_TRUE(Condition(1)->get_Value().IsNull());
  EXPECT_TRUE(Editor->cbImplementingResource->isEnabled());
}

TEST_F(RequirementEditorTest, AResourceGivesAnRRowNoConditionsAndLeavesTheResourcesView) {
  Edit(demo::OfficeMove, MoveFurniture);
  // The order is the application's, not that of adding; the later checks compare whole lists and
  // depend on it.
  EXPECT_EQ(Available(), (std::vector<std::string>{"Ann", "Bob", "Saw 1"}));
  Add("Saw 1");
  EXPECT_EQ(Available(), (std::vector<std::string>{"Ann", "Bob"}));
  Select(0);
  EXPECT_EQ(Kind(0), "R");
  // A resource requirement has no class, so it shows no conditions, and the implementing-resource
  // box stays disabled.
  EXPECT_EQ(Editor->ConditionItems()->Count(), 0);
  EXPECT_FALSE(Editor->cbImplementingResource->isEnabled());
}

TEST_F(RequirementEditorTest, DeletingKeepsTheAvailableListsIndexOrItsLastRow) {
  Edit(demo::OfficeMove, MoveFurniture);
  Add("Bob");
  Add("Ann");
  EXPECT_EQ(Available(), std::vector<std::string>{"Saw 1"});
  Select(0);
  // Read before the deletion, while the requirement is still there. Asking for the name keeps the
  // test independent of which of the two stands in row 0.
  const std::string first = Requirements(MoveFurniture)->get_Item_requirement(0)->get_Resource()->get_Description().ToUtf8();
  Editor->acDeleteExecute();
  // The deleted resource is offered again, in the application's order.
  const std::vector<std::string> offered = Available();
  EXPECT_EQ(offered.size(), 2u);
  EXPECT_NE(std::find(offered.begin(), offered.end(), first), offered.end());
  // One entry was left with row 0 current; the list has grown to two and row 0 is kept.
  EXPECT_EQ(Editor->ResourceSelectionTree->get_Current(), 0);
  // Row 1 of two is made current, the second deletion brings the list to three, and row 1 must
  // still be current.
  Editor->ResourceSelectionTree->set_Current(1);
  Select(0);
  Editor->acDeleteExecute();
  EXPECT_EQ(Available(), (std::vector<std::string>{"Ann", "Bob", "Saw 1"}));
  EXPECT_EQ(Editor->ResourceSelectionTree->get_Current(), 1);
  EXPECT_EQ(Requirements(MoveFurniture)->Count(), 0);
  // A list grown shorter than the index keeps its last row current.
  Editor->ResourceSelectionTree->set_Current(2);
  // Row 2 of three is current when "Saw 1" goes. Two entries remain, so min(1, 2) moves the
  // selection to row 1.
  Add("Saw 1");
  EXPECT_EQ(Editor->ResourceSelectionTree->get_Current(), 1);
}

TEST_F(RequirementEditorTest, AValueMakesOneConditionClearingItRemovesItAnOperatorAloneNothing) {
  Ref<IS95ResourceRequirementByClass> requirement = WelderRequirement();
  // Drops the records made by adding the requirement, so that the count further down is the
  // condition's alone.
  Module->CancelUpdates();
  // The operator comes without a value, so the handler finds neither a value nor a condition and
  // leaves the requirement alone.
  Condition(1)->set_PropertyOperator(PropertyOperator(PropertyOperator::Greater));
  EXPECT_EQ(requirement->get_RequirementProperties()->Count(), 0);
  Condition(0)->set_PropertyOperator(PropertyOperator(PropertyOperator::Equal));
  Condition(0)->set_Value(CObject(CString(u"EN 287")));
  ASSERT_EQ(requirement->get_RequirementProperties()->Count(), 1);
  Ref<IS95ResourceRequirementProperty> condition = requirement->get_RequirementProperties()->get_Item_property(0);
  EXPECT_EQ(condition->get_Value().ToString().ToUtf8(), "EN 287");
  EXPECT_EQ(condition->get_PropertyOperator(), PropertyOperator(PropertyOperator::Equal));
  // One record although operator and value were set one after the other: the operator alone
  // changed nothing, and the value then made the condition with both.
  ASSERT_EQ(Records(), 1u);
  EXPECT_TRUE(Query<IResourceRequirementPropertyUpdate>(Module->ChangeCache()->get_Item(0).ToInterface()));
  // An empty text, not null, is set here; it has to count as "no value" and remove the condition.
  Condition(0)->set_Value(CObject(CString(u"")));
  EXPECT_EQ(requirement->get_RequirementProperties()->Count(), 0);
}

TEST_F(RequirementEditorTest, PickListsOfOperatorAndValue) {
  WelderRequirement();
  // The text ends with a line break, which is why the list expected below has a third, empty
  // entry.
  Condition(0)->get_PropertyClass()->set_ValuePickList(CString(u"EN 287\r\nEN 9606\r\n"));
  Editor->RequirementProperties->grab();
  // Builds the event by hand and calls the handler directly, without opening an editor. The null
  // sender does no harm because the handler ignores that argument.
  auto pickList = [&](int32_t column) {
    Ref<ITreeCell> cell = Editor->RequirementProperties->get_View()->get_Row(0)->get_Cells()->get_Item_cell(column);
    StartEditEventArgs e(cell, cell->get_Row()->get_DataItem(), cell->get_Content()->get_Item_content(0));
    Editor->RequirementPropertiesEditStart(nullptr, &e);
    return Texts(e.PickList);
  };
  EXPECT_EQ(pickList(1), (std::vector<std::string>{"= Equal", "> Greater", "< Smaller", ">= Greater or equal",
                                                   "<= Smaller or equal"}));
  EXPECT_EQ(pickList(2), (std::vector<std::string>{"EN 287", "EN 9606", ""}));
}

TEST_F(RequirementEditorTest, AnImplementingResourceShowsBeforeAnyDropDown) {
  Edit(demo::WorkshopExtension, demo::WeldFrame);
  Ref<IS95ResourceRequirementByClass> requirement =
      Query<IS95ResourceRequirementByClass>(Requirements(demo::WeldFrame)->get_Item_requirement(0));
  // Set straight on the model before the row is chosen, so the box has to pick it up from the
  // requirement when the row becomes current.
  requirement->set_Resource(Master->Application()->get_Resources()->get_Item_resource(0));
  Select(0);
  // One entry instead of the full choice: the capable resources are not fetched until the box
  // drops down.
  EXPECT_EQ(Items(Editor->cbImplementingResource), std::vector<std::string>{"Ann"});
  EXPECT_EQ(Editor->cbImplementingResource->currentIndex(), 0);
}

TEST_F(RequirementEditorTest, TheDropDownListsTheCapableResourcesAndLetsTheSchedulerDecide) {
  Edit(demo::WorkshopExtension, demo::WeldFrame);
  Ref<IS95ResourceRequirementByClass> requirement =
      Query<IS95ResourceRequirementByClass>(Requirements(demo::WeldFrame)->get_Item_requirement(0));
  requirement->set_Resource(Master->Application()->get_Resources()->get_Item_resource(0));
  Select(0);
  Editor->cbImplementingResourceDropDown();
  EXPECT_EQ(Items(Editor->cbImplementingResource), (std::vector<std::string>{"Let scheduler decide", "Ann"}));
  // "Ann" is the first capable resource and stands behind "Let scheduler decide", hence entry 1
  // and not 0.
  EXPECT_EQ(Editor->cbImplementingResource->currentIndex(), 1);
  // Entry 0 must clear the resource that was set above; entry 1 then has to find "Ann" again in
  // the list kept from the drop-down.
  Editor->cbImplementingResourceChange(0);
  EXPECT_FALSE(requirement->get_Resource());
  Editor->cbImplementingResourceChange(1);
  EXPECT_EQ(requirement->get_Resource()->get_Description().ToUtf8(), "Ann");
}

TEST_F(RequirementEditorTest, AConditionNoResourceMeetsGivesNoMatch) {
  Edit(demo::WorkshopExtension, demo::WeldFrame);
  Select(0);
  // Makes sure that the demo's condition is there, so that the next line changes an existing
  // condition and does not make a new one.
  ASSERT_EQ(Condition(0)->get_Value().ToString().ToUtf8(), "EN 287");
  // Setting the item writes through to the requirement, and the drop-down searches with the
  // requirement's conditions. A certificate that no resource holds must leave the search empty.
  Condition(0)->set_Value(CObject(CString(u"EN 1418")));
  Editor->cbImplementingResourceDropDown();
  EXPECT_EQ(Items(Editor->cbImplementingResource), std::vector<std::string>{"<no match>"});
}

TEST_F(RequirementEditorTest, AKeyboardChangeAfterTheBoxLostTheFocusFetchesTheResourcesAgain) {
  Edit(demo::WorkshopExtension, demo::WeldFrame);
  Ref<IS95ResourceRequirementByClass> requirement =
      Query<IS95ResourceRequirementByClass>(Requirements(demo::WeldFrame)->get_Item_requirement(0));
  Select(0);
  Editor->cbImplementingResourceDropDown();
  // Leaving the box drops the capable resources, yet the box still shows its entries, so index 1
  // can still arrive.
  Editor->cbImplementingResourceExit();
  Editor->cbImplementingResourceChange(1);
  // Asserted before it is dereferenced: if the list were not fetched again, the change would be
  // ignored and the resource would be null.
  ASSERT_TRUE(requirement->get_Resource());
  EXPECT_EQ(requirement->get_Resource()->get_Description().ToUtf8(), "Ann");
}

TEST_F(RequirementEditorTest, TheHiddenLoadPanelFollowsTheCurrentRequirementAndWritesItsOffset) {
  Edit(demo::WorkshopExtension, demo::WeldFrame);
  Select(0);
  TListDataset* dataSet = Editor->ResourceRequirementPropertiesDataset;
  ASSERT_TRUE(dataSet->Active());
  // Grid row 0 corresponds to record 1, as the dataset counts from 1.
  EXPECT_EQ(dataSet->RecNo(), 1);
  EXPECT_EQ(Editor->edLoadOffset->text().toStdString(), CTimeSpan().ToString().ToUtf8());
  // A keystroke puts the dataset into edit. StoreLoadOffset depends on that state and would return
  // without storing anything otherwise.
  QTest::keyClicks(Editor->edLoadOffset, "x");
  EXPECT_EQ(dataSet->State(), dsEdit);
  // setText replaces the whole text, the stray "x" included. It does not emit editingFinished, so
  // the next line emits it as leaving the field would.
  Editor->edLoadOffset->setText(QStringLiteral("01:30:00"));
  emit Editor->edLoadOffset->editingFinished();
  // Back in browse state, the record has been posted; the offset is then read from the requirement
  // itself: 1 h 30 min is 90 minutes.
  EXPECT_EQ(dataSet->State(), dsBrowse);
  Ref<IS95ResourceRequirement> requirement =
      Query<IS95ResourceRequirement>(Requirements(demo::WeldFrame)->get_Item_requirement(0));
  EXPECT_EQ(requirement->get_LoadingOffset(), CTimeSpan(90 * CTimeSpan::TicksPerMinute));
  EXPECT_FALSE(Editor->Panel5->isVisible());
}

TEST_F(RequirementEditorTest, ADesktopBroadcastEmptiesTheGridAndKeepsThePlace) {
  Edit(demo::WorkshopExtension, demo::WeldFrame);
  // Place and size are set to values of the test's own, so that a broadcast that laid the window
  // out again would show.
  Editor->move(300, 200);
  Editor->resize(640, 380);
  ASSERT_TRUE(Editor->get_ResourceRequirementList());
  // A plain widget stands for the desktop: it is no project window, so there is no module to take
  // from it. sendEvent delivers at once, and the result can be checked on the next line.
  QWidget desktop;
  ActiveWindowChangedEvent event(&desktop);
  QApplication::sendEvent(Editor, &event);
  EXPECT_EQ(Editor->get_DataModule(), nullptr);
  EXPECT_FALSE(Editor->get_ResourceRequirementList());
  EXPECT_EQ(Editor->pos(), QPoint(300, 200));
  EXPECT_EQ(Editor->size(), QSize(640, 380));
}

TEST_F(RequirementEditorTest, AProjectWindowsBroadcastBindsItsModuleAndAHiddenEditorIgnoresIt) {
  Edit(demo::WorkshopExtension, demo::WeldFrame);
  // Unbound first, because the editor already has this module from the dialog and the broadcast
  // would otherwise change nothing visible.
  Editor->set_DataModule(nullptr);
  ActiveWindowChangedEvent project(Hosts[0]);
  QApplication::sendEvent(Editor, &project);
  EXPECT_EQ(Editor->get_DataModule(), Module);
  // A hidden editor has to keep its module: the same kind of broadcast unbinds it when it is
  // shown.
  Editor->hide();
  QWidget desktop;
  ActiveWindowChangedEvent other(&desktop);
  QApplication::sendEvent(Editor, &other);
  EXPECT_EQ(Editor->get_DataModule(), Module);
}

TEST_F(RequirementEditorTest, TheDialogPassesItsModuleOnToItsEditor) {
  Edit(demo::WorkshopExtension, demo::WeldFrame);
  // Both directions are checked, since the editor must let go of the module when the dialog does
  // and take it up again later.
  Window->set_DataModule(nullptr);
  EXPECT_EQ(Editor->get_DataModule(), nullptr);
  Window->set_DataModule(Module);
  EXPECT_EQ(Editor->get_DataModule(), Module);
}

// --- typed into the grids' editors, chosen from the box's popup ---

// A condition's value the property cannot hold is refused with a message: a text that is no
// number for "Max thickness" (mm, numbers), a certificate that is none of the pick list's.
TEST_F(RequirementEditorTest, AConditionValueThePropertyCannotHoldIsRefused) {
  Ref<IS95ResourceRequirementByClass> requirement = WelderRequirement();
  TTreeControl* grid = Editor->RequirementProperties;
  constexpr int32_t ValueColumn = 2;
  // In each row a refused text comes before an accepted one, which also shows that a refusal does
  // not block the next edit of the cell.
  const struct {
    int32_t Row;
    const char* Text;
    const char* Refusal;  // null: taken
  } cases[] = {
      {0, "EN 1418", "Cannot convert string 'EN 1418' to a choice of Certificate (EN 287, EN 9606)"},
      {0, "EN 9606", nullptr},
      {1, "abc", "Cannot convert string 'abc' to a number"},
      {1, "12.5", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    // Counted anew per case, so that a message is put down to the text typed in this case and not
    // to an earlier one.
    const size_t boxes = Boxes.size();
    ASSERT_TRUE(testing::TypeIntoCell(grid, c.Row, ValueColumn, QString::fromUtf8(c.Text)));
    if (c.Refusal) {
      ASSERT_EQ(Boxes.size(), boxes + 1);
      EXPECT_EQ(Boxes.back().Caption.ToUtf8(), c.Refusal);
      // After a refusal the cell is still in edit. Escape goes to the widget with the focus, the
      // open cell editor, and closes it so that the next case can start.
      EXPECT_TRUE(grid->IsEditing());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
      EXPECT_EQ(Boxes.size(), boxes);
      EXPECT_EQ(Condition(c.Row)->get_Value().ToString().ToUtf8(), c.Text);
    }
  }
  // Two conditions for four texts: "EN 9606" and "12.5" were taken, and the two refused texts left
  // nothing behind.
  ASSERT_EQ(requirement->get_RequirementProperties()->Count(), 2);
}

TEST_F(RequirementEditorTest, ConditionsTypedIntoTheConditionGrid) {
  Ref<IS95ResourceRequirementByClass> requirement = WelderRequirement();
  // Clears the record of the added requirement; the count of 1 below then stands for the condition
  // made in this test.
  Module->CancelUpdates();
  TTreeControl* grid = Editor->RequirementProperties;
  constexpr int32_t OperatorColumn = 1, ValueColumn = 2;
  // An operator alone makes no condition.
  ASSERT_TRUE(testing::TypeIntoCell(grid, 1, OperatorColumn, QStringLiteral("> Greater")));
  EXPECT_EQ(Condition(1)->get_PropertyOperator(), PropertyOperator(PropertyOperator::Greater));
  EXPECT_EQ(requirement->get_RequirementProperties()->Count(), 0);
  ASSERT_TRUE(testing::TypeIntoCell(grid, 0, OperatorColumn, QStringLiteral("= Equal")));
  ASSERT_TRUE(testing::TypeIntoCell(grid, 0, ValueColumn, QStringLiteral("EN 287")));
  EXPECT_FALSE(grid->IsEditing());
  ASSERT_EQ(requirement->get_RequirementProperties()->Count(), 1);
  Ref<IS95ResourceRequirementProperty> condition = requirement->get_RequirementProperties()->get_Item_property(0);
  EXPECT_EQ(condition->get_Value().ToString().ToUtf8(), "EN 287");
  EXPECT_EQ(condition->get_PropertyOperator(), PropertyOperator(PropertyOperator::Equal));
  // The two operators typed before made no record, as neither had a value; the one record came
  // with "EN 287".
  EXPECT_EQ(Records(), 1u);
  // An operator that is none of the list's keeps the cell in edit.
  ASSERT_TRUE(testing::TypeIntoCell(grid, 0, OperatorColumn, QStringLiteral("about")));
  EXPECT_TRUE(grid->IsEditing());
  // Ends the edit that the refusal left open, so that the value cell can be opened next. The
  // condition keeps its old operator.
  grid->CancelEdit();
  EXPECT_EQ(condition->get_PropertyOperator(), PropertyOperator(PropertyOperator::Equal));
  // Typed away, the value takes the condition with it.
  QLineEdit* value = testing::OpenCellEditor(grid, 0, ValueColumn);
  ASSERT_TRUE(value);
  // Selecting the whole text lets one Backspace empty it; Return then commits the empty value.
  value->selectAll();
  QTest::keyClick(value, Qt::Key_Backspace);
  QTest::keyClick(value, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(requirement->get_RequirementProperties()->Count(), 0);
}

// Return on a condition's operator or value keeps its cell current, whichever way the
// condition changed (made, changed, removed): the conditions shown anew put the first row
// ("Certificate") current.
TEST_F(RequirementEditorTest, ReturnOnAConditionsCellKeepsItsRow) {
  // Row 1 is chosen on purpose: a selection that gets lost falls back to row 0, and a test on row
  // 0 could not tell the difference.
  constexpr int32_t MaxThickness = 1, OperatorColumn = 1, ValueColumn = 2;
  // The cases build on one another and must stay in this order: the first makes the condition, the
  // next two change it and the last removes it, so the counts run 1, 1, 1, 0.
  const struct {
    const char* Name;
    int32_t Column;
    const char* Typed;
    int32_t Conditions;
  } cases[] = {
      {"a value makes the condition", ValueColumn, "12", 1},
      {"another operator changes it", OperatorColumn, "> Greater", 1},
      {"another value changes it", ValueColumn, "15", 1},
      {"no value removes it", ValueColumn, "", 0},
  };
  Ref<IS95ResourceRequirementByClass> requirement = WelderRequirement();
  Module->CancelUpdates();
  TTreeControl* grid = Editor->RequirementProperties;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(testing::TypeOverCell(grid, MaxThickness, c.Column, QString::fromUtf8(c.Typed)));
    EXPECT_EQ(requirement->get_RequirementProperties()->Count(), c.Conditions);
    // Both row and column are checked, because showing the conditions again has to restore the
    // cell and not just its row.
    EXPECT_EQ(grid->get_Current(), MaxThickness);
    EXPECT_EQ(grid->get_Column(), c.Column);
  }
}

TEST_F(RequirementEditorTest, AValuePickedFromThePickListMakesACondition) {
  Ref<IS95ResourceRequirementByClass> requirement = WelderRequirement();
  // Set before the editor opens, since the pick list is read when the edit starts.
  Condition(0)->get_PropertyClass()->set_ValuePickList(CString(u"EN 287\r\nEN 9606\r\n"));
  QLineEdit* value = testing::OpenCellEditor(Editor->RequirementProperties, 0, 2);
  ASSERT_TRUE(value);
  // Down steps through the pick list: its first entry.
  QTest::keyClick(value, Qt::Key_Down);
  QTest::keyClick(value, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(requirement->get_RequirementProperties()->Count(), 1);
  // The picked entry takes the same way as typed text: it becomes the item's value, and that makes
  // the condition.
  EXPECT_EQ(requirement->get_RequirementProperties()->get_Item_property(0)->get_Value().ToString().ToUtf8(), "EN 287");
}

TEST_F(RequirementEditorTest, ADurationAndUnitsTypedIntoTheRequirementGrid) {
  Edit(demo::WorkshopExtension, demo::WeldFrame);
  Select(0);
  // Two days typed come out as 16 hours below, so a day counts as 8 hours here and not as 24.
  ASSERT_TRUE(testing::TypeIntoCell(Editor->ResourceRequirementGrid, 0, 2, QStringLiteral("2.00:00:00")));
  ASSERT_TRUE(testing::TypeIntoCell(Editor->ResourceRequirementGrid, 0, 3, QStringLiteral("2")));
  // Duration and units belong to one row edit. Moving the focus to the other grid ends it and
  // commits both.
  Editor->RequirementProperties->setFocus();
  QApplication::processEvents();
  // Fetched after the commit, because a row edit puts a copy in the original's place and an
  // earlier reference would show the old values.
  Ref<IS95ResourceRequirement> requirement =
      Query<IS95ResourceRequirement>(Requirements(demo::WeldFrame)->get_Item_requirement(0));
  EXPECT_EQ(requirement->get_Duration(), Hours(16));
  EXPECT_EQ(requirement->get_Units(), 2);
  // Delete empties no cell of the grid.
  Editor->ResourceRequirementGrid->setFocus();
  Editor->ResourceRequirementGrid->set_Column(2);
  // With the duration cell current, the key must leave the value alone. The focus moves away again
  // afterwards so that a pending row edit would be committed and show in the check.
  QTest::keyClick(Editor->ResourceRequirementGrid, Qt::Key_Delete);
  Editor->RequirementProperties->setFocus();
  QApplication::processEvents();
  requirement = Query<IS95ResourceRequirement>(Requirements(demo::WeldFrame)->get_Item_requirement(0));
  EXPECT_EQ(requirement->get_Duration(), Hours(16));
}

// The row edit commits a copy in the original's place: the conditions must come with it.
TEST_F(RequirementEditorTest, ADurationTypedIntoAClassRequirementKeepsItsConditions) {
  // The returned requirement is left unused on purpose: the row edit below replaces it, so it
  // would be outdated by the time of the checks.
  WelderRequirement();
  Condition(0)->set_PropertyOperator(PropertyOperator(PropertyOperator::Equal));
  Condition(0)->set_Value(CObject(CString(u"EN 287")));
  // A second condition with another operator shows that the copy takes over the whole list with
  // its order and operators, not just the first entry.
  Condition(1)->set_PropertyOperator(PropertyOperator(PropertyOperator::GreaterOrEqual));
  Condition(1)->set_Value(CObject(CString(u"12")));
  ASSERT_TRUE(testing::TypeIntoCell(Editor->ResourceRequirementGrid, 0, 2, QStringLiteral("2.00:00:00")));
  Editor->RequirementProperties->setFocus();
  QApplication::processEvents();

  // This is the committed copy, read from the task's list after the edit.
  Ref<IS95ResourceRequirementByClass> requirement =
      Query<IS95ResourceRequirementByClass>(Requirements(MoveFurniture)->get_Item_requirement(0));
  EXPECT_EQ(requirement->get_Duration(), Hours(16));
  Ref<IS95ResourceRequirementPropertyList> conditions = requirement->get_RequirementProperties();
  ASSERT_EQ(conditions->Count(), 2);
  EXPECT_EQ(conditions->get_Item_property(0)->get_PropertyClass()->get_Description().ToUtf8(), "Certificate");
  EXPECT_EQ(conditions->get_Item_property(0)->get_Value().ToString().ToUtf8(), "EN 287");
  EXPECT_EQ(conditions->get_Item_property(0)->get_PropertyOperator(), PropertyOperator(PropertyOperator::Equal));
  EXPECT_EQ(conditions->get_Item_property(1)->get_PropertyClass()->get_Description().ToUtf8(), "Max thickness");
  EXPECT_EQ(conditions->get_Item_property(1)->get_Value().ToString().ToUtf8(), "12");
  EXPECT_EQ(conditions->get_Item_property(1)->get_PropertyOperator(),
            PropertyOperator(PropertyOperator::GreaterOrEqual));
  // The condition grid shows the committed requirement's values.
  Select(0);
  // Selecting the row again shows the conditions of the committed requirement, so these items were
  // built from the copy.
  EXPECT_EQ(Condition(0)->get_Value().ToString().ToUtf8(), "EN 287");
  EXPECT_EQ(Condition(1)->get_Value().ToString().ToUtf8(), "12");
}

TEST_F(RequirementEditorTest, LetSchedulerDecideChosenFromThePopupClearsTheResource) {
  Edit(demo::WorkshopExtension, demo::WeldFrame);
  Ref<IS95ResourceRequirementByClass> requirement =
      Query<IS95ResourceRequirementByClass>(Requirements(demo::WeldFrame)->get_Item_requirement(0));
  // The resource has to be set first; with none, clearing it would go unnoticed.
  requirement->set_Resource(Master->Application()->get_Resources()->get_Item_resource(0));
  Select(0);
  QComboBox* box = Editor->cbImplementingResource;
  box->setFocus();
  // Opens the real popup, where the tests above call the handlers directly, so this also covers
  // the wiring between the box and the editor.
  box->showPopup();
  QApplication::processEvents();
  EXPECT_EQ(Items(box), (std::vector<std::string>{"Let scheduler decide", "Ann"}));
  QAbstractItemView* list = box->view();
  // Row 0 is "Let scheduler decide"; Return on the popup's list chooses it as a planner would.
  list->setCurrentIndex(list->model()->index(0, 0));
  QTest::keyClick(list, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(requirement->get_Resource());
}

TEST_F(RequirementEditorTest, TheListsCurrentRowsEnableAddAndDelete) {
  Edit(demo::WorkshopExtension, demo::WeldFrame);
  // Shown, the list makes its first row current: ">>" takes it.
  Editor->ResourceSelectionTree->grab();
  QApplication::processEvents();
  ASSERT_EQ(Editor->ResourceSelectionTree->get_Current(), 0);
  EXPECT_TRUE(Editor->acAdd->isEnabled());
  // The row made current in the requirement grid is what enables "<<", independently of the
  // available list.
  Select(0);
  EXPECT_TRUE(Editor->acDelete->isEnabled());
  // "Welder", the only class, is required already: nothing to add.
  Editor->SelectClasses->click();
  Editor->ResourceSelectionTree->grab();
  // The list has no entry left, so there is no current item and ">>" must go off even though it
  // was on for the resources.
  EXPECT_FALSE(Editor->acAdd->isEnabled());
}

}  // namespace
}  // namespace zelqo

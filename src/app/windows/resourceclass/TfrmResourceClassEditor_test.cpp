#include "app/windows/resourceclass/TfrmResourceClassEditor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QApplication>
#include <QPushButton>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>

#include "app/scenarios/testing/PlannerHands.h"
#include "app/testing/AppSeed.h"
#include "app/testing/FakeShell.h"
#include "app/testing/OtherClient.h"
#include "app/windows/task/testing/GridTyping.h"
#include "app/windows/testing/PlannerKeys.h"
#include "app/widgets/TDBEdit.h"
#include "app/windows/resourceclass/testing/EditorFixture.h"
#include "forms/services/ModalRunner.h"
#include "forms/testing/ReportedErrors.h"
#include "grid/TTreeControl.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "service/testing/SeedAccounts.h"

namespace zelqo {
namespace {

using namespace testing::classes;
using Lines = std::vector<std::string>;

class ClassEditor : public testing::EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    Classes = Master->Application()->get_ResourceClasses();
    Units = Master->Application()->get_UnitOfMeasures();
  }

  // Runs TdmMaster::EditResourceClasses with "the user" acting in the dialog, which then
  // closes with result (a refused close is tried once).
  void Run(const std::function<void(TfrmResourceClassEditor&)>& act, int result = QDialog::Accepted) {
    testing::FakeShellScope shell;
    shell.Shell->Editor = NewResourceClassEditor(nullptr);
    const ModalRunner previous = SetModalRunner([&](QDialog& dialog) {
      auto& editor = static_cast<TfrmResourceClassEditor&>(dialog);
      act(editor);
      editor.done(result);
      Closed = editor.result() != 0 || result == QDialog::Rejected;
      return editor.result();
    });
    Master->EditResourceClasses(nullptr);
    SetModalRunner(previous);
  }

  static void Type(TDBEdit* edit, const char* text) {
    edit->setFocus();
    QTest::keyClicks(edit, QString::fromUtf8(text));
  }
  // Shown and active, as the planner finds it.
  static bool ShowActive(TfrmResourceClassEditor& editor) {
    editor.show();
    editor.activateWindow();
    return QTest::qWaitForWindowActive(&editor);
  }
  static Ref<IS95PropertyClass> CurrentPropertyClass(TfrmResourceClassEditor& editor) {
    return Query<IS95PropertyClass>(editor.PropertyClasses->get_DataItem().ToInterface());
  }
  static void ChooseUnit(TfrmResourceClassEditor& editor, const CObject& unit) {
    editor.PropertyClasses->SelectCell(editor.PropertyClasses->get_Current(), 1, false);
    EndEditEventArgs chosen(editor.PropertyClasses->get_Cell(), nullptr, unit);
    editor.PropertyClassesEditEnd(editor.PropertyClasses, &chosen);
    EXPECT_FALSE(chosen.Accept);  // the grid stores nothing itself
  }
  static std::string Memo(TfrmResourceClassEditor& editor) { return editor.ValuePickList->toPlainText().toStdString(); }

  Lines Descriptions() {
    Lines out;
    for (int32_t i = 0; i < Classes->Count(); ++i) out.push_back(Classes->get_Item_class(i)->get_Description().ToUtf8());
    return out;
  }

  Ref<IS95ResourceClassList> Classes;
  Ref<IUnitOfMeasureList> Units;
  bool Closed = false;
};

TEST_F(ClassEditor, ShowsItsTextsAndTheClassesOfTheCopy) {
  Run([](TfrmResourceClassEditor& editor) {
    EXPECT_EQ(editor.windowTitle().toStdString(), "Resources classes");
    EXPECT_EQ(editor.acAddNew->toolTip().toStdString(), "Add new resource class");
    EXPECT_EQ(editor.acDelete->toolTip().toStdString(), "Delete resource class");
    EXPECT_EQ(editor.acDelete->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    EXPECT_EQ(editor.acAddPropertyClass->toolTip().toStdString(), "Add new resource class property");
    EXPECT_EQ(editor.acDeletePropertyClass->toolTip().toStdString(), "Delete resource class property");
    EXPECT_EQ(editor.PageControl1->tabText(0).toStdString(), "General");
    EXPECT_EQ(editor.PageControl1->tabText(1).toStdString(), "Class properties");
    EXPECT_EQ(editor.PageControl1->currentIndex(), 0);
    EXPECT_TRUE(editor.rgScheduleAcrossShifts->isHidden());
    EXPECT_FALSE(editor.ResourceClasses->get_Columns()->get_Item_column(0)->get_Selectable());
    EXPECT_EQ(editor.ResourceClasses->get_Columns()->get_Item_column(1)->get_Header()->get_CssClass(),
              CString(u"low_header"));
    EXPECT_EQ(editor.get_Selected()->get_Description(), CString(u"Lathes"));
    EXPECT_EQ(editor.edDescription->text().toStdString(), "Lathes");
    EXPECT_EQ(editor.PropertyClasses->get_DataList()->Count(), 2);
    editor.ResourceClasses->SelectCell(1, 1, false);
    EXPECT_EQ(editor.edDescription->text().toStdString(), "Paint");
    EXPECT_EQ(editor.PropertyClasses->get_DataList()->Count(), 1);
  });
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ClassEditor, ANewClassWithTwoPropertyClassesArrivesWholeAndIsSentAsInserted) {
  Run([](TfrmResourceClassEditor& editor) {
    editor.acAddNewExecute();
    Type(editor.edDescription, "Welders");
    editor.PageControl1->setCurrentIndex(1);
    for (const char16_t* name : {u"Seam", u"Gas"}) {
      editor.acAddPropertyClassExecute();
      CurrentPropertyClass(editor)->set_Description(CString(name));
    }
  });
  // The merge appends the new class.
  ASSERT_EQ(Descriptions(), (Lines{"Lathes", "Paint", "Welders"}));
  Ref<IS95ResourceClass> added = Classes->get_Item_class(2);
  Ref<IS95PropertyClassList> properties = added->get_PropertyClasses();
  ASSERT_EQ(properties->Count(), 2);
  EXPECT_EQ(properties->get_Item_class(0)->get_Description(), CString(u"Seam"));
  EXPECT_EQ(properties->get_Item_class(1)->get_Description(), CString(u"Gas"));
  // A new property class takes the application's first unit.
  EXPECT_EQ(properties->get_Item_class(1)->get_UnitOfMeasure(), Units->get_Item_unit(0));
  ASSERT_FALSE(Sent().empty());
  ASSERT_EQ(Sent().back().size(), 1u);
  EXPECT_EQ(Sent().back()[0].substr(0, 24), "ResourceClass Inserted -");
}

TEST_F(ClassEditor, ChoosingAUnitOverwritesTheTypedPickList) {
  Run([this](TfrmResourceClassEditor& editor) {
    editor.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(Memo(editor), "");
    editor.ValuePickList->setPlainText(QStringLiteral("x\ny"));
    editor.ValuePickListExit();
    EXPECT_EQ(CurrentPropertyClass(editor)->get_ValuePickList(), CString(u"x\r\ny\r\n"));
    ChooseUnit(editor, CObject(Units->get_Item_unit(1)));
    EXPECT_EQ(CurrentPropertyClass(editor)->get_UnitOfMeasure(), Units->get_Item_unit(1));
    EXPECT_EQ(CurrentPropertyClass(editor)->get_ValuePickList(), CString(u"red\r\nblue\r\n"));
    EXPECT_EQ(Memo(editor), "red\nblue");
    ChooseUnit(editor, CObject());
    EXPECT_FALSE(CurrentPropertyClass(editor)->get_UnitOfMeasure());
    EXPECT_EQ(CurrentPropertyClass(editor)->get_ValuePickList(), CString(u""));
    ChooseUnit(editor, CObject(Units->get_Item_unit(1)));
  });
  Ref<IS95PropertyClass> diameter = Classes->get_Item_class(0)->get_PropertyClasses()->get_Item_class(0);
  EXPECT_EQ(diameter->get_UnitOfMeasure(), Units->get_Item_unit(1));
  EXPECT_EQ(diameter->get_ValuePickList(), CString(u"red\r\nblue\r\n"));
}

// As the planner does it: the new property's name typed into its cell, its pick list typed
// into the memo, OK; the master list, the service and a later load all keep the list.
TEST_F(ClassEditor, APickListTypedForANewPropertyIsStoredOneValuePerLine) {
  Run([](TfrmResourceClassEditor& editor) {
    editor.PageControl1->setCurrentIndex(1);
    ASSERT_TRUE(ShowActive(editor));
    editor.acAddPropertyClass->trigger();
    ASSERT_TRUE(editor.PropertyClasses->IsEditing());
    testing::TypeText(QStringLiteral("Width"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    editor.ValuePickList->setFocus();
    testing::TypeText(QStringLiteral("short"));
    QTest::keyClick(editor.ValuePickList, Qt::Key_Return);
    testing::TypeText(QStringLiteral("long"));
    // The press on OK takes the focus first, then the dialog closes with OK.
    editor.btnOK->setFocus();
    QApplication::processEvents();
  });
  Ref<IS95PropertyClassList> properties = Classes->get_Item_class(0)->get_PropertyClasses();
  ASSERT_EQ(properties->Count(), 3);
  Ref<IS95PropertyClass> width;
  for (int32_t i = 0; i < properties->Count(); ++i)
    if (CString::Equals(properties->get_Item_class(i)->get_Description(), CString(u"Width"))) width = properties->get_Item_class(i);
  ASSERT_TRUE(width);
  EXPECT_EQ(width->get_ValuePickList().ToUtf8(), "short\r\nlong\r\n");

  testing::OtherClient other(Service->Url(), testing::StoredLogin{service::testing::OwnerEmail, service::testing::OwnerDigest},
                             testing::appseed::WorksSpaceId);
  ASSERT_TRUE(other.LoggedIn);
  Ref<contract::ResourceClass> stored = other.ResourceClass(Lathes);
  ASSERT_TRUE(stored);
  Lines lists;
  for (int32_t i = 0; i < stored->get_Properties()->get_Count(); ++i)
    lists.push_back(stored->get_Properties()->get_Items(i)->get_Description().ToUtf8() + ":" +
                    (stored->get_Properties()->get_Items(i)->get_ValuePickList().IsNull()
                         ? std::string()
                         : stored->get_Properties()->get_Items(i)->get_ValuePickList().ToUtf8()));
  EXPECT_NE(std::find(lists.begin(), lists.end(), "Width:short\r\nlong\r\n"), lists.end())
      << ::testing::PrintToString(lists);
}

// OK refused for a new class without description, then the description typed and OK again:
// the pick list typed before the refusal is stored too.
TEST_F(ClassEditor, APickListTypedBeforeARefusedOkIsStoredWhenOkPasses) {
  testing::FakeShellScope shell;
  shell.Shell->Editor = NewResourceClassEditor(nullptr);
  int tries = 0;
  const ModalRunner previous = SetModalRunner([&](QDialog& dialog) {
    auto& editor = static_cast<TfrmResourceClassEditor&>(dialog);
    EXPECT_TRUE(ShowActive(editor));
    editor.acAddNew->trigger();
    editor.PageControl1->setCurrentIndex(1);
    editor.acAddPropertyClass->trigger();
    testing::TypeText(QStringLiteral("Grade"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    editor.ValuePickList->setFocus();
    testing::TypeText(QStringLiteral("A"));
    QTest::keyClick(editor.ValuePickList, Qt::Key_Return);
    testing::TypeText(QStringLiteral("B"));
    editor.btnOK->setFocus();
    QApplication::processEvents();
    for (; tries < 2 && editor.result() == 0; ++tries) {
      if (tries == 1) {
        editor.PageControl1->setCurrentIndex(0);
        editor.edDescription->setFocus();
        testing::TypeText(QStringLiteral("Inspectors"));
        editor.btnOK->setFocus();
        QApplication::processEvents();
      }
      editor.done(QDialog::Accepted);
    }
    return editor.result();
  });
  Master->EditResourceClasses(nullptr);
  SetModalRunner(previous);
  EXPECT_EQ(Boxes, (Lines{"A description is required"}));
  ASSERT_EQ(Descriptions(), (Lines{"Lathes", "Paint", "Inspectors"}));
  Ref<IS95PropertyClassList> properties = Classes->get_Item_class(2)->get_PropertyClasses();
  ASSERT_EQ(properties->Count(), 1);
  EXPECT_EQ(properties->get_Item_class(0)->get_Description().ToUtf8(), "Grade");
  ASSERT_FALSE(properties->get_Item_class(0)->get_ValuePickList().IsNull());
  EXPECT_EQ(properties->get_Item_class(0)->get_ValuePickList().ToUtf8(), "A\r\nB\r\n");
}

// The unit typed into its cell by its description; a text that names no unit is refused with
// a message and the property keeps its unit; the drop-down lists the units by name alone.
TEST_F(ClassEditor, AUnitIsTypedByItsNameAndAnUnknownNameIsRefused) {
  Run([this](TfrmResourceClassEditor& editor) {
    ASSERT_TRUE(ShowActive(editor));
    editor.PageControl1->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_EQ(CurrentPropertyClass(editor)->get_Description().ToUtf8(), "Diameter");
    ASSERT_TRUE(testing::TypeIntoCell(editor.PropertyClasses, 0, 1, QStringLiteral("xyz")));
    EXPECT_EQ(Boxes, (Lines{"Cannot convert string 'xyz' to a unit of measure"}));
    EXPECT_TRUE(editor.PropertyClasses->IsEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(CurrentPropertyClass(editor)->get_UnitOfMeasure(), Units->get_Item_unit(0));

    ASSERT_TRUE(testing::TypeIntoCell(editor.PropertyClasses, 0, 1, QStringLiteral("Colour")));
    EXPECT_FALSE(editor.PropertyClasses->IsEditing());
    EXPECT_EQ(CurrentPropertyClass(editor)->get_UnitOfMeasure(), Units->get_Item_unit(1));
    EXPECT_EQ(Memo(editor), "red\nblue");

    // The drop-down: one column, each unit by its name, not its pick list's lines.
    QLineEdit* edit = testing::OpenCellEditor(editor.PropertyClasses, 0, 1);
    ASSERT_TRUE(edit);
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    auto* popup = QApplication::activePopupWidget();
    auto* list = popup ? popup->findChild<TTreeControl*>(QStringLiteral("__TreePopup__")) : nullptr;
    if (!list) list = editor.findChild<TTreeControl*>(QStringLiteral("__TreePopup__"));
    ASSERT_TRUE(list);
    list->Initialize();
    ASSERT_EQ(list->get_Columns()->Count(), 1);
    Lines shown;
    for (int32_t i = 0; i < list->get_View()->Count(); ++i) {
      Ref<ITreeCell> cell = list->get_View()->get_Row(i)->get_Cells()->get_Item_cell(0);
      CObject text;
      bool applied = false;
      cell->GetFormattedData(cell->get_Content()->get_Item_content(0), cell->get_Data(), text, applied);
      shown.push_back(text.ToString().ToUtf8());
    }
    EXPECT_EQ(shown, (Lines{"Millimetre", "Colour"}));
    QTest::keyClick(edit, Qt::Key_Escape);
  }, QDialog::Rejected);
}

// As the planner does it with the mouse: a cell clicked and typed into, then a cell of
// another row clicked while the first one's editor is open. The first row is committed as the
// click leaves it, and what is typed next goes into the clicked cell, not the row's first one.
TEST_F(ClassEditor, TextTypedAfterClickingAnotherRowsCellGoesIntoThatCell) {
  const testing::ReportedErrors crashReports(testing::ReportedErrors::FailTheTest);
  Run([this](TfrmResourceClassEditor& editor) {
    ASSERT_TRUE(ShowActive(editor));
    editor.PageControl1->setCurrentIndex(1);
    testing::Settle();
    TTreeControl* grid = editor.PropertyClasses;
    ASSERT_TRUE(testing::planner::ClickCell(grid, 0, u"Description"));
    testing::planner::Keys(QStringLiteral("X"));
    ASSERT_TRUE(grid->IsEditing());
    ASSERT_TRUE(testing::planner::ClickCell(grid, 1, u"UnitOfMeasure"));
    EXPECT_EQ(grid->get_Current(), 1);
    EXPECT_EQ(grid->get_Cell()->get_Column()->get_PropertyName(), CString(u"UnitOfMeasure"));
    testing::planner::Keys(QStringLiteral("Colour"));
    ASSERT_TRUE(grid->IsEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    testing::Settle();
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(testing::ShownText(grid, 1, 0), "Length");
    EXPECT_EQ(testing::ShownText(grid, 1, 1), "Colour");
  });
  Ref<IS95PropertyClassList> properties = Classes->get_Item_class(0)->get_PropertyClasses();
  ASSERT_EQ(properties->Count(), 2);
  EXPECT_EQ(properties->get_Item_class(0)->get_Description().ToUtf8(), "X");
  EXPECT_EQ(properties->get_Item_class(1)->get_Description().ToUtf8(), "Length");
  EXPECT_EQ(properties->get_Item_class(1)->get_UnitOfMeasure(), Units->get_Item_unit(1));
}

TEST_F(ClassEditor, AClassAddedAndDeletedInOneRunIsGone) {
  Run([](TfrmResourceClassEditor& editor) {
    editor.acAddNewExecute();
    Type(editor.edDescription, "Brief");
    editor.ResourceClasses->SelectCell(0, 1, false);  // commits the new class, inserted after "Lathes"
    editor.ResourceClasses->SelectCell(1, 1, false);
    EXPECT_EQ(editor.get_Selected()->get_Description(), CString(u"Brief"));
    editor.acDeleteExecute();
    EXPECT_EQ(editor.get_ResourceClassList()->Count(), 2);
  });
  EXPECT_EQ(Descriptions(), (Lines{"Lathes", "Paint"}));
}

TEST_F(ClassEditor, EditingOnlyAPickListSendsItsClassAsModified) {
  Run([](TfrmResourceClassEditor& editor) {
    editor.PageControl1->setCurrentIndex(1);
    editor.PropertyClasses->SelectCell(1, 0, false);
    editor.ValuePickList->setPlainText(QStringLiteral("100\n200"));
    editor.ValuePickListExit();
  });
  Ref<IS95PropertyClass> length = Classes->get_Item_class(0)->get_PropertyClasses()->get_Item_class(1);
  EXPECT_EQ(length->get_ValuePickList(), CString(u"100\r\n200\r\n"));
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Sent().back(), (Lines{"ResourceClass Modified 30"}));
}

TEST_F(ClassEditor, AClassDescriptionTypedInTheEditIsSentAsModified) {
  Run([](TfrmResourceClassEditor& editor) {
    editor.ResourceClasses->SelectCell(1, 1, false);
    Type(editor.edDescription, " shop");
  });
  EXPECT_EQ(Descriptions(), (Lines{"Lathes", "Paint shop"}));
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Sent().back(), (Lines{"ResourceClass Modified 33"}));
}

TEST_F(ClassEditor, TheMemoFilledByTheDialogStartsNoRowEditTypingDoes) {
  Run([](TfrmResourceClassEditor& editor) {
    editor.PageControl1->setCurrentIndex(1);
    editor.PropertyClasses->SelectCell(1, 0, false);
    editor.ResourceClasses->SelectCell(1, 1, false);
    editor.ResourceClasses->SelectCell(0, 1, false);
    EXPECT_FALSE(editor.PropertyClasses->IsEdit());
    editor.ValuePickList->setPlainText(QStringLiteral("typed"));
    EXPECT_TRUE(editor.PropertyClasses->IsEdit());
  }, QDialog::Rejected);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ClassEditor, OkWithANewClassWithoutDescriptionKeepsTheDialogOpen) {
  Run([](TfrmResourceClassEditor& editor) { editor.acAddNewExecute(); });
  EXPECT_EQ(Boxes, (Lines{"A description is required"}));
  EXPECT_FALSE(Closed);
}

TEST_F(ClassEditor, CancelDiscardsTheCopy) {
  Run([](TfrmResourceClassEditor& editor) {
    editor.acAddNewExecute();
    Type(editor.edDescription, "Gone");
    editor.ResourceClasses->SelectCell(0, 1, false);
    editor.acDeleteExecute();
  }, QDialog::Rejected);
  EXPECT_EQ(Descriptions(), (Lines{"Lathes", "Paint"}));
  EXPECT_TRUE(Sent().empty());
}


// What a planner types into the class editor: a class's and a property's name are taken as
// typed, a unit only by a unit's name (empty for none), anything else is refused with a
// message while the property keeps its unit. Nothing reaches the crash report, and the names
// reach the service exactly.
TEST_F(ClassEditor, EveryValueTypedIsTakenOrRefusedWithAMessageAndNamesAreStoredExactly) {
  const testing::ReportedErrors crashReports(testing::ReportedErrors::FailTheTest);
  const QString longText(5000, QLatin1Char('x'));
  const QString foreign = QStringLiteral("Grüße 計画 שלום 😀");
  const std::string longRefusal = "Cannot convert string '" + std::string(60, 'x') + "…' to a unit of measure";
  Run([&](TfrmResourceClassEditor& editor) {
    ASSERT_TRUE(ShowActive(editor));
    editor.ResourceClasses->SelectCell(0, 1, false);
    editor.edDescription->setFocus();
    editor.edDescription->selectAll();
    testing::TypeText(foreign);
    editor.PageControl1->setCurrentIndex(1);
    QApplication::processEvents();
    const struct {
      int32_t Row, Column;
      QString Text;
      const char* Shown;  // null: refused with Refusal, the cell keeps its text
      const char* Refusal;
    } cases[] = {
        {0, 0, QStringLiteral("-2"), "-2", nullptr},
        {0, 0, QString(), "", nullptr},
        {0, 0, longText, "", nullptr},
        {1, 0, foreign, "Grüße 計画 שלום 😀", nullptr},
        {0, 1, QStringLiteral("Colour"), "Colour", nullptr},
        {0, 1, QStringLiteral("xyz"), nullptr, "Cannot convert string 'xyz' to a unit of measure"},
        {0, 1, QStringLiteral("colour"), nullptr, "Cannot convert string 'colour' to a unit of measure"},
        {0, 1, QStringLiteral("שלום"), nullptr, "Cannot convert string 'שלום' to a unit of measure"},
        {0, 1, longText, nullptr, longRefusal.c_str()},
        {1, 1, QString(), "", nullptr},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.Row) + "," + std::to_string(c.Column) + " <- '" + c.Text.left(20).toStdString() + "'");
      const std::string before = testing::ShownText(editor.PropertyClasses, c.Row, c.Column);
      const size_t boxes = Boxes.size();
      ASSERT_TRUE(testing::TypeOverCell(editor.PropertyClasses, c.Row, c.Column, c.Text));
      if (c.Shown) {
        EXPECT_EQ(Boxes.size(), boxes);
        EXPECT_FALSE(editor.PropertyClasses->IsEditing());
        EXPECT_EQ(testing::ShownText(editor.PropertyClasses, c.Row, c.Column),
                  *c.Shown ? std::string(c.Shown) : c.Text.toStdString());
      } else {
        ASSERT_EQ(Boxes.size(), boxes + 1);
        EXPECT_EQ(Boxes.back(), c.Refusal);
        ASSERT_TRUE(editor.PropertyClasses->IsEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(testing::ShownText(editor.PropertyClasses, c.Row, c.Column), before);
      }
    }
  });
  ASSERT_TRUE(Closed);

  testing::OtherClient other(Service->Url(), testing::StoredLogin{service::testing::OwnerEmail, service::testing::OwnerDigest},
                             testing::appseed::WorksSpaceId);
  ASSERT_TRUE(other.LoggedIn);
  Ref<contract::ResourceClass> stored = other.ResourceClass(Lathes);
  ASSERT_TRUE(stored);
  EXPECT_EQ(std::u16string(stored->get_Description().View()), foreign.toStdU16String());
  ASSERT_EQ(stored->get_Properties()->get_Count(), 2);
  EXPECT_EQ(std::u16string(stored->get_Properties()->get_Items(0)->get_Description().View()), longText.toStdU16String());
  EXPECT_EQ(std::u16string(stored->get_Properties()->get_Items(1)->get_Description().View()), foreign.toStdU16String());
}

}  // namespace
}  // namespace zelqo

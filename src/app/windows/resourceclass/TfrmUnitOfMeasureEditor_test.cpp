/*
 * Drives the units-of-measure dialog against a service running in the test process and checks
 * three things: what the grid and memo show, what the client's list holds, and what was sent.
 * Short tests call handlers or actions directly, while the two table-driven ones type and click
 * through the real widgets and then log in as a second client to read back what the service
 * stored. They share two seeded units: row 0 is ID 10 with the pick list 10, 20 and row 1 is ID 11
 * with red, blue. Row numbers and expected "UOM ..." lines rest on that seed.
 */
#include "app/windows/resourceclass/TfrmUnitOfMeasureEditor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include "app/testing/AppSeed.h"
#include "app/testing/OtherClient.h"
#include "app/windows/desktop/DesktopOpeners.h"
#include "app/windows/resourceclass/testing/EditorFixture.h"
#include "app/windows/task/testing/GridTyping.h"
#include "forms/services/ModalRunner.h"
#include "forms/testing/ReportedErrors.h"
#include "grid/TTreeControl.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "service/testing/SeedAccounts.h"

namespace zelqo {
namespace {

using namespace testing::classes;
using Lines = std::vector<std::string>;

// Gives each test a fresh dialog over the master module's own unit list, so an edit made in the
// dialog is visible through Units without any reload.
class UnitEditor : public testing::EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    Units = Master->Application()->get_UnitOfMeasures();
    Editor = std::make_unique<TfrmUnitOfMeasureEditor>();
    Editor->set_UnitOfMeasureList(Units);
  }
  // The dialog goes first because it works on the list of the master module, which the base
  // fixture's teardown deals with afterwards.
  void TearDown() override {
    Editor.reset();
    EditorFixture::TearDown();
  }

  TTreeControl* Grid() { return Editor->UnitOfMeasureItems; }
  // Looks the unit up in the list on each call, so it gives the committed unit and not the copy a
  // row holds while it is edited. The index is a list position: after a row is added below row 0,
  // index 1 is the new unit.
  Ref<IExtendedUnitOfMeasure> Unit(int32_t index) {
    return Query<IExtendedUnitOfMeasure>(Units->get_Item(index).ToInterface());
  }
  // The memo's text has \n between lines and no break at the end, whereas a stored pick list ends
  // each line with \r\n. The same list therefore reads "10\n20" here and "10\r\n20\r\n" in the
  // unit.
  std::string Memo() { return Editor->mmPickList->toPlainText().toStdString(); }

  Ref<IUnitOfMeasureList> Units;
  std::unique_ptr<TfrmUnitOfMeasureEditor> Editor;
};

TEST_F(UnitEditor, ShowsItsCaptionColumnsAndOnlyAnOkButton) {
  EXPECT_EQ(Editor->windowTitle().toStdString(), "Unit of measure");
  ASSERT_EQ(Grid()->get_Columns()->Count(), 3);
  const char* captions[] = {"ID", "Description", "Data type"};
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_EQ(Grid()->get_Columns()->get_Item_column(i)->get_Caption().ToUtf8(), captions[i]);
  EXPECT_EQ(Editor->acAddNew->toolTip().toStdString(), "Add new resource class");
  EXPECT_EQ(Editor->acDelete->toolTip().toStdString(), "Delete resource class");
  EXPECT_EQ(Editor->acDelete->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
  EXPECT_EQ(Editor->mmPickList->lineWrapMode(), QPlainTextEdit::NoWrap);
  // The search covers nested children too, so a second push button anywhere in the dialog would
  // fail this.
  EXPECT_EQ(Editor->findChildren<QPushButton*>().size(), 1);
  EXPECT_EQ(Editor->btnOK->text().toStdString(), "&OK");
}

TEST_F(UnitEditor, OffersTheDataTypesSorted) {
  Grid()->SelectCell(0, 2, false);
  // The event is built by hand and passed to the handler, so the offered list can be read without
  // opening a cell editor.
  StartEditEventArgs e(Grid()->get_Cell(), Grid()->get_DataItem(), nullptr);
  Editor->UnitOfMeasureItemsEditStart(Grid(), &e);
  ASSERT_TRUE(e.PickList);
  Lines offered;
  for (int32_t i = 0; i < e.PickList->Count(); ++i) offered.push_back(e.PickList->get_Item(i).ToString().ToUtf8());
  EXPECT_EQ(offered, (Lines{"Boolean", "Char", "DateTime", "Double", "Int32", "Int64", "String", "Timespan"}));
}

TEST_F(UnitEditor, ShowsTheIdAndTheDataTypeByNameAndStoresAChosenName) {
  Grid()->SelectCell(0, 2, false);
  // The cell's raw value is a type object; the handler has to replace it with the name that the
  // user sees.
  CellFormattingEventArgs shown(Grid()->get_Cell(), nullptr, Grid()->get_DataItem(), CObject(Unit(0)->get_DataType()));
  Editor->UnitOfMeasureItemsCellFormatting(Grid(), &shown);
  EXPECT_EQ(shown.get_Value().ToString().ToUtf8(), "Double");
  CellParsingEventArgs chosen(Grid()->get_Cell(), nullptr, CObject(CString(u"Int64")));
  Editor->UnitOfMeasureItemsCellParsing(Grid(), &chosen);
  ASSERT_TRUE(chosen.get_DataIsValid());
  // Parsing goes the other way: the chosen name becomes a type again, which is what the unit
  // stores.
  EXPECT_EQ(chosen.get_Value().ToType().GetInternalType(), System_Int64);
  CellParsingEventArgs unknown(Grid()->get_Cell(), nullptr, CObject(CString(u"Colour")));
  Editor->UnitOfMeasureItemsCellParsing(Grid(), &unknown);
  EXPECT_FALSE(unknown.get_DataIsValid());
  EXPECT_EQ(Boxes, std::vector<std::string>{"Cannot convert string 'Colour' to a data type"});
  Grid()->SelectCell(1, 1, false);
  // The value passed in is empty, so the 11 expected below can only come from the row's data item.
  CellFormattingEventArgs id(Grid()->get_View()->get_Row(1)->get_Cells()->get_Item_cell(0), nullptr,
                             Grid()->get_DataItem(), CObject());
  Editor->UnitOfMeasureItemsCellFormatting(Grid(), &id);
  EXPECT_EQ(id.get_Value().ToInt64(), Colour);
}

TEST_F(UnitEditor, ACommittedNewRowGetsTheNextLocalIdAndIsSentAtOnce) {
  const size_t before = Sent().size();
  Editor->acAddNewExecute();
  // Row 0 was current, so the new row opens at index 1, ahead of the second seeded unit, with the
  // cursor in the description column because the ID is not typed.
  EXPECT_EQ(Grid()->get_Current(), 1);
  EXPECT_EQ(Grid()->get_Column(), 1);
  EXPECT_TRUE(Grid()->IsNew());
  EXPECT_EQ(Sent().size(), before);  // nothing goes while the row is new
  Ref<IUnitOfMeasure> unit = Query<IUnitOfMeasure>(Grid()->get_DataItem().ToInterface());
  unit->set_Description(CString(u"Litre"));
  // Asking for an ID uses one up and local IDs count downwards, so the row, which draws its own at
  // commit, gets the one below. This has to run before EndEdit, or the expected number would be
  // off.
  const int64_t next = TdmMaster::NextObjectID() - 1;
  Grid()->EndEdit();
  ASSERT_EQ(Units->Count(), 3);
  // One commit makes exactly one request, holding a single line for the new unit.
  ASSERT_EQ(Sent().size(), before + 1);
  EXPECT_EQ(Sent().back(), (Lines{"UOM Inserted " + std::to_string(next)}));
  // The service's answer gives the unit its own ID.
  EXPECT_EQ(Units->get_Item_unit(1)->get_Description(), CString(u"Litre"));
  EXPECT_GT(Units->get_Item_unit(1)->get_ID().ToInt64(), 0);
}

TEST_F(UnitEditor, AnAbandonedNewRowLeavesNothingAndSendsNothing) {
  const size_t before = Sent().size();
  Editor->acAddNewExecute();
  // Cancelling removes the row that Add new opened, so the count is back at the two seeded units.
  Grid()->CancelEdit();
  EXPECT_EQ(Units->Count(), 2);
  EXPECT_EQ(Sent().size(), before);
}

TEST_F(UnitEditor, APickListEditIsStoredInItsUnitWhenTheRowIsLeft) {
  EXPECT_EQ(Memo(), "10\n20");
  // Replacing the text from outside counts as typing, unlike the dialog's own filling of the memo.
  Editor->mmPickList->setPlainText(QStringLiteral("5\n15"));
  Grid()->SelectCell(1, 1, false);
  Grid()->Initialize();  // as the next paint does
  // The edit belongs to the row being left. Were it stored after the move, 5 and 15 would land in
  // the colour unit, which the next check rules out.
  EXPECT_EQ(Unit(0)->get_PickList(), CString(u"5\r\n15\r\n"));
  EXPECT_EQ(Unit(1)->get_PickList(), CString(u"red\r\nblue\r\n"));
  EXPECT_EQ(Memo(), "red\nblue");
  // The changed unit goes to the service like any other edit of its row.
  EXPECT_EQ(Sent().back(), (Lines{"UOM Modified 10"}));
}

TEST_F(UnitEditor, AMemoFilledByTheDialogStoresNothing) {
  const size_t before = Sent().size();
  // Each move refills the memo, which changes its text twice here. If those fills counted as
  // edits, merely walking through the rows would send updates.
  Grid()->SelectCell(1, 1, false);
  Grid()->SelectCell(0, 1, false);
  EXPECT_EQ(Unit(0)->get_PickList(), CString(u"10\r\n20\r\n"));
  EXPECT_EQ(Sent().size(), before);
}

TEST_F(UnitEditor, AnEditedRowKeepsItsPickList) {
  ASSERT_TRUE(Grid()->BeginEdit());
  // The grid's data item is the row's copy during an edit, so this description reaches the list
  // only with EndEdit. The pick list must survive that trip although only the description was
  // changed.
  Query<IUnitOfMeasure>(Grid()->get_DataItem().ToInterface())->set_Description(CString(u"mm"));
  Grid()->EndEdit();
  EXPECT_EQ(Unit(0)->get_Description(), CString(u"mm"));
  EXPECT_EQ(Unit(0)->get_PickList(), CString(u"10\r\n20\r\n"));
  EXPECT_EQ(Sent().back(), (Lines{"UOM Modified 10"}));
}

TEST_F(UnitEditor, ClosingStoresThePendingPickList) {
  Editor->mmPickList->setPlainText(QStringLiteral("1"));
  // No row change happens first, so closing is the only thing that can store the memo here.
  Editor->done(QDialog::Accepted);
  EXPECT_EQ(Unit(0)->get_PickList(), CString(u"1\r\n"));
  EXPECT_EQ(Sent().back(), (Lines{"UOM Modified 10"}));
}

TEST_F(UnitEditor, DeletingAUnitTheServiceKnowsSendsADeletion) {
  Grid()->SelectCell(1, 1, false);
  Editor->acDelete->trigger();
  ASSERT_EQ(Units->Count(), 1);
  EXPECT_EQ(Sent().back(), (Lines{"UOM Deleted 11"}));
  // Removing row 1 makes row 0 current, so a second deletion without selecting anything takes unit
  // 10.
  Editor->acDeleteExecute();
  EXPECT_EQ(Units->Count(), 0);
  EXPECT_EQ(Sent().back(), (Lines{"UOM Deleted 10"}));
  // With no row left there is nothing to delete and no unit whose pick list could be shown.
  EXPECT_FALSE(Editor->acDelete->isEnabled());
  EXPECT_EQ(Memo(), "");
}

TEST_F(UnitEditor, TheDesktopOpensItOverTheUnitList) {
  InstallUnitOfMeasureEditor();
  Ref<IList> shown;
  // The runner stands in for the modal loop, which would otherwise block the test. The cast relies
  // on the opener running this dialog and no other.
  const ModalRunner previous = SetModalRunner([&shown](QDialog& dialog) {
    shown = static_cast<TfrmUnitOfMeasureEditor&>(dialog).get_UnitOfMeasureList();
    return static_cast<int>(QDialog::Accepted);
  });
  UnitOfMeasureEditorOpenerOf()(nullptr, Units);
  // The runner and the opener are global, so both are put back for the tests that follow.
  SetModalRunner(previous);
  SetUnitOfMeasureEditorOpener({});
  EXPECT_EQ(shown, Ref<IList>(Units));
}


// --- what a planner types ---

// A description is taken as typed; a data type only by one of the offered names, anything else
// is refused with a message naming it and the unit keeps its type. Nothing reaches the crash
// report, and what was taken reaches the service exactly.
TEST_F(UnitEditor, EveryValueTypedIsTakenOrRefusedWithAMessage) {
  const testing::ReportedErrors crashReports(testing::ReportedErrors::FailTheTest);
  const QString longText(5000, QLatin1Char('x'));
  const QString foreign = QStringLiteral("Grüße 計画 שלום 😀");
  const int32_t description = 1, dataType = 2;
  const struct {
    int32_t Column;
    QString Text;
    const char* Shown;  // null: refused with Refusal, the cell keeps its text
    const char* Refusal;
  } cases[] = {
      {description, QStringLiteral("-2"), "-2", nullptr},
      {description, QString(), "", nullptr},
      {description, foreign, "Grüße 計画 שלום 😀", nullptr},
      {description, longText, "", nullptr},
      {dataType, QStringLiteral("Int64"), "Int64", nullptr},
      {dataType, QStringLiteral("xyz"), nullptr, "Cannot convert string 'xyz' to a data type"},
      {dataType, QString(), nullptr, "Cannot convert string '' to a data type"},
      {dataType, QStringLiteral("int64"), nullptr, "Cannot convert string 'int64' to a data type"},
      {dataType, QStringLiteral("99999999999999"), nullptr, "Cannot convert string '99999999999999' to a data type"},
      {dataType, QStringLiteral("😀"), nullptr, "Cannot convert string '😀' to a data type"},
  };
  // The keystrokes below go to the focused widget, so the dialog has to be on screen.
  Editor->show();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Column) + " <- '" + c.Text.left(20).toStdString() + "'");
    // Taken before typing, because a refused value must give way to exactly this text on Escape.
    const std::string before = testing::ShownText(Grid(), 0, c.Column);
    const size_t boxes = Boxes.size();
    ASSERT_TRUE(testing::TypeOverCell(Grid(), 0, c.Column, c.Text));
    if (c.Shown) {
      EXPECT_EQ(Boxes.size(), boxes);
      EXPECT_FALSE(Grid()->IsEditing());
      // An empty Shown means that the cell must show the typed text itself, which covers both the
      // empty description and the 5000 characters.
      EXPECT_EQ(testing::ShownText(Grid(), 0, c.Column), *c.Shown ? std::string(c.Shown) : c.Text.toStdString());
    } else {
      ASSERT_EQ(Boxes.size(), boxes + 1);
      EXPECT_EQ(Boxes.back(), c.Refusal);
      // The text stays to be mended; Escape gives the unit's type back.
      ASSERT_TRUE(Grid()->IsEditing());
      // The refused cell still has its editor open, and leaving it open would carry over into the
      // next case.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      EXPECT_EQ(testing::ShownText(Grid(), 0, c.Column), before);
    }
  }
  ASSERT_TRUE(testing::TypeOverCell(Grid(), 1, description, foreign));
  Grid()->EndEdit();

  // A second login reads the service's copy, so a value that only reached this client's list would
  // not pass.
  testing::OtherClient other(Service->Url(), testing::StoredLogin{service::testing::OwnerEmail, service::testing::OwnerDigest},
                             testing::appseed::WorksSpaceId);
  ASSERT_TRUE(other.LoggedIn);
  Ref<contract::UOM> millimetre = other.UnitOfMeasure(Millimetre);
  Ref<contract::UOM> colour = other.UnitOfMeasure(Colour);
  ASSERT_TRUE(millimetre && colour);
  // The long text is the last description taken for row 0. Comparing whole UTF-16 strings shows
  // any truncation or changed character.
  EXPECT_EQ(std::u16string(millimetre->get_Description().View()), longText.toStdU16String());
  // Int64 was the last type taken; the five refused texts typed after it must have left it alone.
  EXPECT_EQ(millimetre->get_DataType(), int32_t{System_Int64});
  EXPECT_EQ(std::u16string(colour->get_Description().View()), foreign.toStdU16String());
}

// A unit's pick list holds values of its data type: a choice the type cannot hold is refused with
// a message naming it however the memo is left (a click on another row, Add new, a click on OK,
// which keeps the dialog open), and the unit keeps its pick list; a data type that a choice of
// the pick list is no value of is refused in its cell. Escape closes the dialog on the unit's own
// pick list. What was taken reaches the service. An Int32 unit's pick list took "abc".
TEST_F(UnitEditor, APickListHoldsOnlyValuesOfItsUnitsType) {
  const testing::ReportedErrors crashReports(testing::ReportedErrors::FailTheTest);
  enum class Way { ClickAnotherRow, AddNew, ClickOK, Escape };
  const int32_t dataType = 2;
  const struct {
    const char* Name;
    int32_t Row;
    const char* Type;  // typed into the row's data type cell first; null: none
    const char* Memo;  // typed into the memo, line by line; null: nothing
    Way Left;
    const char* Refusal;  // null: taken
    const char* PickList;  // the unit's pick list after
  } cases[] = {
      {"a number's text", 0, nullptr, "10\nabc", Way::ClickAnotherRow, "Cannot convert string 'abc' to a number",
       "10\r\n20\r\n"},
      {"a number's text", 0, nullptr, "abc", Way::AddNew, "Cannot convert string 'abc' to a number", "10\r\n20\r\n"},
      {"a number's text", 0, nullptr, "abc", Way::ClickOK, "Cannot convert string 'abc' to a number", "10\r\n20\r\n"},
      {"a number's text", 0, nullptr, "abc", Way::Escape, nullptr, "10\r\n20\r\n"},
      {"numbers", 0, nullptr, "10\n2.5", Way::ClickAnotherRow, nullptr, "10\r\n2.5\r\n"},
      {"a whole number's fraction", 0, "Int32", "10\n3.5", Way::ClickOK, "Cannot convert string '3.5' to a whole number",
       "10\r\n20\r\n"},
      {"a whole number past 32 bits", 0, "Int32", "99999999999999", Way::ClickAnotherRow,
       "Cannot convert string '99999999999999' to a whole number", "10\r\n20\r\n"},
      {"whole numbers", 0, "Int32", "10\n30", Way::ClickOK, nullptr, "10\r\n30\r\n"},
      {"a colour's type to Int32", 1, "Int32", nullptr, Way::ClickOK, "Cannot convert string 'red' to a whole number",
       "red\r\nblue\r\n"},
      {"a colour's type to Boolean", 1, "Boolean", nullptr, Way::ClickOK, "Cannot convert string 'red' to True or False",
       "red\r\nblue\r\n"},
      {"Booleans", 1, nullptr, "True\nfalse", Way::ClickAnotherRow, nullptr, "True\r\nfalse\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + ", " + std::to_string(static_cast<int>(c.Left)));
    // Each case needs the seeded units again, so the fixture is restarted by hand. The first call
    // here pairs with the framework's SetUp, and the framework's own TearDown pairs with the last
    // SetUp.
    TearDown();
    SetUp();
    Editor->show();
    Boxes.clear();
    if (c.Type) {
      const std::string before = testing::ShownText(Grid(), c.Row, dataType);
      ASSERT_TRUE(testing::TypeIntoCell(Grid(), c.Row, dataType, QString::fromUtf8(c.Type)));
      // Without memo text the case is about the type cell: "Int32" is refused for the colour unit
      // because its stored choice "red" is no whole number, and the cell stays open.
      if (!c.Memo) {
        // The refusal is the type's.
        ASSERT_TRUE(Grid()->IsEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(testing::ShownText(Grid(), c.Row, dataType), before);
      } else {
        ASSERT_FALSE(Grid()->IsEditing());
      }
    } else {
      Grid()->SelectCell(c.Row, 1, false);
      // Lets pending paints run, so the memo shows this row's pick list before anything is typed.
      QApplication::processEvents();
    }
    if (c.Memo) {
      QTest::mouseClick(Editor->mmPickList->viewport(), Qt::LeftButton);
      // With everything selected, the first key replaces the old choices instead of adding to
      // them.
      QTest::keyClick(Editor->mmPickList, Qt::Key_A, Qt::ControlModifier);
      const QStringList lines = QString::fromUtf8(c.Memo).split(QLatin1Char('\n'));
      for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(Editor->mmPickList, Qt::Key_Return);
        QTest::keyClicks(Editor->mmPickList, lines[i]);
      }
      switch (c.Left) {
        // There are two rows, so 1 - Row is the other one: 0 gives 1 and 1 gives 0.
        case Way::ClickAnotherRow: testing::ClickCell(Grid(), 1 - c.Row, 1); break;
        case Way::AddNew: Editor->acAddNew->trigger(); break;
        case Way::ClickOK: QTest::mouseClick(Editor->btnOK, Qt::LeftButton); break;
        case Way::Escape: QTest::keyClick(Editor->mmPickList, Qt::Key_Escape); break;
      }
      QApplication::processEvents();
    } else {
      // The type was already refused and undone, so OK must close without a second message.
      QTest::mouseClick(Editor->btnOK, Qt::LeftButton);
    }
    if (c.Refusal) {
      ASSERT_FALSE(Boxes.empty());
      EXPECT_EQ(Boxes.front(), c.Refusal);
      if (c.Memo) {
        EXPECT_TRUE(Editor->isVisible()) << "a refused value never closes its dialog";
        EXPECT_EQ(Grid()->get_Current(), c.Row) << "the row not left";
        EXPECT_EQ(Units->Count(), 2) << "no new row";
        // Escape leaves: the unit keeps its own pick list.
        QTest::keyClick(Editor->mmPickList, Qt::Key_Escape);
        QApplication::processEvents();
      }
    } else {
      EXPECT_TRUE(Boxes.empty());
    }
    // Counted after the Escape above, so dropping the refused text must not raise the message
    // again.
    EXPECT_EQ(Boxes.size(), c.Refusal ? 1u : 0u) << "told once";
    // Closes the dialog where the way of leaving did not. After an Escape the typed text is
    // already dropped, so even an accepting result must not store it.
    Editor->done(QDialog::Accepted);
    EXPECT_FALSE(Editor->isVisible());
    EXPECT_EQ(Unit(c.Row)->get_PickList().ToUtf8(), c.PickList);
    testing::OtherClient other(Service->Url(), testing::StoredLogin{service::testing::OwnerEmail, service::testing::OwnerDigest},
                               testing::appseed::WorksSpaceId);
    ASSERT_TRUE(other.LoggedIn);
    // The local list was checked above; the service has to hold the same text, whether the choice
    // was taken or refused.
    Ref<contract::UOM> stored = other.UnitOfMeasure(c.Row == 0 ? Millimetre : Colour);
    ASSERT_TRUE(stored);
    EXPECT_EQ(CString(stored->get_PickList()).ToUtf8(), c.PickList);
  }
}

}  // namespace
}  // namespace zelqo

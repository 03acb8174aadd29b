#include "app/windows/resourceclass/TfrmUnitOfMeasureEditor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/windows/desktop/DesktopOpeners.h"
#include "app/windows/resourceclass/testing/EditorFixture.h"
#include "forms/services/ModalRunner.h"
#include "grid/TTreeControl.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {
namespace {

using namespace testing::classes;
using Lines = std::vector<std::string>;

class UnitEditor : public testing::EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    Units = Master->Application()->get_UnitOfMeasures();
    Editor = std::make_unique<TfrmUnitOfMeasureEditor>();
    Editor->set_UnitOfMeasureList(Units);
  }
  void TearDown() override {
    Editor.reset();
    EditorFixture::TearDown();
  }

  TTreeControl* Grid() { return Editor->UnitOfMeasureItems; }
  Ref<IExtendedUnitOfMeasure> Unit(int32_t index) {
    return Query<IExtendedUnitOfMeasure>(Units->get_Item(index).ToInterface());
  }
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
  EXPECT_EQ(Editor->findChildren<QPushButton*>().size(), 1);
  EXPECT_EQ(Editor->btnOK->text().toStdString(), "&OK");
}

TEST_F(UnitEditor, OffersTheDataTypesSorted) {
  Grid()->SelectCell(0, 2, false);
  StartEditEventArgs e(Grid()->get_Cell(), Grid()->get_DataItem(), nullptr);
  Editor->UnitOfMeasureItemsEditStart(Grid(), &e);
  ASSERT_TRUE(e.PickList);
  Lines offered;
  for (int32_t i = 0; i < e.PickList->Count(); ++i) offered.push_back(e.PickList->get_Item(i).ToString().ToUtf8());
  EXPECT_EQ(offered, (Lines{"Boolean", "Char", "DateTime", "Double", "Int32", "Int64", "String", "Timespan"}));
}

TEST_F(UnitEditor, ShowsTheIdAndTheDataTypeByNameAndStoresAChosenName) {
  Grid()->SelectCell(0, 2, false);
  CellFormattingEventArgs shown(Grid()->get_Cell(), nullptr, Grid()->get_DataItem(), CObject(Unit(0)->get_DataType()));
  Editor->UnitOfMeasureItemsCellFormatting(Grid(), &shown);
  EXPECT_EQ(shown.get_Value().ToString().ToUtf8(), "Double");
  EndEditEventArgs chosen(Grid()->get_Cell(), nullptr, CObject(CString(u"Int64")));
  Editor->UnitOfMeasureItemsEditEnd(Grid(), &chosen);
  ASSERT_TRUE(chosen.Accept);
  EXPECT_EQ(chosen.Value.ToType().GetInternalType(), System_Int64);
  EndEditEventArgs unknown(Grid()->get_Cell(), nullptr, CObject(CString(u"Colour")));
  Editor->UnitOfMeasureItemsEditEnd(Grid(), &unknown);
  EXPECT_FALSE(unknown.Accept);
  Grid()->SelectCell(1, 1, false);
  CellFormattingEventArgs id(Grid()->get_View()->get_Row(1)->get_Cells()->get_Item_cell(0), nullptr,
                             Grid()->get_DataItem(), CObject());
  Editor->UnitOfMeasureItemsCellFormatting(Grid(), &id);
  EXPECT_EQ(id.get_Value().ToInt64(), Colour);
}

TEST_F(UnitEditor, ACommittedNewRowGetsTheNextLocalIdAndIsSentAtOnce) {
  const size_t before = Sent().size();
  Editor->acAddNewExecute();
  EXPECT_EQ(Grid()->get_Current(), 1);
  EXPECT_EQ(Grid()->get_Column(), 1);
  EXPECT_TRUE(Grid()->IsNew());
  EXPECT_EQ(Sent().size(), before);  // nothing goes while the row is new
  Ref<IUnitOfMeasure> unit = Query<IUnitOfMeasure>(Grid()->get_DataItem().ToInterface());
  unit->set_Description(CString(u"Litre"));
  const int64_t next = TdmMaster::NextObjectID() - 1;
  Grid()->EndEdit();
  ASSERT_EQ(Units->Count(), 3);
  ASSERT_EQ(Sent().size(), before + 1);
  EXPECT_EQ(Sent().back(), (Lines{"UOM Inserted " + std::to_string(next)}));
  // The service's answer gives the unit its own ID.
  EXPECT_EQ(Units->get_Item_unit(1)->get_Description(), CString(u"Litre"));
  EXPECT_GT(Units->get_Item_unit(1)->get_ID().ToInt64(), 0);
}

TEST_F(UnitEditor, AnAbandonedNewRowLeavesNothingAndSendsNothing) {
  const size_t before = Sent().size();
  Editor->acAddNewExecute();
  Grid()->CancelEdit();
  EXPECT_EQ(Units->Count(), 2);
  EXPECT_EQ(Sent().size(), before);
}

TEST_F(UnitEditor, APickListEditIsStoredInItsUnitWhenTheRowIsLeft) {
  EXPECT_EQ(Memo(), "10\n20");
  Editor->mmPickList->setPlainText(QStringLiteral("5\n15"));
  Grid()->SelectCell(1, 1, false);
  Grid()->Initialize();  // as the next paint does
  EXPECT_EQ(Unit(0)->get_PickList(), CString(u"5\r\n15\r\n"));
  EXPECT_EQ(Unit(1)->get_PickList(), CString(u"red\r\nblue\r\n"));
  EXPECT_EQ(Memo(), "red\nblue");
  // The changed unit goes to the service like any other edit of its row.
  EXPECT_EQ(Sent().back(), (Lines{"UOM Modified 10"}));
}

TEST_F(UnitEditor, AMemoFilledByTheDialogStoresNothing) {
  const size_t before = Sent().size();
  Grid()->SelectCell(1, 1, false);
  Grid()->SelectCell(0, 1, false);
  EXPECT_EQ(Unit(0)->get_PickList(), CString(u"10\r\n20\r\n"));
  EXPECT_EQ(Sent().size(), before);
}

TEST_F(UnitEditor, AnEditedRowKeepsItsPickList) {
  ASSERT_TRUE(Grid()->BeginEdit());
  Query<IUnitOfMeasure>(Grid()->get_DataItem().ToInterface())->set_Description(CString(u"mm"));
  Grid()->EndEdit();
  EXPECT_EQ(Unit(0)->get_Description(), CString(u"mm"));
  EXPECT_EQ(Unit(0)->get_PickList(), CString(u"10\r\n20\r\n"));
  EXPECT_EQ(Sent().back(), (Lines{"UOM Modified 10"}));
}

TEST_F(UnitEditor, ClosingStoresThePendingPickList) {
  Editor->mmPickList->setPlainText(QStringLiteral("1"));
  Editor->done(QDialog::Accepted);
  EXPECT_EQ(Unit(0)->get_PickList(), CString(u"1\r\n"));
  EXPECT_EQ(Sent().back(), (Lines{"UOM Modified 10"}));
}

TEST_F(UnitEditor, DeletingAUnitTheServiceKnowsSendsADeletion) {
  Grid()->SelectCell(1, 1, false);
  Editor->acDelete->trigger();
  ASSERT_EQ(Units->Count(), 1);
  EXPECT_EQ(Sent().back(), (Lines{"UOM Deleted 11"}));
  Editor->acDeleteExecute();
  EXPECT_EQ(Units->Count(), 0);
  EXPECT_EQ(Sent().back(), (Lines{"UOM Deleted 10"}));
  EXPECT_FALSE(Editor->acDelete->isEnabled());
  EXPECT_EQ(Memo(), "");
}

TEST_F(UnitEditor, TheDesktopOpensItOverTheUnitList) {
  InstallUnitOfMeasureEditor();
  Ref<IList> shown;
  const ModalRunner previous = SetModalRunner([&shown](QDialog& dialog) {
    shown = static_cast<TfrmUnitOfMeasureEditor&>(dialog).get_UnitOfMeasureList();
    return static_cast<int>(QDialog::Accepted);
  });
  UnitOfMeasureEditorOpenerOf()(nullptr, Units);
  SetModalRunner(previous);
  SetUnitOfMeasureEditorOpener({});
  EXPECT_EQ(shown, Ref<IList>(Units));
}

}  // namespace
}  // namespace zelqo

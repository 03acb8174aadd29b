// List-valued cells end to end: the grid opens the collection-cell editor on a cell whose
// value is a list, and its ellipsis opens the modal "Collection editor" over that very list.
#include <gtest/gtest.h>

#include <QPointer>
#include <QtTest/QTest>
#include <string>

#include "forms/services/ModalRunner.h"
#include "grid/collection/TCollectionEditorDialog.h"
#include "grid/editors/TEditPanel.h"
#include "grid/editors/TTextCellEditor.h"
#include "grid/testing/EditingGridTest.h"

namespace zelqo {
namespace {

class ListValuedCellTest : public testing::EditingGridTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Show(400, 200));
    Previous_ = SetModalRunner([this](QDialog& dialog) {
      Seen_ = &dialog;
      Title_ = dialog.windowTitle().toStdString();
      if (auto* editor = dynamic_cast<TCollectionEditorDialog*>(&dialog)) Shown_ = editor->get_DataList();
      return int(QDialog::Accepted);
    });
  }
  void TearDown() override { SetModalRunner(Previous_); }

  ModalRunner Previous_;
  QPointer<QDialog> Seen_;
  std::string Title_;
  Ref<IList> Shown_;
};

TEST_F(ListValuedCellTest, TheEllipsisOpensTheCollectionEditorOverTheCellsListAndFreesIt) {
  Ref<ObservableCollection> items = BindItems({u"abc", u"def"});
  Tree_->set_Current(1);
  Tree_->set_Column(3);  // List
  Tree_->EditActiveCell();
  auto* editor = dynamic_cast<TCollectionCellEditor*>(Tree_->get_Editor().get());
  ASSERT_TRUE(editor);
  TEditPanel* panel = editor->get_EditPanel();
  panel->Layout();
  const CRectangle ellipsis = editor->get_Controls()->get_Item_content(0)->get_Bounds();
  QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(ellipsis.X() + ellipsis.Width() / 2, ellipsis.Y() + ellipsis.Height() / 2));
  Settle();
  EXPECT_EQ(Title_, "Collection editor");
  EXPECT_EQ(Shown_.get(), testing::EditItemOf(items->get_Item(1))->List.get());
  EXPECT_TRUE(Seen_.isNull());  // freed when it closed
}

}  // namespace
}  // namespace zelqo

// The update-errors window: its design, and the refusals of a batch shown as rows.
#include "app/windows/TfrmUpdateErrors.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "app/modules/TServerUpdateFailed.h"
#include "framework/collections/CArrayList.h"
#include "grid/GridInit.h"
#include "grid/TTreeControl.h"

namespace zelqo {
namespace {

class UpdateErrorsWindowTest : public ::testing::Test {
 protected:
  Ref<IList> TwoRefusals() {
    Ref<CArrayList> errors = MakeRef<CArrayList>();
    for (const char16_t* name : {u"Failed to update task 'Cut steel'", u"Failed to update task 'Weld frame'"})
      errors->Add(CObject(MakeRef<TServerUpdateFailed>(CString(u"Task"), -1, CString(name))));
    return errors;
  }
  static Ref<ITreeCell> Cell(TTreeControl* grid, int32_t row, int32_t column) {
    return grid->get_View()->get_Row(row)->get_Cells()->get_Item_cell(column);
  }
  // Rows of the image band [top, bottom) that hold dark (text) pixels.
  static bool HasText(const QImage& image, const QRect& band) {
    for (int y = band.top(); y <= band.bottom(); ++y)
      for (int x = band.left(); x <= band.right(); ++x)
        if (qGray(image.pixel(x, y)) < 100) return true;
    return false;
  }

  GridScope Grid;
};

TEST_F(UpdateErrorsWindowTest, IsAStayOnTopToolWindowThatDeletesItselfOnClose) {
  TfrmUpdateErrors window;
  EXPECT_EQ(window.windowTitle().toStdString(), "Some updates failed");
  EXPECT_TRUE(window.windowFlags() & Qt::Tool);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(window.testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_EQ(window.size(), QSize(472, 247));
  EXPECT_EQ(window.Panel1->height(), 41);
  EXPECT_EQ(window.PanelCaption->text().toStdString(),
            "Some updates failed because the object was modified first by another user");
  EXPECT_TRUE(window.MessageGrid->get_Options().Contains(TreeOption_ReadOnly));
  EXPECT_TRUE(window.MessageGrid->get_Options().Contains(TreeOption_ShowHeaders));
  ASSERT_EQ(window.MessageGrid->get_Columns()->Count(), 2);
  EXPECT_EQ(window.MessageGrid->get_Columns()->get_Item_column(0)->get_Caption().ToUtf8(), "Object type");
  EXPECT_EQ(window.MessageGrid->get_Columns()->get_Item_column(0)->get_PropertyName().ToUtf8(), "TypeName");
  EXPECT_EQ(window.MessageGrid->get_Columns()->get_Item_column(1)->get_Caption().ToUtf8(), "Message");
  EXPECT_EQ(window.MessageGrid->get_Columns()->get_Item_column(1)->get_PropertyName().ToUtf8(), "Message");
}

// A window that looks for its update-errors windows among its children finds those only, not
// every form of the program.
TEST_F(UpdateErrorsWindowTest, IsFoundAmongAWindowsChildrenByItsOwnClass) {
  QWidget owner;
  TAppForm other(&owner);
  TfrmUpdateErrors errors(&owner);
  EXPECT_EQ(owner.findChildren<TfrmUpdateErrors*>(), QList<TfrmUpdateErrors*>{&errors});
}

TEST_F(UpdateErrorsWindowTest, ShowsThePanelTextAndOneRowPerRefusal) {
  QPointer<TfrmUpdateErrors> window = ShowUpdateErrorsWindow(TwoRefusals(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
  const QImage image = window->grab().toImage();
  TTreeControl* grid = window->MessageGrid;
  ASSERT_EQ(grid->get_View()->Count(), 2);
  // The panel's caption and both rows are drawn.
  EXPECT_TRUE(HasText(image, window->Panel1->geometry()));
  const QPoint origin = grid->mapTo(window.data(), QPoint(0, 0));
  for (int32_t i = 0; i < 2; ++i) {
    const CRectangle r = grid->GetCellRectangle(Cell(grid, i, 1));
    const QRect cell(r.X() + origin.x() + 2, r.Y() + origin.y() + 2, r.Width() - 4, r.Height() - 4);
    EXPECT_TRUE(HasText(image, cell)) << i;
  }
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

}  // namespace
}  // namespace zelqo

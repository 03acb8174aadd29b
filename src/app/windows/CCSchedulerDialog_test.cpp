// The critical-chain dialog: its design, each button's modal result, and the buffer kinds
// read from its check boxes.
#include "app/windows/CCSchedulerDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/windows/ApplicationLook.h"

namespace zelqo {
namespace {

TEST(CCSchedulerDialog, HasItsDesignAndStartsWithEveryKindChecked) {
  TfrmRunCCScheduler dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Critical Chain Project Management");
  EXPECT_EQ(dialog.size(), QSize(343, 164));
  EXPECT_EQ(dialog.GroupBox1->title().toStdString(), "Automatically insert buffers");
  EXPECT_EQ(dialog.ResourceBuffers->text().toStdString(), "Resource buffers");
  EXPECT_EQ(dialog.FeedingBuffers->text().toStdString(), "Feeding buffers");
  EXPECT_EQ(dialog.ProjectBuffers->text().toStdString(), "Project buffer");
  EXPECT_EQ(dialog.Label1->text().toStdString(), "Remove selected buffers from the project:");
  EXPECT_EQ(dialog.Label2->text().toStdString(), "(locked buffers will not be affected)");
  EXPECT_EQ(dialog.Button2->toolTip().toStdString(), "Remove buffers ");
  EXPECT_TRUE(dialog.Button1->isDefault());
  EXPECT_EQ(dialog.SelectedBufferTypes(), 7);
}

TEST(CCSchedulerDialog, EachButtonEndsTheDialogWithItsResult) {
  const struct {
    const char* button;
    int result;
  } cases[] = {{"Button1", 1}, {"Button3", 2}, {"Button2", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    TfrmRunCCScheduler dialog;
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromUtf8(c.button)), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), c.result);
    EXPECT_FALSE(dialog.isVisible());
  }
}

TEST(CCSchedulerDialog, TheMaskFollowsTheCheckBoxes) {
  TfrmRunCCScheduler dialog;
  const struct {
    bool resource, feeding, project;
    int mask;
  } cases[] = {{true, false, false, 1}, {false, true, false, 2}, {false, false, true, 4}, {true, false, true, 5},
               {false, false, false, 0}};
  for (const auto& c : cases) {
    dialog.ResourceBuffers->setChecked(c.resource);
    dialog.FeedingBuffers->setChecked(c.feeding);
    dialog.ProjectBuffers->setChecked(c.project);
    EXPECT_EQ(dialog.SelectedBufferTypes(), c.mask);
  }
}

TEST(CCSchedulerDialog, RunShowsTheSelectionAndHandsBackWhatTheUserLeft) {
  TfrmRunCCScheduler dialog;
  CriticalChainBuffers buffers{true, true, false};
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_TRUE(dialog.ResourceBuffers->isChecked());
    EXPECT_FALSE(dialog.ProjectBuffers->isChecked());
    QTest::mouseClick(dialog.FeedingBuffers, Qt::LeftButton);  // off
    QTest::mouseClick(dialog.Button2, Qt::LeftButton);
  });
  EXPECT_EQ(dialog.Run(buffers), 6);
  EXPECT_TRUE(buffers.ResourceBuffers);
  EXPECT_FALSE(buffers.FeedingBuffers);
  EXPECT_FALSE(buffers.ProjectBuffers);
}

TEST(CCSchedulerDialog, PaintsItsBackgroundInTheApplicationStyle) {
  TfrmRunCCScheduler dialog;
  const QColor back = BackgroundColorOf(ApplicationLook::Instance().ApplicationStyle());
  QImage image(dialog.size(), QImage::Format_ARGB32);
  dialog.render(&image);
  EXPECT_EQ(image.pixelColor(4, 150).rgb(), back.rgb());  // below the group, left of the buttons
}

}  // namespace
}  // namespace zelqo

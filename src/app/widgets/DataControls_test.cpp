// The data-aware controls over a project's task dataset on the demo data: they show the
// field's display text, follow the current record, put the dataset into edit on typing and
// write the typed text through the field's text event.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/widgets/TDBComboBox.h"
#include "app/widgets/TDBEdit.h"
#include "app/widgets/TDBMemo.h"
#include "app/widgets/TDBText.h"
#include "app/windows/task/testing/TaskWindowFixture.h"
#include "data/dataset/TField.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {
namespace {

namespace demo = testing::demo;

// Gives each test an open project, a data source on its task dataset and a visible form for the
// controls. Visibility matters because a widget in a hidden window does not get the keyboard
// focus.
class DataControlsTest : public testing::TaskWindowFixture {
 protected:
  void SetUp() override {
    TaskWindowFixture::SetUp();
    Open();
    Source = std::make_unique<TDataSource>(nullptr);
    Source->SetDataSet(Tasks());
    Form.resize(300, 200);
    Form.show();
  }
  void TearDown() override {
    // The source points to the dataset, so it goes before the base fixture takes its window down.
    Source.reset();
    TaskWindowFixture::TearDown();
  }
  template <class Control>
  Control* Make(const char16_t* field) {
    // The form is the control's parent and deletes it; tests must not delete the returned pointer.
    auto* control = new Control(&Form);
    control->SetDataSource(Source.get());
    control->SetDataField(CString(field));
    return control;
  }

  QWidget Form;
  std::unique_ptr<TDataSource> Source;
};

TEST_F(DataControlsTest, AnEditShowsTheDisplayTextAndFollowsTheRecord) {
  auto* name = Make<TDBEdit>(u"Description");
  Choose(demo::WeldFrame);
  EXPECT_EQ(name->text().toStdString(), "Weld frame");
  Choose(demo::PaintFrame);
  EXPECT_EQ(name->text().toStdString(), "Paint frame");
  // A duration shows in working days through the field's text event.
  auto* duration = Make<TDBEdit>(u"Duration");
  EXPECT_EQ(duration->text().toStdString(), Tasks()->FieldByName(u"Duration")->DisplayText().ToUtf8());
}

TEST_F(DataControlsTest, TypingEditsAndLeavingWritesThroughTheTextEvent) {
  // A task without requirements, whose duration is its own.
  Open(demo::OfficeMove);
  // Another project has been opened since SetUp, so the source has to be pointed at the current
  // task dataset.
  Source->SetDataSet(Tasks());
  auto* duration = Make<TDBEdit>(u"Duration");
  auto* other = Make<TDBEdit>(u"Description");
  Choose(demo::PackOffices);
  duration->setFocus();
  duration->selectAll();
  // The text reads as one day and no hours, but the stored result is 8 hours: the field's text
  // event counts in working days, not in days of 24 hours.
  QTest::keyClicks(duration, "1.00:00:00");
  EXPECT_EQ(Tasks()->State(), dsEdit);
  EXPECT_TRUE(duration->Modified());
  other->setFocus();
  // Called directly, so the typed text is written before Post whether or not the change of focus
  // has already done it.
  duration->UpdateRecord();
  Tasks()->Post();
  // One working day of the project's eight hours.
  EXPECT_EQ(TaskOf(demo::PackOffices)->get_Duration(), CTimeSpan(8 * CTimeSpan::TicksPerHour));
}

TEST_F(DataControlsTest, EscapeDropsWhatWasTyped) {
  auto* name = Make<TDBEdit>(u"Description");
  Choose(demo::PaintFrame);
  name->setFocus();
  QTest::keyClicks(name, "xyz");
  QTest::keyClick(name, Qt::Key_Escape);
  EXPECT_FALSE(name->Modified());
  EXPECT_EQ(name->text().toStdString(), "Paint frame");
  // Ends the edit that typing began, so no change is left pending when the fixture closes.
  Tasks()->Cancel();
}

TEST_F(DataControlsTest, ACalculatedFieldsEditIsReadOnly) {
  auto* work = Make<TDBEdit>(u"clcDeltaStart");
  // No record is chosen and nothing is typed: binding the control to the calculated field is
  // enough to lock it.
  EXPECT_TRUE(work->isReadOnly());
}

TEST_F(DataControlsTest, AListShowsTheWordAndAChoiceWritesIt) {
  auto* constraint = Make<TDBComboBox>(u"Constraint");
  constraint->AddItem(CString(u"Must start on"));
  constraint->AddItem(CString(u"As soon as possible"));
  Choose(demo::PaintFrame);
  EXPECT_EQ(constraint->currentText().toStdString(), "As soon as possible");
  constraint->setCurrentIndex(0);
  // Qt emits activated only when a user picks an item, not for setCurrentIndex, so the test sends
  // the signal itself.
  emit constraint->activated(0);
  EXPECT_EQ(Tasks()->State(), dsEdit);
  Tasks()->Post();
  EXPECT_EQ(TaskOf(demo::PaintFrame)->get_Constraint().ToInteger(), Constraint_MSO);
}

TEST_F(DataControlsTest, ASortedListPlacesItemsInOrder) {
  auto* box = Make<TDBComboBox>(u"Constraint");
  box->SetSorted(true);
  // Added as b, c, a, the items must end up as a, b, c, so each one is placed on insertion.
  for (const char16_t* word : {u"b", u"c", u"a"}) box->AddItem(CString(word));
  EXPECT_EQ(box->itemText(0).toStdString(), "a");
  EXPECT_EQ(box->itemText(2).toStdString(), "c");
}

TEST_F(DataControlsTest, ATextAndAMemoFollowTheRecordAndTheMemoWritesOnPost) {
  auto* text = Make<TDBText>(u"Description");
  auto* memo = Make<TDBMemo>(u"Description");
  Choose(demo::WeldFrame);
  EXPECT_EQ(text->text().toStdString(), "Weld frame");
  memo->setFocus();
  memo->selectAll();
  QTest::keyClicks(memo, "two lines");
  EXPECT_TRUE(memo->Modified());
  // Neither UpdateRecord nor a change of focus comes first, so Post itself has to fetch the typed
  // text from the memo.
  Tasks()->Post();
  EXPECT_EQ(TaskOf(demo::WeldFrame)->get_Description().ToUtf8(), "two lines");
}

}  // namespace
}  // namespace zelqo

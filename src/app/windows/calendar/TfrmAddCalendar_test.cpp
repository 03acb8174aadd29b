// The add-calendar dialog over the demo space's calendars: the parent list, the refused
// empty name and the calendar OK adds.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/windows/calendar/TfrmAddCalendar.h"
#include "app/windows/resource/testing/ResourceFixture.h"
#include "drawing/internal/QtText.h"
#include "projectmodel/Factory.h"

namespace zelqo {
namespace {

namespace demo = testing::demo;

class AddCalendarTest : public testing::ResourceFixture {
 protected:
  std::vector<std::string> ParentItems() {
    std::vector<std::string> items;
    for (int i = 0; i < Dialog.cbParent->count(); ++i) items.push_back(Dialog.cbParent->itemText(i).toStdString());
    return items;
  }
  Ref<ICalendarList> Calendars() { return App()->get_Calendars(); }

  TfrmAddCalendar Dialog;
};

TEST_F(AddCalendarTest, AnEmptyListDisablesTheParentChoice) {
  Dialog.set_Calendars(Factory::Instance()->CreateCalendarList());
  EXPECT_FALSE(Dialog.cbParent->isEnabled());
  EXPECT_EQ(Dialog.cbParent->count(), 0);
  EXPECT_EQ(Dialog.get_Parent(), nullptr);
}

TEST_F(AddCalendarTest, NoneComesFirstAndSelectedThenTheCalendarsInListOrder) {
  Dialog.set_Calendars(Calendars());
  EXPECT_TRUE(Dialog.cbParent->isEnabled());
  EXPECT_EQ(ParentItems(), (std::vector<std::string>{"<none>", "Standard", "Standard (Christmas)"}));
  EXPECT_EQ(Dialog.cbParent->currentIndex(), 0);
  EXPECT_EQ(Dialog.get_Parent(), nullptr);
  Dialog.cbParent->setCurrentIndex(2);
  EXPECT_EQ(Dialog.get_Parent()->get_ID(), CObject(demo::StandardChristmas));
}

TEST_F(AddCalendarTest, AnEmptyNameIsRefusedAndCreatesNothing) {
  Dialog.set_Calendars(Calendars());
  Dialog.show();
  for (const char* typed : {"", "   "}) {
    SCOPED_TRACE(std::string("'") + typed + "'");
    Boxes.clear();
    Dialog.edName->clear();
    QTest::keyClicks(Dialog.edName, QString::fromUtf8(typed));
    QTest::mouseClick(Dialog.Button1, Qt::LeftButton);
    EXPECT_EQ(Boxes, std::vector<std::string>{"Name must be entered"});
    EXPECT_TRUE(Dialog.isVisible());
    EXPECT_EQ(Dialog.get_Calendar(), nullptr);
    EXPECT_EQ(Calendars()->Count(), 2);
  }
}

TEST_F(AddCalendarTest, OKAddsACalendarWithTheNextLocalIDTheNameAndTheParent) {
  Dialog.set_Calendars(Calendars());
  Dialog.show();
  Dialog.edName->setText(QStringLiteral("Night shift"));
  Dialog.cbParent->setCurrentIndex(1);
  const int64_t expected = TdmMaster::NextObjectID() - 1;
  Dialog.Button1->click();
  EXPECT_FALSE(Dialog.isVisible());
  EXPECT_EQ(Dialog.result(), QDialog::Accepted);
  ASSERT_EQ(Calendars()->Count(), 3);
  Ref<ICalendar> added = Calendars()->get_Item_calendar(2);
  EXPECT_EQ(added, Dialog.get_Calendar());
  EXPECT_EQ(added->get_ID(), CObject(expected));
  EXPECT_EQ(added->get_Description().ToUtf8(), "Night shift");
  EXPECT_EQ(added->get_Parent()->get_ID(), CObject(demo::Standard));
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(AddCalendarTest, CancelCreatesNothing) {
  Dialog.set_Calendars(Calendars());
  Dialog.show();
  Dialog.edName->setText(QStringLiteral("Night shift"));
  Dialog.Button2->click();
  EXPECT_EQ(Dialog.result(), QDialog::Rejected);
  EXPECT_EQ(Calendars()->Count(), 2);
  EXPECT_EQ(Dialog.get_Calendar(), nullptr);
}

}  // namespace
}  // namespace zelqo

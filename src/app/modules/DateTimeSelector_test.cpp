// EditDateField over the settings' own dataset (its LastUpdateCheck is a date field): what
// the selector is offered, and when the dataset is put into edit and posted.
#include "app/modules/DateTimeSelector.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "data/dataset/TDataSet.h"
#include "data/dataset/TField.h"
#include "remote/settings/TSettings.h"
#include "remote/testing/SettingsFolders.h"

namespace zelqo {
namespace {

// Stands in for the modal dialog: notes each date it is offered before answering, so a test can
// check the offer even when the answer is a cancel. An unset Answer means cancel and leaves date
// untouched.
class FakeSelector : public IDateTimeSelector {
 public:
  bool Editdate(CDateTime& date) override {
    Offered.push_back(date);
    if (!Answer) return false;
    date = *Answer;
    return true;
  }
  std::vector<CDateTime> Offered;
  std::optional<CDateTime> Answer;
};

class EditDateFieldTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDateTimeSelector(&Selector); }
  // The process-wide reference is not counted, so it is reset before the fixture's Selector member
  // is destroyed.
  void TearDown() override { SetDateTimeSelector(nullptr); }
  TField& Field() { return *Settings.XmlSetupDataset()->FieldByName(CString(u"LastUpdateCheck")); }

  // Declared before Settings, whose initializer calls Folders.Location(); being destroyed in
  // reverse order, the folders also outlive the settings.
  testing::SettingsFolders Folders;
  TSettings Settings{nullptr, Folders.Location()};
  FakeSelector Selector;
};

TEST_F(EditDateFieldTest, AConfirmedDateIsEditedAndPosted) {
  const CDateTime stored = CDateTime::Create(2010, 3, 5, 9, 15, 0, 0);
  Settings.SetDateTime(SettingIndex::LastUpdateCheck, stored);
  Selector.Answer = CDateTime::Create(2010, 3, 8, 10, 0, 0, 0);
  // Browsing is the precondition here: only then does EditDateField call Edit and Post itself.
  ASSERT_EQ(Settings.XmlSetupDataset()->State(), dsBrowse);
  EditDateField(Field());
  ASSERT_EQ(Selector.Offered.size(), 1u);
  EXPECT_TRUE(Selector.Offered[0] == stored);
  EXPECT_EQ(Settings.XmlSetupDataset()->State(), dsBrowse) << "posted after the edit";
  EXPECT_TRUE(Settings.LastUpdateCheck() == *Selector.Answer);
}

TEST_F(EditDateFieldTest, ACancelledSelectorChangesNothing) {
  EditDateField(Field());
  // One offer shows that the selector was reached and that the unchanged state below comes from
  // its false answer, not from an early return.
  ASSERT_EQ(Selector.Offered.size(), 1u);
  EXPECT_TRUE(Selector.Offered[0] == CDateTime()) << "an empty field is offered as the empty date";
  EXPECT_EQ(Settings.XmlSetupDataset()->State(), dsBrowse);
  EXPECT_TRUE(Settings.LastUpdateCheck() == CDateTime());
}

TEST_F(EditDateFieldTest, ADatasetInEditStaysInEdit) {
  Selector.Answer = CDateTime::Create(2011, 1, 2, 3, 4, 0, 0);
  // With the edit already open, EditDateField sets the field but leaves posting to whoever opened
  // the edit.
  Settings.XmlSetupDataset()->Edit();
  EditDateField(Field());
  EXPECT_EQ(Settings.XmlSetupDataset()->State(), dsEdit);
  EXPECT_TRUE(Field().AsDateTime() == *Selector.Answer);
  // Drops the unposted date, ending the edit this test began.
  Settings.XmlSetupDataset()->Cancel();
}

TEST_F(EditDateFieldTest, AClosedDatasetIsNotOffered) {
  Settings.XmlSetupDataset()->Close();
  EditDateField(Field());
  EXPECT_TRUE(Selector.Offered.empty());
}

}  // namespace
}  // namespace zelqo

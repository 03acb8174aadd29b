/*
 * Runs the share dialog against the fixture's service and checks the selection list, the grid's
 * texts, the message boxes and the requests received. Choices are made by calling
 * cbSelectionChange with an item's index, as setting the combo box from code would not raise its
 * activated signal. Calls("Shares") grows through a test, so its size tells how often the grid was
 * read: once for each choice and once more after each revoke or invitation.
 */
#include "app/windows/desktop/TfrmShare.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <string>
#include <vector>

#include "app/windows/desktop/TfrmInviteUsers.h"
#include "app/windows/desktop/testing/DesktopFixture.h"
#include "grid/TTreeControl.h"

namespace zelqo {
namespace {

namespace seed = testing::desktopseed;

class ShareDialogTest : public testing::DesktopFixture {
 protected:
  // Writes the indent as two blanks a level, so headings and objects can be told apart in one list
  // of strings: "Spaces", then "  Team".
  std::vector<std::string> Items(TfrmShare& share) {
    std::vector<std::string> items;
    for (int i = 0; i < share.cbSelection->count(); ++i)
      items.push_back(std::string(static_cast<size_t>(share.SelectionIndent(i)) * 2, ' ') +
                      share.cbSelection->itemText(i).toStdString());
    return items;
  }
  // Matches the whole text and case. A text that is not there gives -1, which cbSelectionChange
  // ignores, so a misspelt name shows up as a missing request.
  int ItemOf(TfrmShare& share, const char* text) { return share.cbSelection->findText(QString::fromUtf8(text)); }
  // The grid's users, as shown.
  std::vector<std::string> Users(TfrmShare& share) {
    std::vector<std::string> users;
    for (int32_t i = 0; i < RowCount(share.ShareControl); ++i)
      users.push_back(Shown(share.ShareControl, i, 0) + " " + Shown(share.ShareControl, i, 1));
    return users;
  }
  // Builds a share by hand, without the service, as UserCellText needs only the names and the
  // e-mail.
  static Ref<IShare> ShareOf(const char16_t* first, const char16_t* last, const char16_t* email) {
    return MakeRef<Share>(MakeRef<User>(9, CString(first), CString(last), CString(email), CString(), CString(), true),
                          true);
  }
};

TEST_F(ShareDialogTest, ListsTheSpacesAndTheActiveSpacesProjectsUnderTheirHeadings) {
  TfrmShare share(nullptr);
  EXPECT_EQ(share.windowTitle().toStdString(), "Share");
  EXPECT_EQ(share.findChild<QLabel*>(QStringLiteral("Label11"))->text().toStdString(), "See who has access to your data");
  EXPECT_EQ(share.findChild<QLabel*>(QStringLiteral("Label12"))->text().toStdString(),
            "Select a space, project or resource to investigate");
  EXPECT_EQ(share.lblSelection->text().toStdString(), "Selection");
  EXPECT_EQ(share.acInvite->text().toStdString(), "Invite new user");
  EXPECT_EQ(share.acRevoke->text().toStdString(), "Revoke share");
  EXPECT_EQ(share.acRevoke->toolTip().toStdString(), "Remove user from list");
  EXPECT_EQ(Items(share), (std::vector<std::string>{"Spaces", "  Team", "  Plant", "Projects", "  P1", "  P2", "  P3"}));
  // The dialog opens with no choice, so the grid is empty and there is nothing to revoke.
  EXPECT_EQ(share.cbSelection->currentIndex(), -1);
  EXPECT_EQ(RowCount(share.ShareControl), 0);
  EXPECT_TRUE(share.CurrentSelection().IsNull());
  EXPECT_FALSE(share.acRevoke->isEnabled());
}

// A project named with 5,000 characters: the dialog keeps its size on the screen, OK in view.
TEST_F(ShareDialogTest, ALongProjectNameLeavesTheDialogOnTheScreen) {
  // Set before the dialog is made, because the constructor reads the descriptions into the list.
  ProjectOf(seed::P1)->set_Description(CString(QString(5000, QLatin1Char('x')).toStdU16String()));
  TfrmShare share(nullptr);
  share.show();
  // Lets the pending show and layout events run, so that the sizes read below are the final ones.
  QApplication::processEvents();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE(share.frameGeometry().width(), screen.width());
  QPushButton* ok = share.findChild<QPushButton*>(QStringLiteral("btnOK"));
  ASSERT_TRUE(ok);
  EXPECT_TRUE(share.rect().contains(ok->geometry()));
}

TEST_F(ShareDialogTest, AHeadingShowsTheSharesOfItsFirstObject) {
  TfrmShare share(nullptr);
  share.cbSelectionChange(ItemOf(share, "Spaces"));
  // Moving the box from the heading to "Team" must not cause a second read.
  ASSERT_EQ(Calls("Shares").size(), 1u);
  // The first value of the request is the object's type, the second its ID: 0 for a space here and
  // 5 for a project below.
  EXPECT_EQ(IntOf(Calls("Shares")[0].at(0)), 0);
  EXPECT_EQ(IntOf(Calls("Shares")[0].at(1)), seed::Team);
  EXPECT_EQ(Query<ISpace>(share.CurrentSelection().ToInterface())->get_Name().ToUtf8(), "Team");
  EXPECT_EQ(share.cbSelection->currentText().toStdString(), "Team");
  EXPECT_EQ(Users(share), (std::vector<std::string>{"Olga Owner Read+Write", "Ann Lee Read+Write", "Bob Stone Read"}));

  share.cbSelectionChange(ItemOf(share, "Projects"));
  ASSERT_EQ(Calls("Shares").size(), 2u);
  EXPECT_EQ(IntOf(Calls("Shares")[1].at(0)), 5);
  EXPECT_EQ(IntOf(Calls("Shares")[1].at(1)), seed::P1);
  share.cbSelectionChange(ItemOf(share, "P2"));
  EXPECT_EQ(IntOf(Calls("Shares")[2].at(1)), seed::P2);
}

TEST_F(ShareDialogTest, AHeadingOfAnEmptyGroupChoosesNothing) {
  TfrmShare share(nullptr);
  share.cbSelectionChange(ItemOf(share, "Plant"));
  const CObject chosen = share.CurrentSelection();
  // With its projects gone "Projects" is the last item, so the step from the heading to its first
  // object runs past the end of the list.
  for (const char* project : {"P3", "P2", "P1"}) share.cbSelection->removeItem(ItemOf(share, project));
  share.cbSelectionChange(ItemOf(share, "Projects"));
  // The one request is the one for Plant; the empty group sends none.
  EXPECT_EQ(Calls("Shares").size(), 1u);
  // Checks for the very same object, so the earlier choice was left alone and not made again.
  EXPECT_TRUE(CObject::ReferenceEquals(share.CurrentSelection(), chosen));
}

TEST_F(ShareDialogTest, TheUserColumnShowsTheNameOrElseTheEmail) {
  struct Case {
    const char16_t* First;
    const char16_t* Last;
    const char16_t* Email;
    const char* Shown;
  };
  // A single missing name leaves its blank in the text, before or after the other. Only with both
  // missing does the e-mail appear.
  for (const Case& c : {Case{u"Ann", u"Lee", u"ann@x.example", "Ann Lee"}, Case{u"Ann", u"", u"ann@x.example", "Ann "},
                        Case{u"", u"Lee", u"ann@x.example", " Lee"}, Case{u"", u"", u"ann@x.example", "ann@x.example"}})
    EXPECT_EQ(TfrmShare::UserCellText(ShareOf(c.First, c.Last, c.Email)).ToUtf8(), c.Shown);
}

TEST_F(ShareDialogTest, RevokeAsksThenRemovesTheUserAndShowsTheSharesAgain) {
  TfrmShare share(nullptr);
  share.cbSelectionChange(ItemOf(share, "Team"));
  share.ShareControl->set_Current(1);
  // Called directly, so the test does not depend on the grid's own event for the new row.
  share.acRevokeUpdate();
  ASSERT_TRUE(share.acRevoke->isEnabled());

  Answer = DialogResult::Cancel;
  share.acRevoke->trigger();
  // The question uses the user's own text, which here also has the company, and not the shorter
  // text of the grid.
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{"Remove user 'Ann Lee, ACME' from space 'Team'"});
  EXPECT_EQ(Boxes[0].Caption.ToUtf8(), "Revoke share");
  EXPECT_EQ(Calls("RevokeShare").size(), 0u);

  Answer = DialogResult::OK;
  share.acRevoke->trigger();
  ASSERT_EQ(Calls("RevokeShare").size(), 1u);
  // The values come in the order type, user, object.
  const std::vector<service::ReceivedValue> revoke = Calls("RevokeShare")[0];
  EXPECT_EQ(IntOf(revoke.at(0)), 0);
  EXPECT_EQ(IntOf(revoke.at(1)), seed::AnnLee);
  EXPECT_EQ(IntOf(revoke.at(2)), seed::Team);
  // One read for the choice and one after the revoke; the cancelled attempt adds none.
  EXPECT_EQ(Calls("Shares").size(), 2u);
  EXPECT_EQ(Users(share), (std::vector<std::string>{"Olga Owner Read+Write", "Bob Stone Read"}));
  EXPECT_EQ(BoxTexts().back(), "User has been removed");
}

TEST_F(ShareDialogTest, ARevokeTheServiceRefusesShowsItsErrorAndNoSuccess) {
  TfrmShare share(nullptr);
  share.cbSelectionChange(ItemOf(share, "Team"));
  // Row 0 is there for the refusal: the question is still asked and the request sent, and the
  // service says no.
  share.ShareControl->set_Current(0);  // the owner's own access
  share.acRevoke->trigger();
  EXPECT_EQ(Calls("RevokeShare").size(), 1u);
  // The shares are read again after a refusal too.
  EXPECT_EQ(Calls("Shares").size(), 2u);
  EXPECT_EQ(BoxTexts().size(), 1u);  // the question only
  // The service's error appears through the prompt and not as a message box, so the two are
  // counted apart.
  ASSERT_EQ(Prompt.Prompt->Boxes.size(), 1u);
  EXPECT_NE(Prompt.Prompt->Boxes[0].Text.find("cannot be revoked"), std::string::npos);
}

TEST_F(ShareDialogTest, InviteOpensTheInviteDialogForTheChosenObjectOnly) {
  std::vector<std::string> opened;
  // Takes the place of showing the dialog: it notes the object the invitation is for and closes as
  // if cancelled. A dialog of another kind would be noted as "other".
  RunDialog = [&opened](QDialog& dialog) {
    auto* invite = dynamic_cast<TfrmInviteUsers*>(&dialog);
    opened.push_back(invite ? invite->get_InviteFor().ToString().ToUtf8() : "other");
    return QDialog::Rejected;
  };
  TfrmShare share(nullptr);
  share.acInvite->trigger();
  // Without a chosen object the action runs no dialog.
  EXPECT_TRUE(opened.empty());
  share.cbSelectionChange(ItemOf(share, "Plant"));
  share.acInvite->trigger();
  EXPECT_EQ(opened, std::vector<std::string>{"Plant"});
  // One read for choosing Plant and one after the invite dialog closed, although it was rejected.
  EXPECT_EQ(Calls("Shares").size(), 2u);
}

}  // namespace
}  // namespace zelqo

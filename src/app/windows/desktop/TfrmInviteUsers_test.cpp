/*
 * Tests the invitation dialog through its own controls: each test builds a dialog, sets a seeded
 * space or project, then chooses, types and clicks as a user would. Results are read from the
 * service calls and message boxes that the fixture records, and from the dialog's result, size and
 * visibility. Since calls add up within a test, the sending tests compare the count before and
 * after the click. ChooseUser and ExpectRoomForTheText hold the steps that several tests share.
 */
#include "app/windows/desktop/TfrmInviteUsers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "app/windows/desktop/testing/DesktopFixture.h"
#include "remote/RemoteData.h"

namespace zelqo {
namespace {

namespace seed = testing::desktopseed;

class InviteDialogTest : public testing::DesktopFixture {
 protected:
  // Relies on the order of the seeded spaces: the first must be the one with the ID seed::Team,
  // which the sending test expects.
  CObject TeamSpace() {
    Ref<IList> spaces = RemoteData()->GetSpaces();
    return spaces->get_Item(0);
  }
  CObject ProjectP1() { return CObject(ProjectOf(seed::P1)); }
  // Fills the list directly, without opening a popup. Setting the index emits the same signal as a
  // choice by hand, so cbSelectUserChange runs; a text not in the list gives -1 and chooses
  // nobody.
  static void ChooseUser(TfrmInviteUsers& invite, const char* text) {
    invite.cbSelectUserDropDown();
    invite.cbSelectUser->setCurrentIndex(invite.cbSelectUser->findText(QString::fromUtf8(text)));
  }
};

TEST_F(InviteDialogTest, ShowsOnlyThePanelOfTheObjectsKind) {
  TfrmInviteUsers invite(nullptr);
  invite.set_InviteFor(TeamSpace());
  // The dialog is never shown here, so isVisible() would be false for both panels. isVisibleTo
  // tells whether a panel would appear along with the dialog.
  EXPECT_TRUE(invite.pnlInviteSpace->isVisibleTo(&invite));
  EXPECT_FALSE(invite.pnlInviteProject->isVisibleTo(&invite));
  EXPECT_EQ(invite.height(), 300);
  // The same dialog gets a second object, which shows that the space's panel is hidden again.
  invite.set_InviteFor(ProjectP1());
  EXPECT_FALSE(invite.pnlInviteSpace->isVisibleTo(&invite));
  EXPECT_TRUE(invite.pnlInviteProject->isVisibleTo(&invite));

  const std::vector<std::pair<const char*, const char*>> labels = {
      {"Label11", "Invite users to share data with you"},
      {"Label5", "Sharing a project with a user grants him or her the right to open a project for viewing "
                 "(read-only)."},
      {"Label3", "If a user shares your space, he or she will have access to the same data as you (projects, "
                 "calendars, resources, etc.). This applies for example to collegues or co-workers working on the "
                 "same projects  as you."},
      {"Label4", "A space owner has full rights to data contained in the space. He or she may add, edit and remove "
                 "projets, calendars, resources from the space."},
      {"Label6", "Invite existing user"},
      {"Label7", "or"},
      {"Label2", "Invite new user"}};
  // findChild looks labels up by object name and returns null for an unknown one, so renaming a
  // label in the dialog crashes this loop.
  for (const auto& [name, text] : labels)
    EXPECT_EQ(invite.findChild<QLabel*>(QString::fromUtf8(name))->text().toStdString(), text) << name;
  EXPECT_EQ(invite.chkProjectRWAccess->text().toStdString(), "Grant read-write access to this user");
  EXPECT_EQ(invite.chkSpaceOwner->text().toStdString(), "Make user a space owner");
  EXPECT_EQ(invite.edEmail->placeholderText().toStdString(), "Enter a valid email address");
  EXPECT_EQ(invite.btnInvite->text().toStdString(), "Invite");
  EXPECT_EQ(invite.Button2->text().toStdString(), "Cancel");
}

// Every label and box of the shown panel has the room its wrapped text needs, none overlaps
// another, and the panel ends above the e-mail panel.
void ExpectRoomForTheText(TfrmInviteUsers& invite, QWidget* panel) {
  invite.show();
  // The geometry read below is settled only once the shown window's layout events have been
  // handled.
  QApplication::processEvents();
  std::vector<QWidget*> parts;
  for (QLabel* label : panel->findChildren<QLabel*>()) parts.push_back(label);
  for (QCheckBox* box : panel->findChildren<QCheckBox*>()) parts.push_back(box);
  // A fatal assertion leaves only this helper; the calling test goes on.
  ASSERT_FALSE(parts.empty());
  for (QWidget* part : parts) {
    const std::string name = part->objectName().toStdString();
    // Wrapped parts are measured at the width they really got, the others by their size hint.
    const int needed = part->hasHeightForWidth() ? part->heightForWidth(part->width()) : part->sizeHint().height();
    EXPECT_GE(part->height(), needed) << name;
    EXPECT_TRUE(panel->rect().contains(part->geometry())) << name;
    for (QWidget* other : parts) {
      if (other != part) {
        EXPECT_FALSE(part->geometry().intersects(other->geometry())) << name;
      }
    }
  }
  // QRect's bottom() is top + height - 1: a panel at 60 that is 90 high ends at 149, and the next
  // may start at 150.
  EXPECT_LE(panel->geometry().bottom(), invite.pnlEmailAddress->geometry().top());
}

TEST_F(InviteDialogTest, TheShownPanelHasRoomForItsWrappedTextAtTheFormsHeight) {
  for (bool space : {true, false}) {
    TfrmInviteUsers invite(nullptr);
    invite.set_InviteFor(space ? TeamSpace() : ProjectP1());
    ExpectRoomForTheText(invite, space ? invite.pnlInviteSpace : invite.pnlInviteProject);
    EXPECT_EQ(invite.height(), TfrmInviteUsers::FormHeight) << (space ? "space" : "project");
  }
}

TEST_F(InviteDialogTest, AFontTooLargeForTheFormsHeightMakesTheFormHigher) {
  TfrmInviteUsers invite(nullptr);
  QFont large = invite.font();
  large.setPixelSize(24);
  // Must come before set_InviteFor, which computes the form's height from the font in use at that
  // moment.
  invite.setFont(large);
  invite.set_InviteFor(TeamSpace());
  EXPECT_GT(invite.height(), TfrmInviteUsers::FormHeight);
  ExpectRoomForTheText(invite, invite.pnlInviteSpace);
}

TEST_F(InviteDialogTest, SendsTheInvitationOfTheInputAndTheRightOfTheObjectsKind) {
  struct Case {
    bool Space;
    const char* User;   // an existing user chosen first, or none
    const char* Email;  // typed afterwards, or none
    bool Owner, ReadWrite;
    const char* Operation;
    // Expected inputs 1 to 3 of the call; input 0 is the address or the user's ID.
    int64_t Type, Object, Right;
  };
  // The second case ticks the owner box for a project and expects right 0, as the hidden panel's
  // box must not count. The fourth chooses Bob and then types an address, which has to replace
  // him.
  const Case cases[] = {
      {true, nullptr, "new@x.example", true, false, "InviteNewUser", 0, seed::Team, 1},
      {false, nullptr, "new@x.example", true, false, "InviteNewUser", 5, seed::P1, 0},
      {false, "Bob Stone", nullptr, false, true, "InviteExistingUser", 5, seed::P1, 1},
      {false, "Bob Stone", "new@x.example", false, false, "InviteNewUser", 5, seed::P1, 0},
  };
  for (const Case& c : cases) {
    // InviteNewUser is sent in three of the four cases, so each case counts from where the last
    // one ended.
    const size_t before = Calls(c.Operation).size();
    TfrmInviteUsers invite(nullptr);
    invite.set_InviteFor(c.Space ? TeamSpace() : ProjectP1());
    invite.chkSpaceOwner->setChecked(c.Owner);
    invite.chkProjectRWAccess->setChecked(c.ReadWrite);
    if (c.User) ChooseUser(invite, c.User);
    // Key clicks are needed: setText does not emit textEdited, so the chosen user would not be
    // dropped.
    if (c.Email) QTest::keyClicks(invite.edEmail, QString::fromUtf8(c.Email));
    if (c.User && c.Email) {
      EXPECT_EQ(invite.cbSelectUser->currentIndex(), -1);
    }
    // click() does nothing on a disabled button, so the count below also proves that Invite was
    // enabled.
    invite.btnInvite->click();
    const auto calls = Calls(c.Operation);
    // Fatal, because otherwise back() could read an earlier case's call or an empty list.
    ASSERT_EQ(calls.size(), before + 1) << c.Operation;
    const auto& ins = calls.back();
    if (c.Email) {
      EXPECT_EQ(TextOf(ins.at(0)), c.Email);
    } else {
      EXPECT_EQ(IntOf(ins.at(0)), seed::Bob);
    }
    EXPECT_EQ(IntOf(ins.at(1)), c.Type);
    EXPECT_EQ(IntOf(ins.at(2)), c.Object);
    EXPECT_EQ(IntOf(ins.at(3)), c.Right);
    // A dialog's result starts as Rejected, so Accepted shows that accept() was reached.
    EXPECT_EQ(invite.result(), QDialog::Accepted);
  }
}

TEST_F(InviteDialogTest, ConfirmsOnlyWhatTheServiceConfirmsAndClosesEitherWay) {
  {
    // Bob is a member of the space already: the service answers false.
    TfrmInviteUsers invite(nullptr);
    invite.set_InviteFor(TeamSpace());
    ChooseUser(invite, "Bob Stone");
    invite.btnInvite->click();
    // No box tells the user of the false answer, yet the dialog is accepted just the same.
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(invite.result(), QDialog::Accepted);
  }
  TfrmInviteUsers invite(nullptr);
  invite.set_InviteFor(ProjectP1());
  ChooseUser(invite, "Bob Stone");
  invite.btnInvite->click();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Invitation successfully sent to the user"});
}

TEST_F(InviteDialogTest, AnAddressThatCannotBeOneIsRefusedBeforeSendingAndTheDialogStaysOpen) {
  TfrmInviteUsers invite(nullptr);
  invite.set_InviteFor(ProjectP1());
  // Shown so that isVisible() can later tell a dialog still open from a closed one.
  invite.show();
  QTest::keyClicks(invite.edEmail, QStringLiteral("abc"));
  const size_t before = Calls("InviteNewUser").size();
  invite.btnInvite->click();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"'abc' is not an e-mail address"});
  EXPECT_EQ(Calls("InviteNewUser").size(), before);
  EXPECT_TRUE(invite.isVisible());
  EXPECT_EQ(invite.edEmail->text(), QStringLiteral("abc"));
  // Mended, it is sent.
  invite.edEmail->selectAll();
  // The selected "abc" is replaced by the first key, so the address sent is not a mix of both.
  QTest::keyClicks(invite.edEmail, QStringLiteral("new@x.example"));
  invite.btnInvite->click();
  EXPECT_EQ(Calls("InviteNewUser").size(), before + 1);
  EXPECT_EQ(invite.result(), QDialog::Accepted);
}

TEST_F(InviteDialogTest, TheUserListIsReadAtTheFirstDropDownOnly) {
  TfrmInviteUsers invite(nullptr);
  invite.set_InviteFor(TeamSpace());
  // Neither building the dialog nor setting its object reads the users.
  EXPECT_EQ(Calls("Users").size(), 0u);
  invite.cbSelectUserDropDown();
  invite.cbSelectUserDropDown();
  EXPECT_EQ(Calls("Users").size(), 1u);
  // Three seeded users make the count non-zero, which is what stops the second drop-down from
  // asking again.
  EXPECT_EQ(invite.cbSelectUser->count(), 3);
  EXPECT_EQ(invite.cbSelectUser->currentIndex(), -1);
}

TEST_F(InviteDialogTest, InviteIsEnabledOnlyWhileOneInputIsInUse) {
  TfrmInviteUsers invite(nullptr);
  invite.set_InviteFor(TeamSpace());
  EXPECT_FALSE(invite.btnInvite->isEnabled());
  // One letter is enough: the button looks for any text, not for a valid address.
  QTest::keyClicks(invite.edEmail, QStringLiteral("a"));
  EXPECT_TRUE(invite.btnInvite->isEnabled());
  invite.edEmail->selectAll();
  // Deleting by key counts as an edit, so edEmailChange runs and disables Invite again.
  QTest::keyClick(invite.edEmail, Qt::Key_Delete);
  EXPECT_FALSE(invite.btnInvite->isEnabled());
  ChooseUser(invite, "Bob Stone");
  EXPECT_TRUE(invite.btnInvite->isEnabled());
  // Choosing a user empties the address typed before.
  QTest::keyClicks(invite.edEmail, QStringLiteral("b"));
  // Typing "b" had already reset the list from Bob to -1, so this choice changes the index and
  // emits the signal that clears the edit.
  ChooseUser(invite, "Ann Lee, ACME");
  EXPECT_TRUE(invite.edEmail->text().isEmpty());
}

}  // namespace
}  // namespace zelqo

// TfrmInviteUsers: the modal dialog that invites a user to a space or a project: a new user
// by e-mail address or an existing user of the service, with the access right the dialog
// offers for that kind of object (space owner, or read-write for a project). At most one of
// the two inputs is in use, and Invite is enabled only while one is.
//
//   TfrmInviteUsers invite(shareDialog);
//   invite.set_InviteFor(CObject(space));    // or a project
//   RunModal(invite);
//
// Service errors of the invitation reach the caller and leave the dialog open. GUI thread
// only.
#pragma once

#include "app/windows/TAppForm.h"
#include "framework/collections/IList.h"
#include "framework/system/CObject.h"
#include "projectmodel/ProjectInterfaces.h"
#include "remote/DataAccess.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelqo {

class TfrmInviteUsers : public TAppForm {
 public:
  // The form's height once the object is set.
  static constexpr int FormHeight = 300;

  explicit TfrmInviteUsers(QWidget* owner);
  ~TfrmInviteUsers() override;

  const CObject& get_InviteFor() const { return InviteFor_; }
  // Shows the panel of the object's kind and makes the form FormHeight pixels high, or as
  // high as the panel's wrapped text needs when that is more.
  void set_InviteFor(const CObject& value);

  // Reads the service's users at the first drop-down of the list.
  void cbSelectUserDropDown();
  void cbSelectUserChange();
  void edEmailChange();
  // Checks the typed address, sends the invitation and closes; a refusal (an address that
  // cannot be one, the service's refusal) is told and the dialog stays open.
  void btnInviteClick();

  // Read at the first drop-down; none before.
  const Ref<IList>& Users() const { return Users_; }

  QWidget* pnlInviteProject = nullptr;
  QWidget* pnlInviteSpace = nullptr;
  QWidget* pnlEmailAddress = nullptr;
  QLabel* HeaderImage1 = nullptr;
  QCheckBox* chkProjectRWAccess = nullptr;
  QCheckBox* chkSpaceOwner = nullptr;
  QComboBox* cbSelectUser = nullptr;
  QLineEdit* edEmail = nullptr;
  QPushButton* btnInvite = nullptr;
  QPushButton* Button2 = nullptr;

 private:
  void CreateControls();
  void UpdateInviteButton();
  // Invites the typed address, or else the chosen user; false when the service answers no one.
  bool SendInvitation(const QString& email, int chosen);

  Ref<IList> Users_;
  CObject InviteFor_;
  Ref<ISpace> Space_;
  Ref<IProject> Project_;
};

}  // namespace zelqo

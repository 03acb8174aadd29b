/*
 * Invites a user to a space or a project, by typed e-mail address or by a choice from the
 * service's user list. set_InviteFor finds out which kind of object it has and keeps a reference
 * to it, from which SendInvitation later picks the type, ID and check box to send. The two inputs
 * exclude each other: a choice clears the edit, typing resets the list to -1, and both handlers
 * end in UpdateInviteButton. set_InviteFor must run before the click on Invite, since without an
 * object no invitation goes out.
 */
#include "app/windows/desktop/TfrmInviteUsers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "app/modules/EmailAddress.h"
#include "app/windows/HeaderImages.h"
#include "app/windows/desktop/DialogHeader.h"
#include "app/windows/internal/FormControls.h"
#include "drawing/internal/QtText.h"
#include "forms/UnhandledException.h"
#include "forms/services/MessageBox.h"
#include "forms/services/Refusal.h"
#include "framework/globalization/TypedText.h"
#include "remote/RemoteData.h"
#include "remote/contract/ZelqoServiceException.h"

namespace zelqo {

namespace {

using internal::FromQString;
using internal::ToQString;

// A drop-down list that reports each drop-down before it opens.
class TDropDownComboBox : public QComboBox {
 public:
  TDropDownComboBox(QWidget* parent, std::function<void()> dropDown) : QComboBox(parent), DropDown_(std::move(dropDown)) {}
  void showPopup() override {
    // Runs before the base class opens the list, so that items added by the callback are already
    // there when the popup is laid out.
    DropDown_();
    QComboBox::showPopup();
  }

 private:
  std::function<void()> DropDown_;
};

QWidget* NewPanel(QWidget* parent, const char* name, int height) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromUtf8(name));
  panel->setFixedHeight(height);
  return panel;
}

// At least its height, higher where its wrapped text needs it: the font that stands in for
// Tahoma may be larger than the one the height was meant for.
QWidget* NewTextPanel(QWidget* parent, const char* name, int height) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromUtf8(name));
  panel->setMinimumHeight(height);
  return panel;
}

// Word wrap makes the label's height depend on its width, which is why set_InviteFor measures the
// layout by height for width.
QLabel* NewWrappedLabel(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(QString::fromUtf8(name));
  label->setWordWrap(true);
  return label;
}

// A ticked box gives right 1, an unticked one 0; the same two values serve for space ownership and
// for read-write access to a project.
AccessRight RightOf(const QCheckBox& box) { return AccessRight(box.isChecked() ? 1 : 0); }

}  // namespace

TfrmInviteUsers::TfrmInviteUsers(QWidget* owner) : TAppForm(owner) {
  setObjectName(QStringLiteral("Invite"));
  setWindowTitle(QStringLiteral("Invite"));
  // The width of 648 stays and is the one at which set_InviteFor measures the wrapped text; the
  // height of 365 lasts only until that call.
  resize(642 + 6, 359 + 6);
  setFont(NamedFont(QStringLiteral("Tahoma"), 8));
  internal::UseWhiteBackground(*this);
  CreateControls();
  LoadHeaderImages(this);
  // Needs the edit, the list and the button from CreateControls. Both inputs are still empty here,
  // so Invite starts disabled.
  UpdateInviteButton();
}

TfrmInviteUsers::~TfrmInviteUsers() = default;

// Builds the panels from top to bottom; each widget gets a Qt parent, which deletes it with the
// dialog. The signals are connected last, when the controls their handlers touch exist.
void TfrmInviteUsers::CreateControls() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(3, 3, 3, 3);
  outer->setSpacing(0);
  const DialogHeader header =
      NewDialogHeader(this, "HeaderImage1", {"Label11", "Invite users to share data with you", SegoeFontPoints(11)});
  HeaderImage1 = header.Image;
  outer->addWidget(HeaderImage1);

  pnlInviteProject = NewTextPanel(this, "pnlInviteProject", 55);
  auto* project = new QVBoxLayout(pnlInviteProject);
  project->addWidget(NewWrappedLabel(pnlInviteProject, "Label5",
                                     "Sharing a project with a user grants him or her the right to open a project for "
                                     "viewing (read-only)."));
  chkProjectRWAccess = new QCheckBox(QStringLiteral("Grant read-write access to this user"), pnlInviteProject);
  chkProjectRWAccess->setObjectName(QStringLiteral("chkProjectRWAccess"));
  project->addWidget(chkProjectRWAccess);
  outer->addWidget(pnlInviteProject);

  pnlInviteSpace = NewTextPanel(this, "pnlInviteSpace", 90);
  auto* space = new QVBoxLayout(pnlInviteSpace);
  space->addWidget(NewWrappedLabel(pnlInviteSpace, "Label3",
                                   "If a user shares your space, he or she will have access to the same data as you "
                                   "(projects, calendars, resources, etc.). This applies for example to collegues or "
                                   "co-workers working on the same projects  as you."));
  space->addWidget(NewWrappedLabel(pnlInviteSpace, "Label4",
                                   "A space owner has full rights to data contained in the space. He or she may add, "
                                   "edit and remove projets, calendars, resources from the space."));
  chkSpaceOwner = new QCheckBox(QStringLiteral("Make user a space owner"), pnlInviteSpace);
  chkSpaceOwner->setObjectName(QStringLiteral("chkSpaceOwner"));
  space->addWidget(chkSpaceOwner);
  outer->addWidget(pnlInviteSpace);

  pnlEmailAddress = NewPanel(this, "pnlEmailAddress", 71);
  auto* email = new QGridLayout(pnlEmailAddress);
  email->setContentsMargins(8, 4, 8, 4);
  auto* label6 = new QLabel(QStringLiteral("Invite existing user"), pnlEmailAddress);
  label6->setObjectName(QStringLiteral("Label6"));
  cbSelectUser = new TDropDownComboBox(pnlEmailAddress, [this] { cbSelectUserDropDown(); });
  cbSelectUser->setObjectName(QStringLiteral("cbSelectUser"));
  auto* label7 = new QLabel(QStringLiteral("or"), pnlEmailAddress);
  label7->setObjectName(QStringLiteral("Label7"));
  auto* label2 = new QLabel(QStringLiteral("Invite new user"), pnlEmailAddress);
  label2->setObjectName(QStringLiteral("Label2"));
  edEmail = new QLineEdit(pnlEmailAddress);
  edEmail->setObjectName(QStringLiteral("edEmail"));
  edEmail->setPlaceholderText(QStringLiteral("Enter a valid email address"));
  email->addWidget(label6, 0, 0);
  email->addWidget(cbSelectUser, 0, 1);
  email->addWidget(label7, 0, 2);
  email->addWidget(label2, 0, 3);
  email->addWidget(edEmail, 0, 4);
  email->setColumnStretch(1, 1);
  email->setColumnStretch(4, 1);
  outer->addWidget(pnlEmailAddress);
  // Takes up the height left over when a panel is hidden, so the buttons stay at the bottom edge.
  outer->addStretch(1);

  auto* pnlButtons = NewPanel(this, "pnlButtons", 29);
  auto* buttons = new QHBoxLayout(pnlButtons);
  buttons->setContentsMargins(0, 2, 4, 2);
  buttons->addStretch(1);
  btnInvite = new QPushButton(QStringLiteral("Invite"), pnlButtons);
  btnInvite->setObjectName(QStringLiteral("btnInvite"));
  btnInvite->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("Cancel"), pnlButtons);
  Button2->setObjectName(QStringLiteral("Button2"));
  buttons->addWidget(btnInvite);
  buttons->addWidget(Button2);
  outer->addWidget(pnlButtons);

  connect(cbSelectUser, &QComboBox::currentIndexChanged, this, [this] { cbSelectUserChange(); });
  // Typed text only: emptying the edit for a chosen user keeps the choice.
  connect(edEmail, &QLineEdit::textEdited, this, [this] { edEmailChange(); });
  // btnInviteClick catches only ZelqoServiceException. Other exceptions leave it, and Qt does not
  // support exceptions passing through its signal delivery, so the click runs inside GuardQtEntry.
  connect(btnInvite, &QPushButton::clicked, this, [this] { GuardQtEntry([this] { btnInviteClick(); }); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// Can be called again with another object: both panels and both references are reset first, so at
// most one of Space_ and Project_ is set afterwards. A null object leaves both panels hidden.
void TfrmInviteUsers::set_InviteFor(const CObject& value) {
  pnlInviteProject->hide();
  pnlInviteSpace->hide();
  InviteFor_ = value;
  Space_ = nullptr;
  Project_ = nullptr;
  if (!value.IsNull()) {
    // The assignment inside the condition is meant: it keeps the queried interface and tests it
    // for null. ISpace is asked first, so an object that has both interfaces counts as a space.
    if ((Space_ = Query<ISpace>(value.ToInterface())))
      pnlInviteSpace->show();
    else if ((Project_ = Query<IProject>(value.ToInterface())))
      pnlInviteProject->show();
  }
  // 300 high, unless the shown panel's text needs more.
  layout()->activate();
  // Hidden panels take no room in the layout, so this measures the shown one. A need of 280 pixels
  // gives a form 300 high, a need of 340 gives 340.
  const int needed =
      layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : layout()->totalMinimumSize().height();
  resize(width(), std::max(FormHeight, needed));
}

// Fills the list so that item i stands for Users_ item i; SendInvitation relies on this match, so
// sorting or filtering the list alone would invite the wrong user. If the service returns no
// users, the count stays 0 and the next drop-down asks again.
void TfrmInviteUsers::cbSelectUserDropDown() {
  if (cbSelectUser->count() > 0) return;
  Users_ = RemoteData()->GetUsers();
  // Qt selects the first item added to an empty list and signals the change. Unblocked, that would
  // run cbSelectUserChange and wipe an address already typed.
  const QSignalBlocker quiet(cbSelectUser);
  for (int32_t i = 0; i < Users_->Count(); ++i) cbSelectUser->addItem(ToQString(Users_->get_Item(i).ToString()));
  // Undoes Qt's selection of the first item, so that opening the list does not choose anyone.
  cbSelectUser->setCurrentIndex(-1);
}

void TfrmInviteUsers::cbSelectUserChange() {
  // An index of -1 means that no user is chosen, and then the typed address must survive.
  if (cbSelectUser->currentIndex() >= 0) edEmail->clear();
  UpdateInviteButton();
}

void TfrmInviteUsers::edEmailChange() {
  {
    // Spares a second pass through cbSelectUserChange and UpdateInviteButton. The address would
    // survive it, as the new index is -1.
    const QSignalBlocker quiet(cbSelectUser);
    cbSelectUser->setCurrentIndex(-1);
  }
  UpdateInviteButton();
}

// Tests only that an input is in use, not that the address is valid; that check waits for the
// click.
void TfrmInviteUsers::UpdateInviteButton() {
  btnInvite->setEnabled(!edEmail->text().isEmpty() || cbSelectUser->currentIndex() >= 0);
}

void TfrmInviteUsers::btnInviteClick() {
  const QString email = edEmail->text();
  const int chosen = cbSelectUser->currentIndex();
  // A typed address needs no user list. Without one, the index must lie within Users_, because
  // SendInvitation uses it unchecked.
  if (email.isEmpty() && (chosen < 0 || !Users_ || chosen >= Users_->Count())) return;
  // An address that cannot be one is refused before anything is sent; the dialog stays open.
  if (!email.isEmpty() && !IsValidEmailAddress(FromQString(email))) {
    ShowRefusal(CString::Format(CString(u"'{0}' is not an e-mail address"), CObject(TypedText::Shortened(FromQString(email)))));
    edEmail->setFocus();
    return;
  }
  bool success = false;
  try {
    // An exception of another type skips accept() as well, so the dialog is not closed by it.
    success = SendInvitation(email, chosen);
  } catch (const contract::ZelqoServiceException& e) {
    // The service's refusal (an address it does not take, a right the user lacks) is told,
    // and the dialog stays open to mend it.
    ShowRefusal(e.GetMessage());
    return;
  }
  // An answer of false closes the dialog too, just without the confirmation.
  if (success) MessageBox::Show(CString(u"Invitation successfully sent to the user"));
  accept();
}

// The typed address wins over the choice. With an empty address, the caller must have checked that
// Users_ is set and that chosen is a valid index.
bool TfrmInviteUsers::SendInvitation(const QString& email, int chosen) {
  bool success = false;
  if (!email.isEmpty()) {
    // Object type 0 goes with a space's ID and type 5 with a project's. The right comes from the
    // check box of the same kind, so a tick left in the hidden panel has no effect.
    if (Space_)
      success = static_cast<bool>(
          RemoteData()->InviteNewUser(FromQString(email), ObjectType(0), Space_->get_ID(), RightOf(*chkSpaceOwner)));
    else if (Project_)
      success = static_cast<bool>(RemoteData()->InviteNewUser(FromQString(email), ObjectType(5),
                                                              Project_->get_ID().ToInt64(),
                                                              RightOf(*chkProjectRWAccess)));
  } else {
    // The service takes an existing user by ID, so the list's text plays no part in the
    // invitation.
    Ref<IUser> user = Query<IUser>(Users_->get_Item(chosen).ToInterface());
    const int64_t userID = user->get_ID().ToInt64();
    if (Space_)
      success = RemoteData()->InviteExistingUser(userID, ObjectType(0), Space_->get_ID(), RightOf(*chkSpaceOwner));
    else if (Project_)
      success = RemoteData()->InviteExistingUser(userID, ObjectType(5), Project_->get_ID().ToInt64(),
                                                 RightOf(*chkProjectRWAccess));
  }
  return success;
}

}  // namespace zelqo

/*
 * Builds the share dialog, fills its selection list and shows the shares of the chosen object. A
 * choice runs through cbSelectionChange, which turns a heading into its first object, to
 * ShowShares, which reads the shares and keeps the object in CurrentSelection_ and its item index
 * in ChosenItem_. Revoke and Invite act on CurrentSelection_ and then call ShowShares with
 * ChosenItem_ to read the shares again. Objects are found by their position under a heading, so
 * the items must stay in the order of Spaces_ and of the master data module's Projects.
 */
#include "app/windows/desktop/TfrmShare.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/modules/TdmMaster.h"
#include "app/windows/HeaderImages.h"
#include "app/windows/desktop/DialogHeader.h"
#include "app/windows/desktop/ListColumns.h"
#include "app/windows/desktop/TfrmInviteUsers.h"
#include "app/windows/internal/FormControls.h"
#include "app/windows/internal/ReadOnlyGrid.h"
#include "app/windows/main/TImageList.h"
#include "drawing/internal/QtText.h"
#include "forms/services/MessageBox.h"
#include "forms/services/ModalRunner.h"
#include "grid/TTreeControl.h"
#include "grid/TreeEventArgs.h"
#include "projectmodel/ProjectInterfaces.h"
#include "remote/RemoteData.h"

namespace zelqo {

namespace {

using internal::ToQString;

// The indent is more than a matter of drawing: 0 marks a heading and a value above 0 an object,
// and the selection code relies on it.
constexpr int IndentRole = Qt::UserRole + 1;
constexpr int IndentWidth = 12;

// Items are drawn indented by their indent.
class TIndentDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Works on a copy of the option and moves only the left edge, so an item with indent 1 starts 12
  // pixels further right and keeps its right edge. The delegate draws the drop-down list; the
  // closed box draws its text without the indent.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem indented = option;
    indented.rect.adjust(index.data(IndentRole).toInt() * IndentWidth, 0, 0, 0);
    QStyledItemDelegate::paint(painter, indented, index);
  }
};

void AddSelectionItem(QComboBox& box, const CString& text, int indent) {
  box.addItem(ToQString(text));
  // addItem appends, so the new item is the one at count() - 1.
  box.setItemData(box.count() - 1, indent, IndentRole);
}

// Gives null for a null item, such as the grid has without a current row. Callers test the result
// before they use it.
Ref<IShare> ShareOfItem(const CObject& item) { return item.IsNull() ? nullptr : Query<IShare>(item.ToInterface()); }

}  // namespace

TfrmShare::TfrmShare(QWidget* owner) : TAppForm(owner) {
  setObjectName(QStringLiteral("Share"));
  setWindowTitle(QStringLiteral("Share"));
  // The 6 is the outer layout's margin of 3 on both sides: 474 + 6 = 480 wide and 313 + 6 = 319
  // high.
  resize(474 + 6, 313 + 6);
  setFont(NamedFont(QStringLiteral("Tahoma"), 8));
  internal::UseWhiteBackground(*this);
  // Has to come first: the steps below use the combo box, the grid and the actions that it makes.
  CreateControls();
  // FormCreate.
  LoadHeaderImages(this);
  LoadSelections();
  // Nothing is chosen yet, so the grid is empty and Revoke starts disabled.
  acRevokeUpdate();
  ShareControl->setFocus();
}

TfrmShare::~TfrmShare() = default;

void TfrmShare::CreateControls() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(3, 3, 3, 3);
  outer->setSpacing(0);
  const DialogHeader header =
      NewDialogHeader(this, "HeaderImage1", {"Label11", "See who has access to your data", SegoeFontPoints(11)},
                      {"Label12", "Select a space, project or resource to investigate", SegoeFontPoints(8)});
  HeaderImage1 = header.Image;
  outer->addWidget(HeaderImage1);

  const TImageList buttons(u"Buttons_16x16", QSize(16, 16));
  acInvite = new QAction(buttons.Icon(0), QStringLiteral("Invite new user"), this);
  acInvite->setObjectName(QStringLiteral("acInvite"));
  acRevoke = new QAction(buttons.Icon(2), QStringLiteral("Revoke share"), this);
  acRevoke->setObjectName(QStringLiteral("acRevoke"));
  acRevoke->setToolTip(QStringLiteral("Remove user from list"));
  connect(acInvite, &QAction::triggered, this, [this] { acInviteExecute(); });
  connect(acRevoke, &QAction::triggered, this, [this] { acRevokeExecute(); });

  auto* panel1 = new QWidget(this);
  panel1->setObjectName(QStringLiteral("Panel1"));
  panel1->setFixedHeight(62);
  auto* panel = new QVBoxLayout(panel1);
  panel->setContentsMargins(4, 2, 4, 2);
  ToolBar1 = new QToolBar(panel1);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setIconSize(QSize(16, 16));
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  ToolBar1->setStyleSheet(QStringLiteral("QToolButton { min-width: 102px; }"));
  ToolBar1->addAction(acInvite);
  ToolBar1->addAction(acRevoke);
  panel->addWidget(ToolBar1);
  auto* selection = new QHBoxLayout();
  lblSelection = new QLabel(QStringLiteral("Selection"), panel1);
  lblSelection->setObjectName(QStringLiteral("lblSelection"));
  selection->addWidget(lblSelection);
  cbSelection = new QComboBox(panel1);
  cbSelection->setObjectName(QStringLiteral("cbSelection"));
  // The combo box is the delegate's parent and so deletes it.
  cbSelection->setItemDelegate(new TIndentDelegate(cbSelection));
  selection->addWidget(cbSelection, 1);
  panel->addLayout(selection);
  outer->addWidget(panel1);

  ShareControl = internal::NewReadOnlyGrid(this, "ShareControl");
  // The order matters: ShareControlCellFormatting takes column 0 as the user and any other as the
  // access.
  internal::AddListColumn(ShareControl, u"User", nullptr);
  internal::AddListColumn(ShareControl, u"Access", nullptr);
  ShareControl->set_CellFormatting(CellFormattingEvent::Of<&TfrmShare::ShareControlCellFormatting>(this));
  ShareControl->set_CellChanged(CellChangedEvent::Of<&TfrmShare::ShareControlCellChanged>(this));
  ShareControl->setContentsMargins(3, 3, 3, 3);
  outer->addWidget(ShareControl, 1);

  auto* pnlButtons = new QWidget(this);
  pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
  pnlButtons->setFixedHeight(41);
  auto* buttonRow = new QHBoxLayout(pnlButtons);
  buttonRow->addStretch(1);
  btnOK = new QPushButton(QStringLiteral("&OK"), pnlButtons);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  buttonRow->addWidget(btnOK);
  outer->addWidget(pnlButtons);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

  // activated comes only from the user's own choice, not from setCurrentIndex, and also when the
  // same item is chosen again, which then reads its shares anew.
  connect(cbSelection, &QComboBox::activated, this, [this](int index) { cbSelectionChange(index); });
}

void TfrmShare::LoadSelections() {
  // Keeps the combo box from sending signals while it is emptied and filled.
  const QSignalBlocker quiet(cbSelection);
  cbSelection->clear();
  // Kept in a member because ShowShares later finds a space in it by its position in the list.
  Spaces_ = RemoteData()->GetSpaces();
  AddSelectionItem(*cbSelection, CString(u"Spaces"), 0);
  for (int32_t i = 0; i < Spaces_->Count(); ++i) AddSelectionItem(*cbSelection, Spaces_->get_Item(i).ToString(), 1);
  AddSelectionItem(*cbSelection, CString(u"Projects"), 0);
  // Without the module the "Projects" heading stands alone, as an empty group.
  if (Ref<TdmMaster> master = dmMaster()) {
    Ref<ObservableCollection> projects = master->Projects();
    for (int32_t i = 0; i < projects->Count(); ++i)
      AddSelectionItem(*cbSelection, Query<IProject>(projects->get_Item(i).ToInterface())->get_Description(), 1);
  }
  // The first item added to an empty combo box becomes current, so the choice is taken off again.
  cbSelection->setCurrentIndex(-1);
}

// An index without an item gives an empty QVariant and so 0, just like a heading. Range checks
// therefore belong to the caller.
int TfrmShare::SelectionIndent(int index) const { return cbSelection->itemData(index, IndentRole).toInt(); }

void TfrmShare::cbSelectionChange(int index) {
  if (index < 0 || index >= cbSelection->count()) return;
  // A heading stands for the first object of its group.
  if (SelectionIndent(index) == 0) ++index;
  // An empty group chooses nothing.
  if (index >= cbSelection->count() || SelectionIndent(index) == 0) return;
  // Runs before the box moves, so the box shows the object only once its shares have been read.
  ShowShares(index);
  const QSignalBlocker quiet(cbSelection);
  cbSelection->setCurrentIndex(index);
}

// Needs the index of an object, not of a heading. It walks up to the nearest item with indent 0
// and counts from there. With Spaces, Team, Plant, Projects, P1, P2 the item P2 has index 5: the
// heading is 3 and the number 5 - 3 - 1 = 1, the second project.
void TfrmShare::ShowShares(int index) {
  int heading = index - 1;
  while (heading > 0 && SelectionIndent(heading) > 0) --heading;
  const int number = index - heading - 1;
  CObject object;
  Ref<IList> shares;
  // The heading's text decides the group, so it must match the text LoadSelections adds. A space
  // or project that is itself named "Spaces" does not mislead this, as its indent is 1.
  if (cbSelection->itemText(heading) == QLatin1String("Spaces")) {
    Ref<ISpace> space = Query<ISpace>(Spaces_->get_Item(number).ToInterface());
    object = CObject(space);
    // Spaces are asked for with type 0 and projects with type 5. acRevokeExecute must use the same
    // numbers.
    shares = RemoteData()->GetShares(ObjectType(0), space->get_ID());
  } else {
    Ref<IProject> project = Query<IProject>(dmMaster()->Projects()->get_Item(number).ToInterface());
    object = CObject(project);
    shares = RemoteData()->GetShares(ObjectType(5), project->get_ID().ToInt64());
  }
  // Set only after the read, so that an error thrown by the service leaves the old object, index
  // and grid in step.
  CurrentSelection_ = object;
  ChosenItem_ = index;
  ShareControl->set_DataList(shares);
  // The new list may have another current row or none, so Revoke is set again.
  acRevokeUpdate();
}

CString TfrmShare::UserCellText(const Ref<IShare>& share) {
  Ref<IUser> user = share->get_AccessibleBy();
  // The blank between the names is always there. With both names empty the text is " ", of length
  // 1, and the e-mail is used; with only "Ann" it is "Ann ", of length 4, and is kept.
  const CString name = CString::Format(CString(u"{0} {1}"), CObject(user->get_FirstName()), CObject(user->get_LastName()));
  return name.GetLength() > 1 ? name : user->get_Email();
}

void TfrmShare::ShareControlCellFormatting(ITreeControl*, CellFormattingEventArgs* e) {
  Ref<IShare> share = ShareOfItem(e->get_DataItem());
  if (!share) return;
  if (e->get_Cell()->get_Column()->get_Index() == 0)
    e->set_Value(CObject(UserCellText(share)));
  else
    e->set_Value(CObject(CString(share->get_ReadWriteAccess() ? u"Read+Write" : u"Read")));
  e->set_FormattingApplied(true);
}

void TfrmShare::ShareControlCellChanged(TObject*, CellChangedEventArgs*) { acRevokeUpdate(); }

// Run at the start, after each new list and on each change of the current cell, so the action is
// on only while the current row holds a share.
void TfrmShare::acRevokeUpdate() { acRevoke->setEnabled(static_cast<bool>(ShareOfItem(ShareControl->get_DataItem()))); }

void TfrmShare::acRevokeExecute() {
  Ref<IShare> share = ShareOfItem(ShareControl->get_DataItem());
  if (!share || CurrentSelection_.IsNull()) return;
  Ref<IUser> user = share->get_AccessibleBy();
  ObjectType type(0);
  int64_t objectID = 0;
  CString kind, name;
  // CurrentSelection_ holds either a space or a project, so whatever is not a space is handled as
  // a project. The type starts at 0, the value for a space, and only the other branch changes it.
  if (Ref<ISpace> space = Query<ISpace>(CurrentSelection_.ToInterface())) {
    objectID = space->get_ID();
    kind = CString(u"space");
    name = space->get_Name();
  } else {
    Ref<IProject> project = Query<IProject>(CurrentSelection_.ToInterface());
    type = ObjectType(5);
    objectID = project->get_ID().ToInt64();
    kind = CString(u"project");
    name = project->get_Description();
  }
  const CString question = CString::Format(CString(u"Remove user '{0}' from {1} '{2}'"), CObject(user->ToString()),
                                           CObject(kind), CObject(name));
  if (MessageBox::Show(question, CString(u"Revoke share"), MessageBoxButtons::OKCancel) != DialogResult::OK) return;
  const bool removed = RemoteData()->RevokeShare(type, user->get_ID().ToInt64(), objectID);
  // Read again whether or not the share was removed, and before the message, so the grid is
  // already up to date behind it. On false no success is told, since RevokeShare has shown its own
  // error.
  ShowShares(ChosenItem_);
  if (removed) MessageBox::Show(CString(u"User has been removed"), CString(u"Revoke share"), MessageBoxButtons::OK);
}

void TfrmShare::acInviteExecute() {
  TfrmInviteUsers invite(this);
  if (CurrentSelection_.IsNull()) return;
  // The dialog must know its object before it runs.
  invite.set_InviteFor(CurrentSelection_);
  RunModal(invite);
  // The dialog's result is not looked at: the shares are read again even after a cancel.
  ShowShares(ChosenItem_);
}

}  // namespace zelqo

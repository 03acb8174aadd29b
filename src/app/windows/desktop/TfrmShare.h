// TfrmShare: the modal dialog that shows who shares the user's spaces and the active space's
// projects. The user chooses a space or a project from the selection list (the headings
// "Spaces" and "Projects" with their objects indented under them); the grid lists the users
// who share it with their access. A share can be revoked, and the invite dialog opened for
// the chosen object.
//
//   TfrmShare share(desktop);     // reads the spaces
//   RunModal(share);
//
// Service errors of the reads and the invitations reach the caller; RevokeShare shows its
// own. GUI thread only.
#pragma once

#include "app/windows/TAppForm.h"
#include "framework/collections/IList.h"
#include "framework/system/CObject.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QToolBar;

namespace zelqo {

class CellChangedEventArgs;
class CellFormattingEventArgs;
class IShare;
class ITreeControl;
class TObject;
class TTreeControl;

class TfrmShare : public TAppForm {
 public:
  explicit TfrmShare(QWidget* owner);
  ~TfrmShare() override;

  // Fills the selection list: "Spaces" with the user's spaces, "Projects" with the active
  // space's projects, each object indented under its heading.
  void LoadSelections();
  // The indent of a selection item: 0 a heading, 1 an object.
  int SelectionIndent(int index) const;

  void cbSelectionChange(int index);
  void acInviteExecute();
  void acRevokeExecute();
  void acRevokeUpdate();
  void ShareControlCellFormatting(ITreeControl* sender, CellFormattingEventArgs* e);
  void ShareControlCellChanged(TObject* sender, CellChangedEventArgs* e);

  // The user's text in the grid: "First Last" when that is longer than one character, else
  // the e-mail address.
  static CString UserCellText(const Ref<IShare>& share);

  const Ref<IList>& Spaces() const { return Spaces_; }
  // The space or project whose shares the grid shows; null until one is chosen.
  const CObject& CurrentSelection() const { return CurrentSelection_; }

  QLabel* HeaderImage1 = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QLabel* lblSelection = nullptr;
  QComboBox* cbSelection = nullptr;
  TTreeControl* ShareControl = nullptr;
  QPushButton* btnOK = nullptr;
  QAction* acInvite = nullptr;
  QAction* acRevoke = nullptr;

 private:
  void CreateControls();
  // Shows the shares of the object item at index.
  void ShowShares(int index);

  Ref<IList> Spaces_;
  CObject CurrentSelection_;
  // The item whose shares the grid shows; -1 before one is chosen.
  int ChosenItem_ = -1;
};

}  // namespace zelqo

// TfrmUpdateErrors: the tool window that lists the updates the service refused in one batch
// (each a TServerUpdateFailed: the kind of object and the message naming it). Each batch
// with refusals opens its own window; it stays on top, is not modal and deletes itself when
// closed: by its Close button, by Escape, or with the window that owns it (the project
// window whose save was refused).
//
//   ShowUpdateErrorsWindow(errors, mainWindow);
//
// GUI thread only.
#pragma once

#include <QWidget>

#include "app/windows/TAppForm.h"
#include "framework/collections/IList.h"

class QLabel;
class QPushButton;

namespace zelqo {

class KeyEventArgs;
class TObject;
class TTreeControl;

class TfrmUpdateErrors : public TAppForm {
  Q_OBJECT

 public:
  explicit TfrmUpdateErrors(QWidget* owner = nullptr);

  // The grid shows errors (a list of TServerUpdateFailed).
  void SetErrors(const Ref<IList>& errors);

  QWidget* Panel1 = nullptr;
  QLabel* PanelCaption = nullptr;
  TTreeControl* MessageGrid = nullptr;
  QPushButton* btnClose = nullptr;

 private:
  // Escape closes the window also where the grid has the focus (the grid takes every key).
  void MessageGridKeyDown(TObject* sender, KeyEventArgs* e);
};

// Opens a new window over errors, owned by owner (it goes with it); returns it (it deletes
// itself on close).
TfrmUpdateErrors* ShowUpdateErrorsWindow(const Ref<IList>& errors, QWidget* owner);

}  // namespace zelqo

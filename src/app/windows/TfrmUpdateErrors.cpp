/*
 * Shows a list of failed updates in a small tool window that stays on top and does not block the
 * caller. ShowUpdateErrorsWindow() creates the window, fills its grid and shows it; Escape in the
 * grid and the Close button both go through close(). The window then deletes itself, so nobody
 * else has to free it.
 */
#include "app/windows/TfrmUpdateErrors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/windows/internal/ReadOnlyGrid.h"
#include "forms/KeyCodes.h"
#include "grid/TTreeControl.h"

namespace zelqo {

TfrmUpdateErrors::TfrmUpdateErrors(QWidget* owner)
    : TAppForm(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmUpdateErrors"));
  setWindowTitle(QStringLiteral("Some updates failed"));
  // Since closing destroys the window, a pointer to it must not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(NamedFont(QStringLiteral("Tahoma"), 8));
  resize(472, 247);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFixedHeight(41);
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(8, 0, 8, 0);
  PanelCaption = new QLabel(QStringLiteral("Some updates failed because the object was modified first by another user"), Panel1);
  PanelCaption->setObjectName(QStringLiteral("Panel1Caption"));
  PanelCaption->setAlignment(Qt::AlignCenter);
  PanelCaption->setWordWrap(true);
  panelLayout->addWidget(PanelCaption);
  layout->addWidget(Panel1);

  MessageGrid = internal::NewReadOnlyGrid(this, "MessageGrid");
  internal::AddReadOnlyColumn(MessageGrid, u"Object type", u"TypeName");
  internal::AddReadOnlyColumn(MessageGrid, u"Message", u"Message");
  // Handles keys pressed while the grid has the focus.
  MessageGrid->set_KeyDown(KeyEventHandler::Of<&TfrmUpdateErrors::MessageGridKeyDown>(this));
  layout->addWidget(MessageGrid, 1);

  // A tool window's frame may offer no close button: the window offers its own.
  auto* buttons = new QHBoxLayout();
  buttons->setContentsMargins(8, 6, 8, 8);
  buttons->addStretch(1);
  btnClose = new QPushButton(QStringLiteral("Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setDefault(true);
  connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
  buttons->addWidget(btnClose);
  layout->addLayout(buttons);
}

void TfrmUpdateErrors::MessageGridKeyDown(TObject*, KeyEventArgs* e) {
  // Escape together with Alt is left unhandled, as are all other keys.
  if (e->KeyCode != VK_ESCAPE || e->Alt()) return;
  // Marked as handled before close(), so the grid does not act on the same key.
  e->SetHandled(true);
  close();
}

void TfrmUpdateErrors::SetErrors(const Ref<IList>& errors) { MessageGrid->set_DataList(errors); }

TfrmUpdateErrors* ShowUpdateErrorsWindow(const Ref<IList>& errors, QWidget* owner) {
  auto* window = new TfrmUpdateErrors(owner);
  // The grid is filled before show(), so the window does not appear empty first.
  window->SetErrors(errors);
  window->show();
  return window;
}

}  // namespace zelqo

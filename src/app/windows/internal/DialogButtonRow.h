// The row of buttons at the foot of a laid-out dialog: "&OK" (btnOK, the default button,
// accepting) and, unless the dialog has none, "&Cancel" (btnCancel, rejecting), pushed to
// the right.
//
//   DialogButtons buttons = internal::AddDialogButtonRow(this, layout);
//   btnOK = buttons.OK;
//   btnCancel = buttons.Cancel;
//
// GUI thread only.
#pragma once

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace zelqo::internal {

struct DialogButtons {
  QPushButton* OK = nullptr;
  // Null for a dialog without Cancel.
  QPushButton* Cancel = nullptr;
};

enum class CancelButton { Shown, None };

inline DialogButtons AddDialogButtonRow(QDialog* dialog, QBoxLayout* layout, CancelButton cancel = CancelButton::Shown) {
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  DialogButtons buttons;
  buttons.OK = new QPushButton(QStringLiteral("&OK"), dialog);
  buttons.OK->setObjectName(QStringLiteral("btnOK"));
  buttons.OK->setDefault(true);
  row->addWidget(buttons.OK);
  QObject::connect(buttons.OK, &QPushButton::clicked, dialog, &QDialog::accept);
  if (cancel == CancelButton::Shown) {
    buttons.Cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    buttons.Cancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(buttons.Cancel);
    QObject::connect(buttons.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  }
  layout->addLayout(row);
  return buttons;
}

}  // namespace zelqo::internal

// The controls the dialogs place at fixed positions, as their designs give them, made in one
// call each; and the white background several designs ask for.
//
//   QPushButton* ok = NewButton(this, "btnOK", "&OK", QRect(228, 228, 75, 25));
//
// GUI thread only.
#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRect>

#include <algorithm>

namespace zelqo::internal {

inline QLabel* NewLabel(QWidget* parent, const char* text, const QRect& place, const char* name = nullptr) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  if (name) label->setObjectName(QString::fromUtf8(name));
  label->setGeometry(place);
  return label;
}

// hint: the grey text shown while the edit is empty; none when null.
inline QLineEdit* NewEdit(QWidget* parent, const char* name, const char* hint, const QRect& place) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromUtf8(name));
  if (hint) edit->setPlaceholderText(QString::fromUtf8(hint));
  edit->setGeometry(place);
  return edit;
}

// The width at which edit shows text whole: the edit's frame and margins around the text.
inline int WidthShowing(const QLineEdit& edit, const QString& text) {
  const QFontMetrics metrics = edit.fontMetrics();
  // An edit's size hint is seventeen "x" wide inside its frame and margins.
  const int chrome = edit.sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
  return chrome + metrics.horizontalAdvance(text) + 1;
}

// Widens edit until its grey hint shows whole, up to widest; a hint still longer is cut short
// with "..." and shown whole in the tool tip.
inline void FitPlaceholder(QLineEdit& edit, int widest) {
  const QString hint = edit.placeholderText();
  if (hint.isEmpty()) return;
  const int needed = WidthShowing(edit, hint);
  if (needed > edit.width()) edit.resize(std::min(needed, std::max(widest, edit.width())), edit.height());
  if (needed <= edit.width()) return;
  const int room = edit.width() - (WidthShowing(edit, QString()) - 1);
  edit.setPlaceholderText(edit.fontMetrics().elidedText(hint, Qt::ElideRight, room));
  edit.setToolTip(hint);
}

inline QPushButton* NewButton(QWidget* parent, const char* name, const char* text, const QRect& place) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setGeometry(place);
  return button;
}

inline void UseWhiteBackground(QWidget& widget) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, Qt::white);
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

}  // namespace zelqo::internal

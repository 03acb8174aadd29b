// The controls the dialogs place at fixed positions, as their designs give them, made in one
// call each; and the white background several designs ask for.
//
//   QPushButton* ok = NewButton(this, "btnOK", "&OK", QRect(228, 228, 75, 25));
//
// GUI thread only.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRect>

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

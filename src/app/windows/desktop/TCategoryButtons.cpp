/*
 * Builds a foldable menu as one column inside a scroll area. Headers and buttons are siblings in
 * Layout_, and only Categories_ records which button belongs to which header. AddCategory must
 * come before AddButton, because a button joins the category added last. A click on a header
 * reaches SetExpanded through the toggled signal.
 */
#include "app/windows/desktop/TCategoryButtons.h"

#include <QAction>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/drawing/CColor.h"

namespace zelqo {

TCategoryButtons::TCategoryButtons(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("MenuButtons"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(true);
  auto* items = new QWidget(this);
  items->setObjectName(QStringLiteral("MenuItems"));
  items->setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  Layout_ = new QVBoxLayout(items);
  Layout_->setContentsMargins(0, 0, 0, 0);
  Layout_->setSpacing(0);
  // The stretch stays the last layout item and takes the spare height. New items go in at count()
  // - 1, just above it, so they keep to the top.
  Layout_->addStretch(1);
  setWidget(items);
}

// The layout leaves hidden buttons out, so folding a category lowers this value.
int TCategoryButtons::ItemsHeight() const { return widget()->minimumSizeHint().height(); }

QColor TCategoryButtons::FromWindowsColor(uint32_t value) {
  const CColor color = CColor::FromRgb(static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF),
                                       static_cast<uint8_t>((value >> 16) & 0xFF));
  return QColor::fromRgba(static_cast<QRgb>(color.ToArgb()));
}

void TCategoryButtons::AddCategory(const QString& caption, uint32_t color, uint32_t gradientColor) {
  auto* header = new QToolButton(widget());
  header->setText(caption);
  header->setCheckable(true);
  header->setChecked(true);
  header->setArrowType(Qt::DownArrow);
  header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  header->setAutoRaise(true);
  header->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; text-align: left; border: none; padding: 3px;"
                                       " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); }")
                            .arg(FromWindowsColor(color).name(), FromWindowsColor(gradientColor).name()));
  // Taken before push_back, so it is the new category's position. The lambda keeps the index
  // because a reference into Categories_ would dangle once the vector grows.
  const int index = CategoryCount();
  connect(header, &QToolButton::toggled, this, [this, index](bool on) { SetExpanded(index, on); });
  Layout_->insertWidget(Layout_->count() - 1, header);
  Categories_.push_back(Category{header, {}, true});
}

QToolButton* TCategoryButtons::AddButton(QAction* action) {
  auto* button = new QToolButton(widget());
  button->setDefaultAction(action);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setIconSize(QSize(24, 24));
  button->setAutoRaise(true);
  button->setFixedHeight(ButtonHeight);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  button->setStyleSheet(QStringLiteral("QToolButton { text-align: left; padding-left: 8px; }"));
  Layout_->insertWidget(Layout_->count() - 1, button);
  Category& category = Categories_.back();
  category.Buttons.push_back(button);
  button->setVisible(category.Expanded);
  return button;
}

void TCategoryButtons::SetExpanded(int index, bool expanded) {
  Category& category = Categories_.at(static_cast<size_t>(index));
  category.Expanded = expanded;
  category.Header->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
  // setChecked emits toggled, which calls SetExpanded again with the same value. That call finds
  // the header already matching, so the recursion ends after one level.
  if (category.Header->isChecked() != expanded) category.Header->setChecked(expanded);
  for (QToolButton* button : category.Buttons) button->setVisible(expanded);
}

}  // namespace zelqo

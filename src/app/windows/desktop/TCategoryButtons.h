// TCategoryButtons: the desktop's left menu. A column of categories, each a header that
// folds its buttons in and out, over full-width buttons 40 pixels high that show their
// action's caption and picture (hint as tool tip). Category colours are platform colour
// values (0x00BBGGRR): the header is painted from the colour to the gradient colour. Lower
// than its items, the menu scrolls up and down instead of drawing them over one another.
//
//   auto* menu = new TCategoryButtons(panel);
//   menu->AddCategory(QStringLiteral("Objects"), 15724527, 14342874);
//   menu->AddButton(acCalendars);
//
// GUI thread only.
#pragma once

#include <cstdint>
#include <vector>

#include <QColor>
#include <QScrollArea>

class QAction;
class QToolButton;
class QVBoxLayout;

namespace zelqo {

class TCategoryButtons : public QScrollArea {
 public:
  static constexpr int ButtonHeight = 40;

  explicit TCategoryButtons(QWidget* parent);

  // A new category, expanded; the buttons added next belong to it.
  void AddCategory(const QString& caption, uint32_t color, uint32_t gradientColor);
  QToolButton* AddButton(QAction* action);

  int CategoryCount() const { return static_cast<int>(Categories_.size()); }
  QToolButton* Header(int category) const { return Categories_.at(static_cast<size_t>(category)).Header; }
  const std::vector<QToolButton*>& Buttons(int category) const {
    return Categories_.at(static_cast<size_t>(category)).Buttons;
  }
  bool IsExpanded(int category) const { return Categories_.at(static_cast<size_t>(category)).Expanded; }
  void SetExpanded(int category, bool expanded);

  // A platform colour value (0x00BBGGRR) as a colour.
  static QColor FromWindowsColor(uint32_t value);

  // The height that shows every item without scrolling.
  int ItemsHeight() const;

 private:
  struct Category {
    QToolButton* Header = nullptr;
    std::vector<QToolButton*> Buttons;
    bool Expanded = true;
  };

  QVBoxLayout* Layout_ = nullptr;
  std::vector<Category> Categories_;
};

}  // namespace zelqo

// TDropDownComboBox: a combo box that tells its owner before its list opens (OnDropDown, to
// fill the items then) and when it loses the focus (OnExit).
//
//   auto* box = new TDropDownComboBox(panel);
//   box->OnDropDown = [this] { FillItems(); };
//
// GUI thread only.
#pragma once

#include <functional>

#include <QComboBox>

namespace zelqo {

class TDropDownComboBox : public QComboBox {
 public:
  explicit TDropDownComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}

  std::function<void()> OnDropDown;
  std::function<void()> OnExit;

  void showPopup() override;

 protected:
  // Runs OnDropDown; descendants add what follows the filling.
  virtual void DropDown();
  void focusOutEvent(QFocusEvent* e) override;
};

}  // namespace zelqo

// The click that left a field or a cell whose text was refused does nothing more: the refusal
// is told, and the button (OK) or the control that was clicked does not act on the old value
// the field shows again. A modal message box over the field eats that click (its button is
// up again once the box closed, and nothing is left to ignore); a refusal told inside a pop-up
// panel, or by a box that does not wait, let it reach OK, which applied the old value and
// closed the dialog.
//
//   void focusOutEvent(QFocusEvent* e) override {
//     if (!Take() && e->reason() == Qt::MouseFocusReason) IgnoreRefusingClick();
//   }
//
// GUI thread only.
#pragma once

namespace zelqo {

// Called while the press that moves the focus is being delivered: that press goes nowhere, and
// the watch ends with the press's release (or the next release, should the press have been
// delivered already). Nothing happens while no mouse button is down.
void IgnoreRefusingClick();

}  // namespace zelqo

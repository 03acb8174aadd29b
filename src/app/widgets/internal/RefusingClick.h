// The click that left a field whose text was refused does nothing more: the field keeps the
// focus and tells the refusal, and the button (OK) or the control that was clicked does not
// act on the old value the field shows again. A message box over the field ate that click; a
// refusal told inside a pop-up panel let it reach OK, which applied the old date and closed
// the panel.
//
//   void focusOutEvent(QFocusEvent* e) override {
//     if (!Take() && e->reason() == Qt::MouseFocusReason) internal::IgnoreRefusingClick();
//   }
//
// GUI thread only.
#pragma once

namespace zelqo::internal {

// Called while the press that moves the focus is being delivered: that press goes nowhere, and
// the watch ends with the press's release (or the next release, should the press have been
// delivered already).
void IgnoreRefusingClick();

}  // namespace zelqo::internal

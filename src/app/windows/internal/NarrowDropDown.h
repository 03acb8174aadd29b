// A drop-down list that opens at most a set width, whatever its items (a 5,000-character
// project name opened the Share dialog's list as wide as the screen): the list opens below its
// box, inside the screen, its items shortened with "..." and each shortened item whole in its
// tool tip. The list keeps its own drawing of the items.
//
//   internal::KeepDropDownNarrow(*list, 480);
//
// GUI thread only.
#pragma once

class QComboBox;

namespace zelqo::internal {

// Once per list; a list already kept narrow is left as it is.
void KeepDropDownNarrow(QComboBox& list, int widest);

}  // namespace zelqo::internal

// Showing and hiding a panel with a growing or shrinking frame: a thick grey reversible frame
// on the screen, step by step from the panel's anchored edge (or its centre), each frame
// erased before the next and the last one before the panel shows or hides.
//
//   ShowPanelAnimated(panel, PanelAlign::Top);    // grows from the top edge's middle, then shows
//   HidePanelAnimated(panel, PanelAlign::Top);    // shrinks toward it, then hides
//
// The frames are drawn in screen coordinates with 30 ms pauses; tests replace the frame
// drawer and the sleeper. GUI thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/drawing/CRectangle.h"

class QWidget;

namespace zelqo {

// The edge a panel is aligned to in its parent.
enum class PanelAlign { None, Top, Bottom, Left, Right };

struct PanelAnimationHooks {
  // Draws the frame, or erases it when drawn a second time at the same place.
  std::function<void(const CRectangle& screenRect)> DrawFrame;
  std::function<void(int32_t milliseconds)> Sleep;
};

// Installs hooks (an empty member keeps the real one) and answers the previous ones.
PanelAnimationHooks SetPanelAnimationHooks(PanelAnimationHooks hooks);

// Nothing when the control is visible already.
void ShowPanelAnimated(QWidget* control, PanelAlign align);
// Nothing when the control is hidden already.
void HidePanelAnimated(QWidget* control, PanelAlign align);

}  // namespace zelqo

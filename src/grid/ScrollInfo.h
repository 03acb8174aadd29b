// The scroll-bar state of a buffered control in the platform's terms: a range nMin…nMax, a
// page nPage and a position nPos, the largest position being nMax − nPage + 1. SetScrollInfo
// and GetScrollInfo of CExtendedControl take and give it; fMask says which members count.
#pragma once

#include <cstdint>

namespace zelqo {

struct SCROLLINFO {
  uint32_t fMask = 0;
  int32_t nMin = 0;
  int32_t nMax = 0;
  uint32_t nPage = 0;
  int32_t nPos = 0;
  int32_t nTrackPos = 0;
};

inline constexpr uint32_t SIF_RANGE = 1;
inline constexpr uint32_t SIF_PAGE = 2;
inline constexpr uint32_t SIF_POS = 4;
// A bar with nothing to scroll stays shown, disabled, instead of hiding.
inline constexpr uint32_t SIF_DISABLENOSCROLL = 8;
inline constexpr uint32_t SIF_TRACKPOS = 16;
inline constexpr uint32_t SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// The bars.
inline constexpr int32_t SB_HORZ = 0;
inline constexpr int32_t SB_VERT = 1;

// The codes of WM_HSCROLL and WM_VSCROLL (low word of wParam; the high word is the thumb
// position for the two thumb codes).
inline constexpr int32_t SB_LINEUP = 0;
inline constexpr int32_t SB_LINEDOWN = 1;
inline constexpr int32_t SB_PAGEUP = 2;
inline constexpr int32_t SB_PAGEDOWN = 3;
inline constexpr int32_t SB_THUMBPOSITION = 4;
inline constexpr int32_t SB_THUMBTRACK = 5;
inline constexpr int32_t SB_TOP = 6;
inline constexpr int32_t SB_BOTTOM = 7;
inline constexpr int32_t SB_ENDSCROLL = 8;

}  // namespace zelqo

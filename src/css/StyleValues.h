// The small value sets of computed styles and their parts: element positioning, the
// alignment bits, hierarchy layout, border line styles and collapse, and chart scaling.
//
// Alignment values are bits so that a style's Alignment is the or of one horizontal and one
// vertical bit (17 = left and top). Note the order: Right is 2 and Center 4, Bottom 32 and
// Middle 64.
#pragma once

#include <cstdint>

namespace zelqo {

enum PositionFlag : int32_t {
  Position_Static = 0,
  Position_Relative = 1,
  Position_Absolute = 2,
  Position_Fixed = 3,
};

inline constexpr int32_t Alignment_Left = 1;
inline constexpr int32_t Alignment_Right = 2;
inline constexpr int32_t Alignment_Center = 4;
inline constexpr int32_t Alignment_Top = 16;
inline constexpr int32_t Alignment_Bottom = 32;
inline constexpr int32_t Alignment_Middle = 64;

enum HierarchyLayoutFlag : int32_t {
  HierarchyLayout_None = 0,
  HierarchyLayout_Indented = 1,
  HierarchyLayout_GroupHeader = 2,
};

enum BorderCollapseFlag : int32_t {
  BorderCollapse_Collapse = 0,
  BorderCollapse_Separate = 1,
};

// Border line styles, in the order of their CSS keywords.
inline constexpr int32_t LineStyle_Solid = 0;
inline constexpr int32_t LineStyle_None = 1;
inline constexpr int32_t LineStyle_Hidden = 2;
inline constexpr int32_t LineStyle_Dotted = 3;
inline constexpr int32_t LineStyle_Dashed = 4;
inline constexpr int32_t LineStyle_Double = 5;
inline constexpr int32_t LineStyle_Groove = 6;
inline constexpr int32_t LineStyle_Ridge = 7;
inline constexpr int32_t LineStyle_Inset = 8;
inline constexpr int32_t LineStyle_Outset = 9;

// Chart scaling modes.
inline constexpr int32_t Scaling_None = 0;
inline constexpr int32_t Scaling_Increment = 1;
inline constexpr int32_t Scaling_Continues = 2;

}  // namespace zelqo

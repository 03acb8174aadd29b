/*
 * Holds the known property names with their codes and inherited flags as constant rows, and copies
 * them into a table indexed by code. Codes without a row are not touched, so the caller's table
 * must start with default entries for them to keep a null name.
 */
#include "css/CssPropertyTable.h"

namespace zelqo {

namespace {

// One row of the constant list. It carries its code explicitly because the numbering has gaps and
// a row's position is not its code: z-index is row 33 and code 33, but background-repeat is row 34
// and code 41.
struct NamedProperty {
  int32_t Code;
  const char16_t* Name;
  bool Inherited;
};

// Short name for true, so the inherited properties stand out in the list.
constexpr bool Inh = true;

// The gaps (34-40, 45, 57-68, 88-99, 102-104) are codes without a property.
constexpr NamedProperty NamedProperties[] = {
    {0, u"color", Inh},
    {1, u"background-color", false},
    {2, u"border", false},
    {3, u"border-left", false},
    {4, u"border-top", false},
    {5, u"border-right", false},
    {6, u"border-bottom", false},
    {7, u"border-width", false},
    {8, u"border-style", false},
    {9, u"border-color", false},
    {10, u"border-left-width", false},
    {11, u"border-top-width", false},
    {12, u"border-right-width", false},
    {13, u"border-bottom-width", false},
    {14, u"border-left-style", false},
    {15, u"border-top-style", false},
    {16, u"border-right-style", false},
    {17, u"border-bottom-style", false},
    {18, u"border-left-color", false},
    {19, u"border-top-color", false},
    {20, u"border-right-color", false},
    {21, u"border-bottom-color", false},
    {22, u"font-family", Inh},
    {23, u"font-weight", Inh},
    {24, u"font-style", Inh},
    {25, u"font-size", Inh},
    {26, u"background-image", false},
    {27, u"text-align", Inh},
    {28, u"vertical-align", false},
    {29, u"min-height", Inh},
    {30, u"max-height", Inh},
    {31, u"min-width", Inh},
    {32, u"max-width", Inh},
    {33, u"z-index", Inh},
    {41, u"background-repeat", false},
    {42, u"background-attachment", false},
    {43, u"colspan", false},
    {44, u"rowspan", false},
    {46, u"wrapable", false},
    {47, u"margin-left", false},
    {48, u"margin-top", false},
    {49, u"margin-right", false},
    {50, u"margin-bottom", false},
    {51, u"margin", false},
    {52, u"padding-left", false},
    {53, u"padding-top", false},
    {54, u"padding-right", false},
    {55, u"padding-bottom", false},
    {56, u"padding", false},
    {69, u"left", false},
    {70, u"top", false},
    {71, u"right", false},
    {72, u"bottom", false},
    {73, u"width", false},
    {74, u"height", false},
    {75, u"pen", false},
    {76, u"pen-color", false},
    {77, u"pen-width", false},
    {78, u"pen-style", false},
    {79, u"ticks", false},
    {80, u"scaling", false},
    {81, u"scaling-step", false},
    {82, u"snap-size", false},
    {83, u"unit-size", false},
    {84, u"shadow", false},
    {85, u"shadow-color", false},
    {86, u"shadow-offset", false},
    {87, u"visibility", false},
    {100, u"border-collapse", Inh},
    {101, u"hierarchy-layout", false},
    {105, u"image", false},
    {106, u"position", false},
    {107, u"horizontal-align", Inh},
    {108, u"hierarchy-indent", false},
};
// The gaps take 7 + 1 + 12 + 12 + 3 = 35 of the 109 codes, which leaves 74. This checks the number
// of rows only: a code used twice would still pass, and the later row would replace the earlier
// one.
static_assert(std::size(NamedProperties) == 74);

}  // namespace

void FillCssPropertyTable(CssPropertyTable& table) {
  // The index is not range-checked, so each row's code must lie between 0 and 108.
  for (const NamedProperty& property : NamedProperties) table[property.Code] = {CString(property.Name), property.Inherited};
}

}  // namespace zelqo

// The read-only columns of the desktop's lists: a caption, the property shown (none: the
// list's cell formatting gives the value) and, for numbers and dates, the CSS class
// "right_align" on the cells and the header.
//
//   AddListColumn(grid, u"ID", u"ID", ColumnAlign::Right);
#pragma once

#include "grid/TTreeControl.h"
#include "grid/column/TTreeColumn.h"

namespace zelqo::internal {

enum class ColumnAlign { Left, Right };

inline Ref<ITreeColumn> AddListColumn(TTreeControl* grid, const char16_t* caption, const char16_t* property,
                                      ColumnAlign align = ColumnAlign::Left) {
  Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
  column->set_Caption(CString(caption));
  if (property) column->set_PropertyName(CString(property));
  column->set_ReadOnly(true);
  if (align == ColumnAlign::Right) {
    column->get_Css()->set_CssClass(CString(u"right_align"));
    column->get_Header()->set_CssClass(CString(u"right_align"));
  }
  grid->get_Columns()->Add(CObject(Ref<ITreeColumn>(column)));
  return column;
}

}  // namespace zelqo::internal

// A tree control that paints its body rows the plain way, for tests and benchmarks that hold
// TTreeControl's shortcuts against it image for image: the outline of an expanded parent sums
// the heights of all its visible descendants, and before a row whose parents are scrolled
// out every row with children from its top-level parent down to it is painted.
#pragma once

#include <algorithm>
#include <memory>

#include "css/Renderer.h"
#include "drawing/GraphicsPath.h"
#include "framework/system/Exception.h"
#include "grid/TTreeControl.h"

namespace zelqo::testing {

class StraightforwardTreeControl : public TTreeControl {
 public:
  using TTreeControl::OnPaint;
  using TTreeControl::TTreeControl;

  std::unique_ptr<GraphicsPath> GetCellPath(const Ref<ITreeCell>& cell, const CRectangle& r) override {
    Ref<IStyle> style = cell->get_Style();
    if (!style || style->get_Hierarchy()->get_Layout() != HierarchyLayout_Indented)
      throw Exception(CString(u"Not implemented"));
    Ref<ITreeRow> row = cell->get_Row();
    Ref<ITreeRowList> rows = row->get_Owner();
    const int32_t last = std::min(row->get_Index() + row->ChildCount(), rows->Count() - 1);
    int32_t childHeight = 0;
    for (int32_t i = row->get_Index() + 1; i <= last; ++i) childHeight += rows->get_Row(i)->get_Height();
    return CellOutline(r, style->get_Hierarchy()->get_Indent(), childHeight);
  }

 protected:
  void PaintRows(const Ref<ITreeControlDrawInfo>& info) override {
    CGraphics& graphics = *info->get_Graphics();
    Ref<ITreeRowList> view = get_View();
    Ref<ITreeLayout> layout = get_Layout();
    Ref<ITreeLayoutColumnList> flat = layout->get_FlatColumns();
    Ref<ITreeLayoutColumn> lastColumn = flat->get_Item_layoutColumn(flat->Count() - 1);
    const int32_t width = lastColumn->get_Left() + lastColumn->get_Width();
    for (int32_t r = info->get_FirstRow(); r <= info->get_LastRow(); ++r) {
      Ref<ITreeRow> row = view->get_Row(r);
      if (Ref<IStyle> style = row->get_Style())
        Renderer::RenderBackground(graphics, style.get(),
                                   CRectangle::Create(get_ContentBounds().X(), row->get_Top(), width, row->get_Height()));
    }
    for (int32_t r = info->get_FirstRow(); r <= info->get_LastRow(); ++r) {
      Ref<ITreeRow> row = view->get_Row(r);
      Ref<ITreeCellList> cells = row->get_Cells();
      for (int32_t p = info->get_FirstColumn(); p <= info->get_LastColumn();) {
        const int32_t column = layout->FlatToColumnIndex(p);
        Ref<ITreeCell> cell = cells->get_Item_cell(column);
        Ref<IStyle> style = cell->get_Style();
        if (r - row->Level() < get_TopRow() && style->get_Hierarchy()->get_Layout() != HierarchyLayout_None) {
          Ref<ITreeRow> parent = row->AbsParent();
          for (int32_t k = parent ? parent->get_Index() : 0; k < r; ++k) {
            Ref<ITreeRow> above = view->get_Row(k);
            if (above->HasChildren()) PaintCell(graphics, above->get_Cells()->get_Item_cell(column), true, false);
          }
        }
        PaintCell(graphics, cell, true, r == get_Current() && cell->get_Index() == get_Column());
        p += std::max(1, std::min(style->get_ColSpan(), flat->Count() - p));
      }
    }
  }
};

}  // namespace zelqo::testing

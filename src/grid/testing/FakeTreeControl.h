// A tree control for tests of what columns and cells ask of their control: only the
// outline of a cell (GetCellPath) is answered: the cell's rectangle joined with a strip
// StripWidth wide and StripHeight high below its left end (the strip down an expanded
// parent's children), seven points clockwise from the top left. Every other question
// answers nothing.
#pragma once

#include <array>
#include <memory>

#include "drawing/GraphicsPath.h"
#include "grid/TreeIntf.h"

namespace zelqo::testing {

class FakeTreeControl : public Implements<TBaseInterfacedObject, ITreeControl> {
 public:
  int32_t StripWidth = 10;
  int32_t StripHeight = 20;
  int32_t PathsMade = 0;

  std::unique_ptr<GraphicsPath> GetCellPath(const Ref<ITreeCell>&, const CRectangle& r) override {
    ++PathsMade;
    auto path = std::make_unique<GraphicsPath>();
    const int32_t stripRight = r.X() + StripWidth;
    const int32_t bottom = r.Bottom() + StripHeight;
    const std::array<CPoint, 7> corners{CPoint{r.X(), r.Y()},         CPoint{r.Right(), r.Y()},
                                        CPoint{r.Right(), r.Bottom()}, CPoint{stripRight, r.Bottom()},
                                        CPoint{stripRight, bottom},   CPoint{r.X(), bottom},
                                        CPoint{r.X(), r.Y()}};
    path->AddLines(corners);
    return path;
  }

  Ref<ITreeCell> get_Cell() override { return nullptr; }
  void set_Cell(const Ref<ITreeCell>&) override {}
  CellLoadedEvent get_CellLoaded() override { return {}; }
  void set_CellLoaded(const CellLoadedEvent&) override {}
  int32_t get_Column() override { return -1; }
  void set_Column(int32_t) override {}
  Ref<ITreeColumnList> get_Columns() override { return nullptr; }
  int32_t get_Current() override { return -1; }
  void set_Current(int32_t) override {}
  int32_t get_FirstColumn() override { return 0; }
  void set_FirstColumn(int32_t) override {}
  TreeOptions get_Options() override { return {}; }
  void set_Options(TreeOptions) override {}
  int32_t get_TopRow() override { return 0; }
  void set_TopRow(int32_t) override {}
  Ref<IBaseInterface> get_Data() override { return nullptr; }
  void set_Data(const Ref<IBaseInterface>&) override {}
  CString get_DataPropertyName() override { return CString(); }
  void set_DataPropertyName(const CString&) override {}
  bool get_DefaultColumns() override { return false; }
  Ref<IHeaderRowList> get_HeaderRows() override { return nullptr; }
  Ref<ITreeRowList> get_View() override { return nullptr; }
  void Initialize() override {}
};

}  // namespace zelqo::testing

// A tree cell for tests of the cell parts: it holds a value, lets a test answer the
// formatting question through a callback (the tree's CellFormatting), and counts writes.
// Everything a part does not ask of its cell answers nothing.
#pragma once

#include <functional>

#include "grid/TreeIntf.h"

namespace zelqo::testing {

class FakeTreeCell : public Implements<TBaseInterfacedObject, ITreeCell> {
 public:
  // (part, value, result, applied): what the row list's formatting step answers.
  std::function<void(const Ref<ICellContent>&, const CObject&, CObject&, bool&)> Formatting;
  CObject Value;
  int Writes = 0;

  Ref<ICellContentList> get_Content() override { return nullptr; }
  ITreeColumn* get_Column() override { return nullptr; }
  CObject get_Data() override { return Value; }
  void set_Data(const CObject& value) override {
    Value = value;
    ++Writes;
  }
  int32_t get_Index() override { return 0; }
  int32_t get_Indent() override { return 0; }
  void set_Indent(int32_t) override {}
  bool get_LayoutComplete() override { return false; }
  void set_LayoutComplete(bool) override {}
  Ref<ITreeRow> get_Row() override { return nullptr; }
  Ref<IStyle> get_Style() override { return nullptr; }
  void set_Style(const Ref<IStyle>&) override {}
  void GetFormattedData(const Ref<ICellContent>& content, const CObject& data, CObject& result,
                        bool& formatApplied) override {
    result = data;
    if (Formatting) Formatting(content, data, result, formatApplied);
  }
  void LayoutContent(const CRectangle&) override {}
  CSize Measure() override { return CSize::Empty(); }
  void OnMouseMove(CellMouseEventArgs*) override {}
  void Paint(CGraphics&, const CRectangle&) override {}
};

}  // namespace zelqo::testing

// A chart row for tests of bars: it holds a view row and a bar list and answers nothing
// else (the row list's forwarding operations are the row list's tests' business).
#pragma once

#include "gantt/GanttRowIntf.h"
#include "gantt/TGanttbarList.h"

namespace zelqo::testing {

class FakeGanttRow : public Implements<TBaseInterfacedObject, IGanttRow> {
 public:
  explicit FakeGanttRow(Ref<IBaseInterface> viewRow) : ViewRow_(std::move(viewRow)) {}

  Ref<IGanttbarList> get_Bars() override { return Bars_; }
  Ref<IBaseInterface> get_DataRow() override { return ViewRow_; }
  int32_t get_Height() override { return 0; }
  void set_Height(int32_t) override {}
  int32_t get_Index() override { return 0; }
  bool get_IsExpanded() override { return false; }
  void set_IsExpanded(bool) override {}
  IGanttRowList* get_Owner() override { return nullptr; }
  Ref<IStyle> get_Style() override { return nullptr; }
  void set_Style(const Ref<IStyle>&) override {}
  int32_t get_Top() override { return 0; }
  void set_Top(int32_t) override {}
  void Reserved(const CObject&) override {}
  int32_t ChildIndex() override { return 0; }
  Ref<IRowList> Children() override { return nullptr; }
  CObject GetPropertyValue(const CString&) override { return CObject(); }
  bool HasChildren() override { return false; }
  int32_t DescendantCount() override { return 0; }
  int32_t Level() override { return 0; }
  Ref<IGanttRow> Parent() override { return nullptr; }

 private:
  Ref<IBaseInterface> ViewRow_;
  Ref<IGanttbarList> Bars_ = MakeRef<TGanttbarList>();
};

}  // namespace zelqo::testing

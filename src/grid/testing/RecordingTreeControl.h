// A tree control for tests that counts its invalidations and records its events in order
// ("DataSourceChanged", "CellChanged" with the two cells, "CellLoaded" with the sender and
// the width of the cell's column then),
// and the items a grid shows in tests: TGridItem with a text A and a number B, published
// while a GridItemRegistration lives.
#pragma once

#include <string>
#include <vector>

#include "framework/componentmodel/ObservableCollection.h"
#include "framework/reflection/ClassRegistration.h"
#include "grid/TTreeControl.h"

namespace zelqo::testing {

class TGridItem : public TBaseInterfacedObject {
 public:
  CString A = CString::Empty();
  int32_t B = 0;
};

struct GridItemRegistration {
  GridItemRegistration() {
    RegisterClass<TGridItem, TObject>().Property(u"A", &TGridItem::A, &TGridItem::A).Property(u"B", &TGridItem::B,
                                                                                               &TGridItem::B);
  }
  ~GridItemRegistration() { UnregisterClass<TGridItem>(); }
};

// Items (A "x0", B 0), (A "x1", B 1), ...
inline Ref<ObservableCollection> GridItems(int count) {
  Ref<ObservableCollection> items = MakeRef<ObservableCollection>();
  for (int i = 0; i < count; ++i) {
    Ref<TGridItem> item = MakeRef<TGridItem>();
    item->A = CString::Concat(CString(u"x"), CObject(i).ToString());
    item->B = i;
    items->Add(CObject(Ref<IBaseInterface>(item)));
  }
  return items;
}

class RecordingTreeControl : public TTreeControl {
 public:
  struct Event {
    std::string Name;
    Ref<ITreeCell> OldCell;
    Ref<ITreeCell> NewCell;
    void* Sender = nullptr;
    // CellLoaded: the width of the cell's layout column at that moment.
    int32_t Width = 0;
  };

  RecordingTreeControl() {
    set_DataSourceChanged(EventHandlerProc::Of<&RecordingTreeControl::OnDataSourceChanged>(this));
    set_CellChanged(CellChangedEvent::Of<&RecordingTreeControl::OnCellChanged>(this));
  }

  using TTreeControl::BuildLayout;
  using TTreeControl::CellDataSelectors;
  using TTreeControl::CellSelectors;
  using TTreeControl::ExpandImageSelectors;
  using TTreeControl::HeaderCellSelectors;
  using TTreeControl::Invalidate;
  using TTreeControl::LoadHeaderCellStyle;
  using TTreeControl::RowSelectors;

  int Invalidations = 0;
  std::vector<Event> Events;

  void Invalidate() override {
    ++Invalidations;
    TTreeControl::Invalidate();
  }
  // Records every CellLoaded from now on.
  void RecordCellLoaded() { set_CellLoaded(CellLoadedEvent::Of<&RecordingTreeControl::OnCellLoaded>(this)); }

  int Count(const std::string& name) const {
    int n = 0;
    for (const Event& e : Events) n += e.Name == name ? 1 : 0;
    return n;
  }
  // The property names of the columns, in order.
  std::vector<std::u16string> ColumnNames() {
    std::vector<std::u16string> names;
    Ref<ITreeColumnList> columns = get_Columns();
    for (int32_t i = 0; i < columns->Count(); ++i)
      names.push_back(columns->get_Item_column(i)->get_PropertyName().ToNativeString());
    return names;
  }

 private:
  void OnDataSourceChanged(TObject*, EventArgs*) { Events.push_back({"DataSourceChanged", nullptr, nullptr}); }
  void OnCellChanged(TObject*, CellChangedEventArgs* e) {
    Events.push_back({"CellChanged", e->get_OldCell(), e->get_NewCell()});
  }
  void OnCellLoaded(ITreeControl* sender, CellLoadedEventArgs* e) {
    const int32_t width = get_Layout()->get_Columns()->get_Item_layoutColumn(e->get_Cell()->get_Index())->get_Width();
    Events.push_back({"CellLoaded", nullptr, e->get_Cell(), sender, width});
  }
};

}  // namespace zelqo::testing

// A recording tree control for tests of navigation, keys and the mouse: it records the calls
// to its editing operations ("EditActiveCell", "EndEdit", "ClearActiveCell", "InsertRow 1"),
// the rectangles it invalidates, and CellChanging; EditActiveCell opens OpenedEditor when one
// is set, as the editing layer does. It also keeps whether the last key was handled. FakeCellEditor is such an editor: a QLineEdit as its edit
// box and nothing else.
#pragma once

#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include "grid/testing/RecordingTreeControl.h"

namespace zelqo::testing {

class FakeCellEditor : public Implements<TBaseInterfacedObject, ICellEditor> {
 public:
  Ref<ICellContentList> get_Controls() override { return nullptr; }
  Ref<ICellContent> get_EditItem() override { return nullptr; }
  bool get_ContainsFocus() override { return false; }
  Ref<IStyle> get_Style() override { return nullptr; }
  void set_Style(const Ref<IStyle>&) override {}
  bool get_Modified() override { return false; }
  QWidget* get_Owner() override { return nullptr; }
  CObject get_Value() override { return CObject(); }
  void set_Value(const CObject&) override {}
  void BeginEdit(const Ref<ICellContent>&, const CRectangle&, const Ref<IStyle>&, const Ref<CBitmap>&) override {}
  void CancelEdit() override {}
  bool EndEdit() override {
    ++Ends;
    return true;
  }
  QWidget* get_EditControl() override { return &Edit; }
  bool ParseValue(CObject&) override { return true; }

  QLineEdit Edit;
  int Ends = 0;
};

class EditSeamTreeControl : public RecordingTreeControl {
 public:
  EditSeamTreeControl() { set_CellChanging(CellChangingEvent::Of<&EditSeamTreeControl::OnCellChanging>(this)); }

  using TTreeControl::DoUserDeletingRow;
  using TTreeControl::FindCellAtOrBefore;
  using TTreeControl::GetCellRectangle;
  using TTreeControl::get_Editor;
  using TTreeControl::Invalidate;
  using TTreeControl::set_Editor;

  std::vector<std::string> Calls;
  std::vector<CRectangle> InvalidatedRectangles;
  int CellChangings = 0;
  // CellChanging cancels every move.
  bool RefuseMoves = false;
  Ref<ICellEditor> OpenedEditor;
  bool KeyHandled = false;

  void EditActiveCell() override {
    Calls.push_back("EditActiveCell");
    if (OpenedEditor) set_Editor(OpenedEditor);
  }
  void EndEdit() override { Calls.push_back("EndEdit"); }
  void ClearActiveCell() override { Calls.push_back("ClearActiveCell"); }
  bool InsertRow(InsertPosition position) override {
    Calls.push_back("InsertRow " + std::to_string(position.Value));
    return true;
  }
  void Invalidate(const CRectangle& rect) override {
    InvalidatedRectangles.push_back(rect);
    RecordingTreeControl::Invalidate(rect);
  }

 protected:
  void OnKeyDown(KeyEventArgs* e) override {
    RecordingTreeControl::OnKeyDown(e);
    KeyHandled = e->Handled();
  }

 private:
  void OnCellChanging(TObject*, CellChangingEventArgs* e) {
    ++CellChangings;
    e->SetCancel(RefuseMoves);
  }
};

}  // namespace zelqo::testing

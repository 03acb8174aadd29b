// TCellContent: the base of a cell's drawn parts. It keeps the part's bounds, its cell, its
// click handler, its state and its style; BeginEdit and EndEdit switch the state, the mouse
// operations do nothing. Layout, Measure and Paint belong to each kind of part.
//
// Lifetime: counted; the cell owns the part, so the part holds its cell without counting it.
#pragma once

#include "grid/TreeEventArgs.h"

namespace zelqo {

class TCellContent : public Implements<TBaseInterfacedObject, ICellContent> {
 public:
  // cell: not counted; it outlives the part.
  TCellContent(ITreeCell* cell, const Ref<IStyle>& style) : Cell_(cell), Style_(style) {}

  CRectangle get_Bounds() override { return Bounds_; }
  Ref<ITreeCell> get_Cell() override { return Ref<ITreeCell>::Retain(Cell_); }
  CellClickEvent get_OnClick() override { return OnClick_; }
  void set_OnClick(const CellClickEvent& value) override { OnClick_ = value; }
  ContentStateFlag get_State() override { return State_; }
  Ref<IStyle> get_Style() override { return Style_; }
  void set_Style(const Ref<IStyle>& value) override { Style_ = value; }

  void BeginEdit() override { State_ = ContentStateFlag::ContentState_Editing; }
  void EndEdit() override { State_ = ContentStateFlag::ContentState_None; }
  void OnMouseDown(CellMouseEventArgs*) override {}
  void OnMouseMove(CellMouseEventArgs*) override {}
  void OnMouseLeave(CellMouseEventArgs*) override {}
  void OnMouseUp(CellMouseEventArgs*) override {}

 protected:
  CRectangle Bounds_;
  ITreeCell* Cell_;
  CellClickEvent OnClick_;
  ContentStateFlag State_ = ContentStateFlag::ContentState_None;
  Ref<IStyle> Style_;
};

}  // namespace zelqo

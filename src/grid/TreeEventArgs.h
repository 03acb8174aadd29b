// The argument objects of the tree's events (handler types in TreeIntf.h). Plain objects:
// the raiser creates one just before the call and frees it after; a handler answers by
// setting the writable members. CObject members are values: a value read and changed
// without being written back leaves the arguments as they were.
//
// Defaults are what the raisers take when no handler changes them: accept, valid, not
// handled, not cancelled.
#pragma once

#include "forms/ControlTypes.h"
#include "framework/componentmodel/CancelEventArgs.h"
#include "framework/system/EventArgs.h"
#include "grid/TreeIntf.h"

namespace zelqo {

// A mouse event over a cell, offered to its parts: (X, Y) relative to the cell. A part under
// the mouse sets ActiveContent and ActiveRectangle, InvalidateCell when its look changed;
// Handled stops the tree's own handling of the event.
class CellMouseEventArgs : public EventArgs {
 public:
  CellMouseEventArgs(MouseButtons button, int32_t clicks, int32_t x, int32_t y)
      : Button_(button), Clicks_(clicks), X_(x), Y_(y) {}

  const Ref<ICellContent>& get_ActiveContent() const noexcept { return ActiveContent_; }
  void set_ActiveContent(const Ref<ICellContent>& value) { ActiveContent_ = value; }
  const CRectangle& get_ActiveRectangle() const noexcept { return ActiveRectangle_; }
  void set_ActiveRectangle(const CRectangle& value) noexcept { ActiveRectangle_ = value; }
  int32_t get_Clicks() const noexcept { return Clicks_; }
  bool get_Handled() const noexcept { return Handled_; }
  void set_Handled(bool value) noexcept { Handled_ = value; }
  bool get_InvalidateCell() const noexcept { return InvalidateCell_; }
  void set_InvalidateCell(bool value) noexcept { InvalidateCell_ = value; }
  int32_t get_X() const noexcept { return X_; }
  int32_t get_Y() const noexcept { return Y_; }

 private:
  Ref<ICellContent> ActiveContent_;
  CRectangle ActiveRectangle_;
  // Kept, as the platform's arguments keep it; nothing reads it.
  [[maybe_unused]] MouseButtons Button_;
  int32_t Clicks_;
  bool Handled_ = false;
  bool InvalidateCell_ = false;
  int32_t X_;
  int32_t Y_;
};

// After the handler, Handled is the result of the tree's cell-loaded step.
class CellLoadedEventArgs : public EventArgs {
 public:
  explicit CellLoadedEventArgs(const Ref<ITreeCell>& cell) : Cell_(cell) {}

  const Ref<ITreeCell>& get_Cell() const noexcept { return Cell_; }
  bool Handled = false;

 private:
  Ref<ITreeCell> Cell_;
};

// After the handler, Value is the value to show and FormattingApplied whether the handler
// already formatted it.
class CellFormattingEventArgs : public EventArgs {
 public:
  CellFormattingEventArgs(const Ref<ITreeCell>& cell, const Ref<ICellContent>& content, const CObject& dataItem,
                          const CObject& value)
      : Cell_(cell), Content_(content), DataItem_(dataItem), Value_(value) {}

  const Ref<ITreeCell>& get_Cell() const noexcept { return Cell_; }
  const Ref<ICellContent>& get_Content() const noexcept { return Content_; }
  CObject get_DataItem() const { return DataItem_; }
  bool get_FormattingApplied() const noexcept { return FormattingApplied_; }
  void set_FormattingApplied(bool value) noexcept { FormattingApplied_ = value; }
  CObject get_Value() const { return Value_; }
  void set_Value(const CObject& value) { Value_ = value; }

 private:
  Ref<ITreeCell> Cell_;
  Ref<ICellContent> Content_;
  CObject DataItem_;
  bool FormattingApplied_ = false;
  CObject Value_;
};

// After the handler, DataIsValid false refuses the edited value; otherwise Value replaces it.
class CellParsingEventArgs : public EventArgs {
 public:
  CellParsingEventArgs(const Ref<ITreeCell>& cell, const Ref<ICellContent>& content, const CObject& value)
      : Cell_(cell), Content_(content), Value_(value) {}

  const Ref<ITreeCell>& get_Cell() const noexcept { return Cell_; }
  const Ref<ICellContent>& get_Content() const noexcept { return Content_; }
  bool get_DataIsValid() const noexcept { return DataIsValid_; }
  void set_DataIsValid(bool value) noexcept { DataIsValid_ = value; }
  CObject get_Value() const { return Value_; }
  void set_Value(const CObject& value) { Value_ = value; }

 private:
  Ref<ITreeCell> Cell_;
  Ref<ICellContent> Content_;
  bool DataIsValid_ = true;
  CObject Value_;
};

// Accept false refuses the new value; otherwise Value (which the handler may change) is taken.
class EndEditEventArgs : public EventArgs {
 public:
  EndEditEventArgs(const Ref<ITreeCell>& cell, const Ref<ICellContent>& content, const CObject& value)
      : Content(content), Value(value), Cell_(cell) {}

  const Ref<ITreeCell>& get_Cell() const noexcept { return Cell_; }
  Ref<ICellContent> Content;
  Ref<ICellEditor> Editor;
  CObject Value;
  bool Accept = true;

 private:
  Ref<ITreeCell> Cell_;
};

// AllowEditing false refuses the edit; Editor and PickList are what the tree's choice of
// editor looks at first; Content is the part to edit.
class StartEditEventArgs : public EventArgs {
 public:
  StartEditEventArgs(const Ref<ITreeCell>& cell, const CObject& dataItem, const Ref<ICellContent>& content)
      : Content(content), Cell_(cell), DataItem_(dataItem) {}

  const Ref<ITreeCell>& get_Cell() const noexcept { return Cell_; }
  CObject get_DataItem() const { return DataItem_; }
  bool AllowEditing = true;
  Ref<ICellContent> Content;
  Ref<ICellEditor> Editor;
  Ref<IList> PickList;

 private:
  Ref<ITreeCell> Cell_;
  CObject DataItem_;
};

// The start of a row edit: Accept false refuses it, otherwise DataItem (which the handler
// may replace) is taken back. The end of a row edit: Accept is the answer.
class RowEditEventArgs : public EventArgs {
 public:
  RowEditEventArgs(const Ref<ITreeRow>& row, const CObject& dataItem, bool isEdit)
      : DataItem(dataItem), Row_(row), IsEdit_(isEdit) {}

  const Ref<ITreeRow>& get_Row() const noexcept { return Row_; }
  bool get_IsEdit() const noexcept { return IsEdit_; }
  bool get_IsNew() const noexcept { return !IsEdit_; }
  CObject DataItem;
  bool Accept = true;

 private:
  Ref<ITreeRow> Row_;
  bool IsEdit_;
};

// Cancel true keeps the row from being deleted.
class RowCancelEventArgs : public CancelEventArgs {
 public:
  explicit RowCancelEventArgs(const Ref<ITreeRow>& row) : Row_(row) {}

  const Ref<ITreeRow>& get_Row() const noexcept { return Row_; }

 private:
  Ref<ITreeRow> Row_;
};

// The two cells of a move of the current cell, over the arguments' base.
template <class Base>
class CellMoveEventArgs : public Base {
 public:
  CellMoveEventArgs(const Ref<ITreeCell>& oldCell, const Ref<ITreeCell>& newCell)
      : OldCell_(oldCell), NewCell_(newCell) {}

  const Ref<ITreeCell>& get_OldCell() const noexcept { return OldCell_; }
  const Ref<ITreeCell>& get_NewCell() const noexcept { return NewCell_; }

 private:
  Ref<ITreeCell> OldCell_;
  Ref<ITreeCell> NewCell_;
};

// Before the current cell moves: Cancel true keeps it where it is.
class CellChangingEventArgs : public CellMoveEventArgs<CancelEventArgs> {
 public:
  using CellMoveEventArgs::CellMoveEventArgs;
};

// After the current cell moved.
class CellChangedEventArgs : public CellMoveEventArgs<EventArgs> {
 public:
  using CellMoveEventArgs::CellMoveEventArgs;
};

}  // namespace zelqo

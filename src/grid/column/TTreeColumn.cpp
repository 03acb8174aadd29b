/*
 * Holds the state of a grid column, announces changes to it, copies it and paints its cells. The
 * announcing setters share one pattern: return on an equal value, store, then raise the property's
 * name, so a listener reads the new value. Assign bypasses them and writes the fields directly,
 * which makes copying silent. Clone builds on Assign and on the virtual CreateEmpty, through which
 * the indicator column keeps its class. ColumnOf is the gate through which loosely typed values
 * become columns.
 */
#include "grid/column/TTreeColumn.h"

#include <memory>

#include "css/IStyleParts.h"
#include "css/Renderer.h"
#include "drawing/GraphicsPath.h"
#include "framework/system/CException.h"

namespace zelqo {

namespace {

// A fresh helper filled from the source, so that a later change to one column's CSS does not show
// in the other.
Ref<ICssHelper> CloneHelper(const Ref<ICssHelper>& helper) {
  Ref<TCssHelper> copy = MakeRef<TCssHelper>();
  copy->Assign(CObject(helper));
  return copy;
}

}  // namespace

TTreeColumn::TTreeColumn()
    : header_(MakeRef<TCssHelper>()), css_(MakeRef<TCssHelper>()), ExpandImage_(MakeRef<TCssHelper>()) {}

void TTreeColumn::set_Caption(const CString& value) {
  if (CString::Equals(Caption_, value)) return;
  Caption_ = value;
  OnPropertyChanged(u"Caption");
}

void TTreeColumn::set_Format(const CString& value) {
  if (CString::Equals(Format_, value)) return;
  Format_ = value;
  OnPropertyChanged(u"Format");
}

void TTreeColumn::set_FormatProvider(const Ref<IFormatProvider>& value) {
  // Compared by identity: a different provider object counts as a change even if it formats alike.
  if (FormatProvider_.get() == value.get()) return;
  FormatProvider_ = value;
  OnPropertyChanged(u"FormatProvider");
}

void TTreeColumn::set_Frozen(bool value) {
  if (frozen_ == value) return;
  frozen_ = value;
  OnPropertyChanged(u"Frozen");
}

void TTreeColumn::set_Visible(bool value) {
  if (visible_ == value) return;
  visible_ = value;
  OnPropertyChanged(u"Visible");
}

void TTreeColumn::set_PropertyName(const CString& value) {
  if (CString::Equals(PropertyName_, value)) return;
  PropertyName_ = value;
  OnPropertyChanged(u"PropertyName");
}

void TTreeColumn::set_Selectable(bool value) {
  if (selectable_ == value) return;
  selectable_ = value;
  // Cleared before the announcement, so a listener does not find a selected column that cannot be
  // selected. Making the column selectable again does not bring the selection back.
  if (!value) selected_ = false;
  OnPropertyChanged(u"Selectable");
}

void TTreeColumn::PaintCell(ITreeControl* treeControl, CGraphics& graphics, const Ref<ITreeCell>& cell,
                            const CRectangle& cellRectangle, Borders borders, bool /*flag*/) {
  Ref<IStyle> style = cell->get_Style();
  Ref<ITreeRow> row = cell->get_Row();
  // An expanded parent's cell is drawn joined with the strip down its children; a parent
  // whose children a filter hides all has no strip (the outline would lose a corner).
  if (style->get_Hierarchy()->get_Layout() != HierarchyLayout_None && row && row->HasChildren() &&
      row->get_IsExpanded() && row->ChildCount() > 0) {
    // One path serves both background and borders, so the fill and the outline follow the same
    // joined shape.
    std::unique_ptr<GraphicsPath> path = treeControl->GetCellPath(cell, cellRectangle);
    Renderer::RenderBackground(graphics, style.get(), *path);
    Renderer::RenderBorders(graphics, style.get(), *path, borders);
  } else {
    Renderer::RenderBackground(graphics, style.get(), cellRectangle);
    Renderer::RenderBorders(graphics, style.get(), cellRectangle, borders);
  }
  // Padding is applied first and its result goes through the border adjustment. Both start from
  // the cell's own rectangle even when a path was drawn, so the content does not spread into the
  // strip.
  const CRectangle content =
      style->AdjustRectangleWithBorder(style->AdjustRectangleWithPadding(cellRectangle, false), false);
  cell->Paint(graphics, content);
}

void TTreeColumn::Assign(const CObject& source) {
  if (source.GetKind() != System_Interface) return;
  Ref<ITreeColumn> other = Query<ITreeColumn>(source.ToInterface());
  if (!other) return;
  Caption_ = other->get_Caption();
  css_ = CloneHelper(other->get_Css());
  ExpandImage_ = CloneHelper(other->get_ExpandImage());
  header_ = CloneHelper(other->get_Header());
  frozen_ = other->get_Frozen();
  Format_ = other->get_Format();
  FormatProvider_ = other->get_FormatProvider();
  visible_ = other->get_Visible();
  selectable_ = other->get_Selectable();
  // Copied after Selectable from a source that has its own rule for the pair; the guard in
  // set_Selected is not run here.
  selected_ = other->get_Selected();
  ReadOnly_ = other->get_ReadOnly();
  PropertyName_ = other->get_PropertyName();
}

// The copy starts with its constructor's values, which Assign then overwrites: an indicator column
// that was made unfrozen clones as an unfrozen indicator column. Index stays 0 and the control nil
// until a list takes the copy.
CObject TTreeColumn::Clone() {
  Ref<TTreeColumn> copy = CreateEmpty();
  copy->Assign(CObject(Ref<ITreeColumn>::Retain(this)));
  return CObject(Ref<ITreeColumn>(copy));
}

Ref<TTreeColumn> TTreeColumn::CreateEmpty() { return MakeRef<TTreeColumn>(); }

// Starting values only; the inherited setters can change both afterwards.
TTreeIndicatorColumn::TTreeIndicatorColumn() {
  set_Frozen(true);
  set_Selectable(false);
}

Ref<TTreeColumn> TTreeIndicatorColumn::CreateEmpty() { return MakeRef<TTreeIndicatorColumn>(); }

// The kind is tested before ToInterface, so null, text and foreign interfaces all end in the same
// exception and a returned column is not nil.
Ref<ITreeColumn> ColumnOf(const CObject& value) {
  Ref<ITreeColumn> column;
  if (value.GetKind() == System_Interface) column = Query<ITreeColumn>(value.ToInterface());
  if (!column) throw InvalidCastException(CString(u"The value is no tree column."));
  return column;
}

}  // namespace zelqo

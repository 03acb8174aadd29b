/*
 * Works out which columns are in view and where each one starts, and widens columns as cells are
 * measured. Width changes pass through GrowColumns and, while a fill width is set, FillLastColumn;
 * both reset FlatColumns_ to null when the shown widths change, and the next get_FlatColumns lays
 * out the left positions again. The flat list and the full list share the same layout column
 * objects, so a width or left set through one is seen through the other.
 */
#include "grid/column/TTreeLayout.h"

#include <algorithm>
#include <cmath>

#include "framework/collections/generic/CObjectCast.h"

namespace zelqo {

TTreeLayoutColumn::TTreeLayoutColumn(const Ref<ITreeColumn>& column, int32_t columnIndex)
    : Column_(column), ColumnIndex_(columnIndex) {}

Ref<ITreeLayoutColumn> TTreeLayoutColumnList::get_Item_layoutColumn(int32_t index) {
  return CObjectCast<Ref<ITreeLayoutColumn>>::Default()->ReverseCast(get_Item(index));
}

void TTreeLayoutColumnList::set_Item_layoutColumn(int32_t index, const Ref<ITreeLayoutColumn>& value) {
  set_Item(index, CObject(value));
}

TTreeLayout::TTreeLayout() : Columns_(MakeRef<TTreeLayoutColumnList>()) {}

void TTreeLayout::set_FirstColumn(int32_t value) {
  if (value == FirstColumn_) return;
  FlatColumns_ = nullptr;
  FirstColumn_ = value;
}

Ref<ITreeLayoutColumnList> TTreeLayout::get_FlatColumns() {
  if (FlatColumns_ || !Columns_) return FlatColumns_;
  // Equal values mean that no column lies hidden between the frozen ones and the first scrolled
  // one.
  if (FrozenColumns_ == FirstColumn_) {
    FlatColumns_ = Columns_;
  } else {
    Ref<ITreeLayoutColumnList> flat = MakeRef<TTreeLayoutColumnList>();
    const int32_t count = Columns_->Count();
    int32_t i = FrozenColumns_ > 0 ? 0 : FirstColumn_;
    while (i < count) {
      flat->Add(Columns_->get_Item(i));
      ++i;
      // Jumps over the hidden columns once the last frozen one is taken. With 2 frozen,
      // FirstColumn 4 and 6 columns, i runs 0, 1, then 4, 5. The second condition keeps the jump
      // from going backwards.
      if (i == FrozenColumns_ && i < FirstColumn_) i = FirstColumn_;
    }
    FlatColumns_ = flat;
  }
  int32_t x = 0;
  for (int32_t i = 0; i < FlatColumns_->Count(); ++i) {
    Ref<ITreeLayoutColumn> column = FlatColumns_->get_Item_layoutColumn(i);
    column->set_Left(x);
    x += column->get_Width();
  }
  return FlatColumns_;
}

int32_t TTreeLayout::FirstSelectableColumn() {
  Ref<ITreeLayoutColumnList> flat = get_FlatColumns();
  for (int32_t i = 0; i < flat->Count(); ++i)
    if (flat->get_Item_layoutColumn(i)->get_Column()->get_Selectable()) return i;
  return -1;
}

int32_t TTreeLayout::FlatToColumnIndex(int32_t index) {
  return index < FrozenColumns_ ? index : index + FirstColumn_ - FrozenColumns_;
}

int32_t TTreeLayout::ColumnToFlatIndex(int32_t index) {
  if (index < FrozenColumns_) return index;
  // Hidden columns count down from the edge of the view: with FirstColumn 4, column 3 gives -1 and
  // column 2 gives -2.
  if (index < FirstColumn_) return index - FirstColumn_;
  return index - (FirstColumn_ - FrozenColumns_);
}

int32_t TTreeLayout::FixedWidth() {
  int32_t width = 0;
  for (int32_t i = 0; i < FrozenColumns_; ++i) width += Columns_->get_Item_layoutColumn(i)->get_Width();
  return width;
}

void TTreeLayout::UpdateColumnWidth(int32_t columnIndex, int32_t width, int32_t colSpan) {
  if (FillWidth_ <= 0 || Columns_->Count() == 0) {
    GrowColumns(columnIndex, width, colSpan);
    return;
  }
  // The content grows the last column from its content's width, not from the filled one.
  Ref<ITreeLayoutColumn> last = Columns_->get_Item_layoutColumn(Columns_->Count() - 1);
  // Remembered because the width is set back to the content's for the measurement; FillLastColumn
  // compares the final width with this one.
  const int32_t shown = last->get_Width();
  last->set_Width(LastContentWidth_);
  GrowColumns(columnIndex, width, colSpan);
  LastContentWidth_ = last->get_Width();
  FillLastColumn(shown);
}

void TTreeLayout::set_FillWidth(int32_t value) {
  const int32_t count = Columns_->Count();
  if (value == FillWidth_ || count == 0) {
    FillWidth_ = value;
    return;
  }
  Ref<ITreeLayoutColumn> last = Columns_->get_Item_layoutColumn(count - 1);
  const int32_t shown = last->get_Width();
  // Only when no fill was active is the shown width the content's own. During a fill it may be
  // stretched, and saving it would keep the column from shrinking again.
  if (FillWidth_ <= 0) LastContentWidth_ = shown;
  FillWidth_ = value;
  last->set_Width(LastContentWidth_);
  if (value > 0) FillLastColumn(shown);
  else if (shown != LastContentWidth_) FlatColumns_ = nullptr;
}

void TTreeLayout::FillLastColumn(int32_t shown) {
  const int32_t count = Columns_->Count();
  int32_t others = 0;
  for (int32_t i = 0; i + 1 < count; ++i) others += Columns_->get_Item_layoutColumn(i)->get_Width();
  Ref<ITreeLayoutColumn> last = Columns_->get_Item_layoutColumn(count - 1);
  // With other columns of 10 and 20 and content of 30, a fill of 200 gives 170, while a fill of 40
  // leaves 10 and so keeps 30.
  last->set_Width(std::max(LastContentWidth_, FillWidth_ - others));
  if (last->get_Width() != shown) FlatColumns_ = nullptr;
}

void TTreeLayout::GrowColumns(int32_t columnIndex, int32_t width, int32_t colSpan) {
  // A span below 1 would divide the growth by zero or turn it into a shrink.
  if (colSpan < 1) colSpan = 1;
  const int32_t count = Columns_->Count();
  if (columnIndex + colSpan > count) colSpan = count - columnIndex;
  // Also catches a columnIndex at or past the end, where the clipped span is zero or negative.
  if (colSpan < 1) return;
  int32_t sum = 0;
  for (int32_t i = columnIndex; i < columnIndex + colSpan; ++i) sum += Columns_->get_Item_layoutColumn(i)->get_Width();
  if (sum >= width) return;
  FlatColumns_ = nullptr;
  // Rounding up ensures the span reaches the width: 15 missing pixels over 2 columns give 8 each,
  // one more than needed in total.
  const int32_t extra = static_cast<int32_t>(std::ceil(static_cast<double>(width - sum) / colSpan));
  for (int32_t i = columnIndex; i < columnIndex + colSpan; ++i) {
    Ref<ITreeLayoutColumn> column = Columns_->get_Item_layoutColumn(i);
    column->set_Width(column->get_Width() + extra);
  }
}

}  // namespace zelqo

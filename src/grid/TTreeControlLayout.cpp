// The tree control's structures: the column layout, the header row, each row with its cells
// (styles, hierarchy indents, expand images, data parts), and the style loaders with their
// selector chains.
#include <algorithm>
#include <vector>

#include "css/TStyleSelector.h"
#include "css/TStyleSelectorList.h"
#include "drawing/Font.h"
#include "framework/collections/ICloneable.h"
#include "framework/system/Exception.h"
#include "framework/system/IFormatProvider.h"
#include "grid/TTreeControl.h"
#include "grid/cell/TCellData.h"
#include "grid/cell/TCellImage.h"
#include "grid/internal/ColumnSpan.h"
#include "grid/row/THeaderRow.h"
#include "grid/row/TTreeCell.h"
#include "grid/row/TTreeRow.h"

namespace zelqo {

namespace {

using internal::SpanAt;

// The most a column grows for the text of one cell: a longer text (a 5,000-character name) is
// shown shortened with an ellipsis and leaves room for the other columns.
constexpr int32_t LongestContentWidth = 320;

int32_t ContentWidth(int32_t measured) { return std::min(measured, LongestContentWidth); }

int32_t IndentOf(const Ref<IStyle>& style) { return style ? style->get_Hierarchy()->get_Indent() : 0; }

RowFacts FactsOf(ITreeRow& row) {
  // A data-model view's row keeps what the view said of it when it was made (a row whose
  // shape changed is made again): asked once, not again for each use.
  if (auto* viewRow = dynamic_cast<TTreeDataModelViewRow*>(&row))
    return {viewRow->MadeAs.HasChildren, viewRow->MadeAs.Level, viewRow->MadeAs.Expanded, row.ChildIndex() % 2 != 0};
  return {row.HasChildren(), row.Level(), row.get_IsExpanded(), row.ChildIndex() % 2 != 0};
}

// Elements carry no source: the style cache keeps its chains, which must not keep rows and
// cells alive (the source reaches a LoadStyle handler through the event arguments).
Ref<IStyleSelector> Element(const char16_t* name) {
  return MakeRef<TStyleSelector>(CString(name), CString(), CString(), CString(), CObject());
}

Ref<IStyleSelector> Element(const char16_t* name, const Ref<ICssHelper>& css) {
  return MakeRef<TStyleSelector>(CString(name), css->get_CssClass(), CString(), css->get_CssStyle(), CObject());
}

Ref<IStyleSelector> RowElement(const char16_t* name, const Ref<ICssHelper>& css, const RowFacts& facts) {
  Ref<IStyleSelector> selector = css ? Element(name, css) : Element(name);
  facts.ApplyTo(*selector);
  return selector;
}

CObject Source(const Ref<IBaseInterface>& element) { return CObject::FromInterface(element); }

Ref<ITreeColumn> ColumnAtPosition(const Ref<ITreeLayout>& layout, int32_t position) {
  if (!layout) return nullptr;
  Ref<ITreeLayoutColumnList> columns = layout->get_Columns();
  if (position < 0 || position >= columns->Count()) return nullptr;
  return columns->get_Item_layoutColumn(position)->get_Column();
}

// -1 when the layout does not show the column or it cannot be current.
int32_t SelectablePosition(ITreeLayout& layout, const Ref<ITreeColumn>& column) {
  if (!column || !column->get_Selectable()) return -1;
  Ref<ITreeLayoutColumnList> columns = layout.get_Columns();
  for (int32_t p = 0; p < columns->Count(); ++p)
    if (columns->get_Item_layoutColumn(p)->get_Column() == column) return p;
  return -1;
}

}  // namespace

// Layout --------------------------------------------------------------------------------------

void TTreeControl::BuildLayout() {
  // The current column stays where the new layout still shows it, with the columns scrolled
  // out of view: a row committed by a click into another row's cell rebuilds the layout after
  // the click chose that cell.
  const Ref<ITreeColumn> current = ColumnAtPosition(Layout_, Column_);
  const Ref<ITreeColumn> active = ColumnAtPosition(Layout_, ActiveColumn_);
  const int32_t scrolled = Layout_ ? Layout_->get_FirstColumn() - Layout_->get_FrozenColumns() : 0;
  Layout_ = MakeRef<TTreeLayout>();
  const int32_t count = Columns_->Count();
  if (count == 0) return;
  Ref<ITreeLayoutColumnList> layoutColumns = Layout_->get_Columns();
  int32_t left = get_ContentBounds().X();
  int32_t frozen = 0;
  for (int32_t i = 0; i < count; ++i) {
    Ref<ITreeColumn> column = Columns_->get_Item_column(i);
    if (!column->get_Visible()) continue;
    Ref<ITreeLayoutColumn> layoutColumn = MakeRef<TTreeLayoutColumn>(column, i);
    layoutColumn->set_Left(left);
    layoutColumn->set_Width(10);
    left += 10;
    if (column->get_Frozen())
      layoutColumns->Insert(frozen++, CObject(layoutColumn));
    else
      layoutColumns->Add(CObject(layoutColumn));
  }
  Layout_->set_FrozenColumns(frozen);
  Layout_->set_FirstColumn(frozen);
  const int32_t kept = SelectablePosition(*Layout_, current);
  if (kept < 0) {
    Column_ = std::max(Layout_->FirstSelectableColumn(), 0);
    ActiveColumn_ = Column_;
    return;
  }
  const int32_t scrollable = layoutColumns->Count() - frozen;
  Layout_->set_FirstColumn(frozen + std::clamp(scrolled, 0, std::max(scrollable - 1, 0)));
  Column_ = kept;
  const int32_t keptActive = SelectablePosition(*Layout_, active);
  ActiveColumn_ = keptActive >= 0 ? keptActive : kept;
}

void TTreeControl::FitLastColumn() {
  if (!Layout_) return;
  Layout_->set_FillWidth(Options_.Contains(TreeOption_LastColumnFills) ? get_ContentBounds().Width() : 0);
}

void TTreeControl::BuildHeaderRows() {
  HeaderRows_ = MakeRef<THeaderRowList>();
  if (!Layout_ || Layout_->get_Columns()->Count() == 0 || !Options_.Contains(TreeOption_ShowHeaders)) return;
  Ref<IHeaderRow> row = MakeRef<THeaderRow>(HeaderRows_->Count() - 1);
  Ref<IStyle> rowStyle = LoadHeaderRowStyle(row);
  row->set_Style(rowStyle);
  row->set_Height(std::max(rowStyle ? rowStyle->get_Height() : 0, 10));
  row->set_Top(get_ContentBounds().Y());
  Ref<ITreeLayoutColumnList> layoutColumns = Layout_->get_Columns();
  const int32_t positions = layoutColumns->Count();
  for (int32_t p = 0; p < positions; ++p) {
    Ref<ITreeColumn> column = layoutColumns->get_Item_layoutColumn(p)->get_Column();
    Ref<ITreeCell> cell = MakeRef<THeaderCell>(column.get(), p);
    Ref<IStyle> style = LoadHeaderCellStyle(cell);
    cell->set_Style(style);
    if (!CString::IsNullOrEmpty(column->get_Caption()))
      cell->get_Content()->Add(CObject(Ref<ICellContent>(MakeRef<TCellData>(cell.get(), style))));
    const CSize size = cell->Measure();
    Layout_->UpdateColumnWidth(p, ContentWidth(size.Width()), SpanAt(style, p, positions));
    if (size.Height() > row->get_Height()) row->set_Height(size.Height());
    row->get_Cells()->Add(CObject(cell));
  }
  HeaderRows_->Add(CObject(row));
  HeaderRows_->set_Height(HeaderRows_->get_Height() + row->get_Height());
}

// A row is placed (style and top) when first reached; its cells wait until it is shown when
// rows of its kind were measured before, since rows alike are as tall: a jump to the end of a
// long list then measures only the rows it shows.
Ref<ITreeRow> TTreeControl::CreateRow(const CObject& dataItem, int32_t index) {
  ZELQO_ASSERT(View_);
  BeginUpdate();
  try {
    Ref<ITreeRow> row = View_->CreateRow(dataItem, index);
    const RowFacts facts = FactsOf(*row);
    const internal::RowStyles* shared = SharedBodyStyles(facts);
    row->set_Style(shared ? shared->Row : DoLoadStyle(RowChain(facts), Source(row)));
    if (index > 0) {
      Ref<ITreeRow> previous = View_->get_Row(index - 1);
      row->set_Top(previous->get_Top() + previous->get_Height());
    } else {
      row->set_Top(get_ContentBounds().Y() + (HeaderRows_ ? HeaderRows_->get_Height() : 0));
    }
    auto* placed = dynamic_cast<TTreeRow*>(row.get());
    if (placed && shared && shared->CellsHeight >= 0)
      placed->DeferCells(this, shared->CellsHeight);
    else
      MakeCells(*row, facts, shared);
    EndUpdate();
    return row;
  } catch (...) {
    EndUpdate();
    throw;
  }
}

void TTreeControl::MakeCells(ITreeRow& row) {
  const RowFacts facts = FactsOf(row);
  MakeCells(row, facts, SharedBodyStyles(facts));
}

void TTreeControl::MakeCells(ITreeRow& target, const RowFacts& facts, const internal::RowStyles* shared) {
  Ref<ITreeRow> row = Ref<ITreeRow>::Retain(&target);
  const int32_t index = row->get_Index();
  BeginUpdate();
  try {
    int32_t height = row->get_Height();
    int32_t cellsHeight = 0;
    Ref<ITreeLayoutColumnList> layoutColumns = Layout_ ? Layout_->get_Columns() : nullptr;
    const int32_t positions = layoutColumns ? layoutColumns->Count() : 0;
    Ref<ITreeCellList> cells = row->get_Cells();
    for (int32_t p = 0; p < positions;) {
      Ref<ITreeColumn> column = layoutColumns->get_Item_layoutColumn(p)->get_Column();
      Ref<ITreeCell> cell = MakeRef<TTreeCell>(row.get(), column.get(), p);
      const internal::RowStyles::Cell* known = shared ? &shared->Cells[static_cast<size_t>(p)] : nullptr;
      Ref<IStyle> style = known ? known->Style : DoLoadStyle(CellChain(facts, *column), Source(cell));
      cell->set_Style(style);
      if (style && style->get_Hierarchy()->get_Layout() != HierarchyLayout_None) {
        cell->set_Indent(GetHierarchyIndent(cell, index));
        Ref<IStyle> imageStyle = known ? known->Image : DoLoadStyle(ExpandImageChain(facts, *column), Source(cell));
        if (imageStyle && !CString::IsNullOrEmpty(imageStyle->get_ImageUrl())) {
          Ref<ICellContent> image = MakeRef<TCellImage>(cell.get(), imageStyle);
          image->set_OnClick(CellClickEvent::Of<&TTreeControl::ExpandImageClick>(this));
          cell->get_Content()->Add(CObject(image));
        }
      }
      Ref<TCellData> data = MakeRef<TCellData>(cell.get(), nullptr);
      data->set_Style(known ? known->Data
                            : DoLoadStyle(CellDataChain(facts, *column), Source(Ref<ICellContent>(data))));
      if (CellPropertiesProvider_) {
        data->set_DataType(CellPropertiesProvider_->DataType(cell));
        CString format = CellPropertiesProvider_->DisplayFormat(cell);
        data->set_Format(CString::IsNullOrEmpty(format) ? column->get_Format() : format);
      } else {
        data->set_Format(column->get_Format());
      }
      data->set_FormatProvider(column->get_FormatProvider());
      cell->get_Content()->Add(CObject(Ref<ICellContent>(data)));

      DoCellLoaded(cell);
      const CSize size = cell->Measure();
      const int32_t span = SpanAt(style, p, positions);
      Layout_->UpdateColumnWidth(p, cell->get_Indent() + ContentWidth(size.Width()), span);
      cellsHeight = std::max(cellsHeight, size.Height());
      if (size.Height() > height) {
        height = size.Height();
        row->set_Height(height);
      }
      cells->Add(CObject(cell));
      for (int32_t k = 1; k < span; ++k) cells->Add(CObject());
      p += span;
    }
    if (shared) BodyStyles_.NoteCellsHeight(facts, cellsHeight);
    EndUpdate();
  } catch (...) {
    EndUpdate();
    throw;
  }
}

// Without a LoadStyle handler a chain's style depends only on the chain's texts and the
// row's facts: the first row of each kind resolves them for every row like it.
// The classes and inline styles are read once for a run of rows made one after the other, not
// for every row: a jump to the end of a long list makes every row above the one shown.
const internal::RowStyles* TTreeControl::SharedBodyStyles(const RowFacts& facts) {
  if (HasLoadStyle() || !Layout_) return nullptr;
  const void* sheet = GetStyleSheet().get();
  if (RowRuns_ == 0 || !BodyStylesChecked_ || !BodyStyles_.FilledUnder(sheet)) {
    std::vector<CString> texts;
    Ref<ICssHelper> css = get_Css();
    texts.push_back(css->get_CssClass());
    texts.push_back(css->get_CssStyle());
    for (const Ref<ITreeColumn>& column : BodyColumns()) {
      for (const Ref<ICssHelper>& helper : {column->get_Css(), column->get_ExpandImage()}) {
        texts.push_back(helper ? helper->get_CssClass() : CString());
        texts.push_back(helper ? helper->get_CssStyle() : CString());
      }
    }
    BodyStyles_.Validate(sheet, std::move(texts));
    BodyStylesChecked_ = RowRuns_ > 0;
  }
  if (const internal::RowStyles* known = BodyStyles_.Find(facts)) return known;
  internal::RowStyles styles;
  styles.Row = DoLoadStyle(RowChain(facts), CObject());
  for (const Ref<ITreeColumn>& column : BodyColumns())
    styles.Cells.push_back({DoLoadStyle(CellChain(facts, *column), CObject()),
                            DoLoadStyle(ExpandImageChain(facts, *column), CObject()),
                            DoLoadStyle(CellDataChain(facts, *column), CObject())});
  return &BodyStyles_.Add(facts, std::move(styles));
}

void TTreeControl::EndRowRun() {
  if (RowRuns_ > 0 && --RowRuns_ == 0) BodyStylesChecked_ = false;
}

std::vector<Ref<ITreeColumn>> TTreeControl::BodyColumns() {
  Ref<ITreeLayoutColumnList> layoutColumns = Layout_->get_Columns();
  const int32_t positions = layoutColumns->Count();
  std::vector<Ref<ITreeColumn>> columns;
  columns.reserve(static_cast<size_t>(positions));
  for (int32_t p = 0; p < positions; ++p) columns.push_back(layoutColumns->get_Item_layoutColumn(p)->get_Column());
  return columns;
}

// Rows that would lie above row 0 (a filtered view whose first rows are not at the top
// level) count with the cell's own indent, so that each row keeps the indent of its level.
int32_t TTreeControl::GetHierarchyIndent(const Ref<ITreeCell>& cell, int32_t rowIndex) {
  const int32_t level = cell->get_Row()->Level();
  const int32_t position = cell->get_Index();
  const int32_t ownIndent = IndentOf(cell->get_Style());
  int32_t indent = 0;
  for (int32_t k = 1; k <= level; ++k) {
    const int32_t above = rowIndex - k;
    const bool hasCell = above >= 0 && AddIndentAbove(View_->get_Row(above), position, indent);
    if (!hasCell) indent += ownIndent;
  }
  return indent;
}

// A row still waiting for its cells is not made whole for this: its cells would ask the rows
// above them in turn, up to the top of the list. Its kind's shared styles answer instead.
bool TTreeControl::AddIndentAbove(const Ref<ITreeRow>& row, int32_t position, int32_t& indent) {
  auto* placed = dynamic_cast<TTreeRow*>(row.get());
  const internal::RowStyles* shared = placed && !placed->CellsMade() ? SharedBodyStyles(FactsOf(*row)) : nullptr;
  if (shared) {
    const int32_t positions = static_cast<int32_t>(shared->Cells.size());
    for (int32_t p = 0; p <= position && p < positions;) {
      const Ref<IStyle>& style = shared->Cells[static_cast<size_t>(p)].Style;
      if (p == position) {
        indent += IndentOf(style);
        return true;
      }
      p += SpanAt(style, p, positions);
    }
    return false;
  }
  Ref<ITreeCellList> cells = row->get_Cells();
  if (position >= cells->Count() || cells->get_Item(position).IsNull()) return false;
  Ref<ITreeCell> aboveCell = cells->get_Item_cell(position);
  if (!aboveCell->get_Style()) aboveCell->set_Style(LoadCellStyle(aboveCell));
  indent += IndentOf(aboveCell->get_Style());
  return true;
}

void TTreeControl::ExpandImageClick(ICellContent* content, CellMouseEventArgs* e) {
  e->set_Handled(true);
  Ref<ITreeRow> row = content->get_Cell()->get_Row();
  row->set_IsExpanded(!row->get_IsExpanded());
}

// Style loaders -------------------------------------------------------------------------------

Ref<IStyle> TTreeControl::LoadHeaderRowStyle(const Ref<IHeaderRow>& row) {
  Ref<TStyleSelectorList> chain = MakeRef<TStyleSelectorList>();
  chain->Add(CObject(GetStyleSelector()));
  chain->Add(CObject(Element(u"thead")));
  return DoLoadStyle(chain, Source(row));
}

Ref<IStyleSelectorList> TTreeControl::HeaderCellSelectors(const Ref<ITreeCell>& cell) {
  Ref<TStyleSelectorList> chain = MakeRef<TStyleSelectorList>();
  chain->Add(CObject(GetStyleSelector()));
  chain->Add(CObject(Element(u"thead")));
  chain->Add(CObject(Element(u"th", cell->get_Column()->get_Header())));
  return chain;
}

Ref<IStyle> TTreeControl::LoadHeaderCellStyle(const Ref<ITreeCell>& cell) {
  Ref<IStyle> style = DoLoadStyle(HeaderCellSelectors(cell), Source(cell));
  if (!style || style->get_ClassExists()) return style;
  // A header no rule styles stands out in bold; the cascade's style is shared, so a copy.
  Ref<IStyle> bold = Query<IStyle>(Query<ICloneable>(style)->Clone().ToInterface());
  bold->set_Font(MakeRef<CFont>(style->get_Font(), style->get_Font()->Style() | FontStyle::Bold));
  return bold;
}

Ref<IStyleSelectorList> TTreeControl::RowChain(const RowFacts& facts) {
  Ref<TStyleSelectorList> chain = MakeRef<TStyleSelectorList>();
  chain->Add(CObject(GetStyleSelector()));
  chain->Add(CObject(Element(u"tbody")));
  chain->Add(CObject(RowElement(u"tr", nullptr, facts)));
  return chain;
}

Ref<IStyleSelectorList> TTreeControl::CellChain(const RowFacts& facts, ITreeColumn& column) {
  Ref<IStyleSelectorList> chain = RowChain(facts);
  chain->Add(CObject(RowElement(u"td", column.get_Css(), facts)));
  return chain;
}

Ref<IStyleSelectorList> TTreeControl::CellDataChain(const RowFacts& facts, ITreeColumn& column) {
  Ref<IStyleSelectorList> chain = CellChain(facts, column);
  chain->Add(CObject(RowElement(u"data", nullptr, facts)));
  return chain;
}

Ref<IStyleSelectorList> TTreeControl::ExpandImageChain(const RowFacts& facts, ITreeColumn& column) {
  Ref<TStyleSelectorList> chain = MakeRef<TStyleSelectorList>();
  chain->Add(CObject(RowElement(u"", column.get_ExpandImage(), facts)));
  return chain;
}

Ref<IStyleSelectorList> TTreeControl::RowSelectors(const Ref<ITreeRow>& row) { return RowChain(FactsOf(*row)); }

Ref<IStyle> TTreeControl::LoadRowStyle(const Ref<ITreeRow>& row) { return DoLoadStyle(RowSelectors(row), Source(row)); }

Ref<IStyleSelectorList> TTreeControl::CellSelectors(const Ref<ITreeCell>& cell) {
  return CellChain(FactsOf(*cell->get_Row()), *cell->get_Column());
}

Ref<IStyle> TTreeControl::LoadCellStyle(const Ref<ITreeCell>& cell) {
  return DoLoadStyle(CellSelectors(cell), Source(cell));
}

Ref<IStyleSelectorList> TTreeControl::CellDataSelectors(const Ref<ITreeCell>& cell) {
  return CellDataChain(FactsOf(*cell->get_Row()), *cell->get_Column());
}

Ref<IStyle> TTreeControl::LoadCellDataStyle(const Ref<ITreeCell>& cell, const CObject& content) {
  return DoLoadStyle(CellDataSelectors(cell), content);
}

Ref<IStyleSelectorList> TTreeControl::ExpandImageSelectors(const Ref<ITreeCell>& cell) {
  return ExpandImageChain(FactsOf(*cell->get_Row()), *cell->get_Column());
}

Ref<IStyle> TTreeControl::LoadExpandImageStyle(const Ref<ITreeCell>& cell, const CObject& content) {
  return DoLoadStyle(ExpandImageSelectors(cell), content);
}

}  // namespace zelqo

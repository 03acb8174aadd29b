// TTreeControl: the CSS-styled tree/grid. It shows the rows of a list (IList) or of a
// data-model view as a grid of cells under an optional header row; a row list turns the data
// into rows, the control gives every row its cells, styles, indents and contents.
//
//   auto grid = new TTreeControl(parent);
//   grid->set_Data(tasks);                 // an IList (or IDataModelView)
//   grid->Initialize();                    // also done by the next paint or selection
//   Ref<ITreeCell> cell = grid->get_Cell();
//
// Every change is a refresh request (RefreshControl): the flags wait in the pending state
// and Initialize does the work later, at the next paint, selection or interface access.
//
// Layout and rows: BuildLayout places the visible columns (frozen first), BuildHeaderRows
// the header row, CreateRow (asked by the row list) places a row, MakeCells gives it its
// cells when they are first asked for, which is when the row is shown (TTreeControlLayout.cpp).
// Painting: OnPaint paints only the columns and rows the clip reaches, the body shifted by a
// transform (TTreeControlPaint.cpp); cell rectangles and collapsed borders are in
// TTreeControlGeometry.cpp.
// The current cell, scrolling and hit testing are in TTreeControlNavigation.cpp, the mouse in
// TTreeControlMouse.cpp, the keys and the focus in TTreeControlKeys.cpp, row edits, in-place
// editors, inserting and clearing in TTreeControlEditing.cpp.
//
// Lifetime: a Qt widget owned by its parent; it answers ITreeControl without counting (as
// TCssControl). It holds its columns, its row list and the bound data; the bound data's and
// the row heights' components are watched through free notification. GUI thread only.
#pragma once

#include <climits>
#include <cstdint>

#include "css/IStyleSelector.h"
#include "data/DataChangeGuard.h"
#include "framework/componentmodel/CancelEventArgs.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/system/EventHandler.h"
#include "grid/IRowListControl.h"
#include "grid/ITreeRowList.h"
#include "grid/PMCellReferenceDictionary.h"
#include "grid/TCssControl.h"
#include "grid/TRowHeightCollection.h"
#include "grid/TTreeControlDrawInfo.h"
#include "grid/TreeEventArgs.h"
#include "grid/column/TTreeLayout.h"
#include "grid/internal/BodyStyleMemo.h"
#include "grid/row/TTreeRow.h"

namespace zelqo {

class RowChangedEventArgs;

using CellChangingEvent = EventProc<CellChangingEventArgs>;
using CellChangedEvent = EventProc<CellChangedEventArgs>;

class TTreeControl : public TCssControl,
                     public ITreeControl,
                     public IRowListControl,
                     public IRowCellsMaker,
                     public ICellEditorSink {
 public:
  explicit TTreeControl(QWidget* parent = nullptr);
  ~TTreeControl() override;

  // Published.
  bool get_AllowUserToAddRows() const noexcept { return AllowUserToAddRows_; }
  void set_AllowUserToAddRows(bool value) noexcept { AllowUserToAddRows_ = value; }
  bool get_AllowUserToDeleteRows() const noexcept { return AllowUserToDeleteRows_; }
  void set_AllowUserToDeleteRows(bool value) noexcept { AllowUserToDeleteRows_ = value; }
  // Stored only: the control does not consult it.
  bool get_AlwaysShowFocus() const noexcept { return AlwaysShowFocus_; }
  void set_AlwaysShowFocus(bool value) noexcept { AlwaysShowFocus_ = value; }
  // Data as a list; nil when Data is a view.
  Ref<IList> get_DataList();
  void set_DataList(const Ref<IList>& value);
  Ref<IDataModelView> get_DataModelView();
  void set_DataModelView(const Ref<IDataModelView>& value);
  Ref<IRowHeightCollection> get_RowHeights() const { return RowHeights_; }
  // Reaches only the next row list made.
  void set_RowHeights(const Ref<IRowHeightCollection>& value);
  // The area inside the control's margins; cached until the next resize.
  CRectangle get_ContentBounds();

  // Public.
  Ref<ICellPropertiesProvider> get_CellPropertiesProvider() const { return CellPropertiesProvider_; }
  // Answers the editors' questions about cells until the next row list is made (which
  // becomes the provider again).
  void set_CellPropertiesProvider(const Ref<ICellPropertiesProvider>& value) { CellPropertiesProvider_ = value; }
  Ref<ICellReferenceDictionary> get_CellReferenceDictionary() const { return CellReferenceDictionary_; }
  Ref<ITreeLayout> get_Layout() const { return Layout_; }
  // The item of the current row: the edit item while the current row is new or in edit.
  CObject get_DataItem() { return GetDataItem(); }
  bool IsNew();
  bool IsEdit();
  TreeStates get_InternalState() const noexcept { return InternalState_; }
  // Refresh requests are ignored while an update is open; EndUpdate triggers nothing.
  void BeginUpdate() noexcept { ++UpdateCount_; }
  void EndUpdate() noexcept { --UpdateCount_; }
  // Called around every change the control makes to its data: a cell value stored, a row
  // edit committed or cancelled, a row inserted, deleted or cleared (none: no calls). The
  // events that precede a change (parsing, EditEnd, EditRowEnd, UserDeletingRow) run outside.
  void set_ChangeGuard(const Ref<IDataChangeGuard>& value) { ChangeGuard_ = value; }

  // Events.
  void set_AddingNew(const AddingNewEventHandler& h) { AddingNew_ = h; }
  void set_CellChanging(const CellChangingEvent& h) { CellChanging_ = h; }
  void set_CellChanged(const CellChangedEvent& h) { CellChanged_ = h; }
  void set_CellFormatting(const CellFormattingEvent& h) { CellFormatting_ = h; }
  void set_CellParsing(const CellParsingEvent& h) { CellParsing_ = h; }
  void set_DataSourceChanged(const EventHandlerProc& h) { DataSourceChanged_ = h; }
  // Raised after an editor's value was stored into its cell's data (the row's edit may still
  // be open): what shows the same data elsewhere reads it again.
  void set_CellValueChanged(const EventHandlerProc& h) { CellValueChanged_ = h; }
  void set_EditStart(const StartEditEvent& h) { EditStart_ = h; }
  void set_EditEnd(const EndEditEvent& h) { EditEnd_ = h; }
  void set_EditRowStart(const RowEditEvent& h) { EditRowStart_ = h; }
  void set_EditRowEnd(const RowEditEvent& h) { EditRowEnd_ = h; }
  void set_UserDeletingRow(const RowCancelEvent& h) { UserDeletingRow_ = h; }

  // Navigation.
  // Makes a cell current. A row change asks CellChanging first (which may refuse), ends an
  // open editor and the row edit, scrolls the row into view and raises CellChanged (old,
  // new); the columns scroll so that the current column is in view. Without search an index
  // outside the grid raises ArgumentException and an unselectable column changes nothing;
  // with search the nearest selectable cell in the direction of the move is taken, and
  // nothing moves when there is none.
  void SelectCell(int32_t rowIndex, int32_t cellIndex, bool findSelectableCell);
  // Moves rowIndex/cellIndex to the nearest selectable cell in the direction of the move
  // from the current cell; a vertical move keeps to the remembered column where it can.
  bool FindSelectableCell(int32_t& rowIndex, int32_t& cellIndex);
  // The cell exists (not inside a span) and its column is selectable.
  bool IsCellSelectable(int32_t rowIndex, int32_t cellIndex);
  // How many whole rows from row on, downwards or upwards, fit below the header; at least 1.
  int32_t RowsFittingDown(int32_t row);
  int32_t RowsFittingUp(int32_t row);
  // Scrolls so that the current row is at least the last fully visible one.
  void ScrollCurrentIntoView();
  // Keeps in view what the planner last brought there when rows grew since (a chart beside
  // the tree measured them taller): the row chosen by keys or a click, until the scroll bar or
  // the wheel scrolled away from it; the last row, after a scroll to the end. True when
  // TopRow moved.
  bool KeepInView();
  // Hit testing in control coordinates: nil or -1 where nothing is hit. A point left of the
  // first column hits the first column.
  Ref<ITreeRow> RowAtY(int32_t y);
  int32_t ColumnAtX(int32_t x);
  Ref<ITreeCell> CellAtX(const Ref<ITreeRow>& row, int32_t x);
  // An in-place editor is open.
  bool IsEditing() const noexcept { return Editor_ != nullptr; }
  // Applies the window's creation parameters again (focus policy, direction, frame).
  void DoRecreateHandle() { RecreateHandle(); }

  // ITreeControl.
  Ref<ITreeCell> get_Cell() override;
  void set_Cell(const Ref<ITreeCell>& value) override;
  CellLoadedEvent get_CellLoaded() override { return CellLoaded_; }
  void set_CellLoaded(const CellLoadedEvent& value) override { CellLoaded_ = value; }
  int32_t get_Column() override { return Column_; }
  void set_Column(int32_t value) override;
  Ref<ITreeColumnList> get_Columns() override { return Columns_; }
  int32_t get_Current() override;
  void set_Current(int32_t value) override;
  // -1 without a layout.
  int32_t get_FirstColumn() override;
  void set_FirstColumn(int32_t value) override;
  TreeOptions get_Options() override { return Options_; }
  void set_Options(TreeOptions value) override;
  int32_t get_TopRow() override;
  void set_TopRow(int32_t value) override;
  Ref<IBaseInterface> get_Data() override { return Data_; }
  // An IList or an IDataModelView (or nil); anything else raises ArgumentException and
  // leaves no data.
  void set_Data(const Ref<IBaseInterface>& value) override;
  CString get_DataPropertyName() override { return DataPropertyName_; }
  void set_DataPropertyName(const CString& value) override;
  bool get_DefaultColumns() override { return DefaultColumns_; }
  Ref<IHeaderRowList> get_HeaderRows() override { return HeaderRows_; }
  Ref<ITreeRowList> get_View() override { return View_; }
  void Initialize() override;
  // The cell and a strip of the style's indent down the left of the rows below it, as many
  // as the row has children; "Not implemented" for a layout other than indented.
  std::unique_ptr<GraphicsPath> GetCellPath(const Ref<ITreeCell>& cell, const CRectangle& rectangle) override;

  // IRowListControl (get_Columns above). A row whose kind was measured before waits for
  // its cells until they are asked for (MakeCells); the others are made whole.
  Ref<ITreeRow> CreateRow(const CObject& dataItem, int32_t index) override;
  void BeginRowRun() override { ++RowRuns_; }
  void EndRowRun() override;
  void RefreshControl(TreeStates flags) override;
  // Ends an open editor, as a change of the rows does, and repaints.
  void RowRemade(int32_t index) override;
  CObject DoAddingNew() override;
  // IRowCellsMaker: the cells, indents and parts of a placed row, each cell loaded and
  // measured (widening its column); the row takes the height its cells need.
  void MakeCells(ITreeRow& row) override;
  bool HasCellFormatting() override { return static_cast<bool>(CellFormatting_); }
  void DoCellFormatting(CellFormattingEventArgs& e) override;

  // IBaseInterface: also ITreeControl and ICellEditorSink.
  Ref<IInterface> QueryInterface(const GUID& iid) override;
  int _AddRef() noexcept override { return -1; }
  int _Release() noexcept override { return -1; }

  // Every key, Tab included, and every character reach the key handlers.
  bool IsInputKey(int32_t) override { return true; }
  bool IsInputChar(char16_t) override { return true; }
  // Answers "QX_OPEN_COLLECTIONEDITOR" (posted by a list-valued cell's editor) with the modal
  // collection editor over the current cell's list (collection/TTreeControlCollectionEditor.cpp).
  void WndProc(TMessage& message) override;

  // A body cell's rectangle in control coordinates at the current scroll position.
  CRectangle GetCellRectangle(const Ref<ITreeCell>& cell);
  // The sides to draw of a cell under collapsed borders (all four otherwise); position is
  // a display position (an index into the layout's FlatColumns).
  Borders GetCellBorders(int32_t rowIndex, int32_t position);
  Borders GetHeaderCellBorders(int32_t headerRowIndex, int32_t position);

  // Takes Data and clones of the user columns of another tree; other sources change nothing.
  void Assign(IBaseInterface* source) override;
  // Columns read from a form become user columns.
  void Loaded() override;

  // Editing (TTreeControlEditing.cpp). A row edit takes the current row's item into edit
  // through the row list (EditRowStart may hand back another item, a copy, to edit) and
  // commits it when EditRowEnd accepts; a cell edit lays an in-place editor over the current
  // cell's data part. Each step is refused silently by its event.
  // Opens an editor on the current cell (and a row edit first when none is open).
  virtual void EditActiveCell();
  // Opens a row edit on the current row; false without an item, while one is open, or when
  // EditRowStart refuses.
  virtual bool BeginEdit();
  // Ends an open editor through its own EndEdit (which parses; a refusal cancels it and
  // stores nothing), then commits the row edit, or cancels it when EditRowEnd refuses.
  virtual void EndEdit();
  // Cancels the row edit (and an open editor): a new item goes again, an edited one keeps
  // its stored values.
  virtual void CancelEdit();
  // Delete: sets the current cell's value to null; on a row not in edit, inside a row edit
  // of its own that is then ended.
  virtual void ClearActiveCell();
  // Inserts a new item (before the current row, after it and its subtree, or as its first
  // child) and opens its row edit; false when EditRowStart refuses or no item can be had.
  virtual bool InsertRow(InsertPosition position);
  // The current row is a new one that Down on the last row appended and nothing was typed
  // into yet: ended, it goes again (an Insert's row stays).
  bool IsUntouchedAppendedRow();
  // Removes the current row's item from the data; false without a current row.
  bool DeleteRow();

  // ICellEditorSink.
  void EditorCancelled(const Ref<ICellEditor>& editor) override;
  // Cancels the row's edit that an editor began when no editor stored a value in it.
  void EndUntouchedRowEdit();
  void EditorEnded(const Ref<ICellEditor>& editor) override;
  void Reserved1() override {}
  void Reserved2() override {}
  // The CellParsing event, then text it left as typed read as a value of the cell's kind
  // (dates, durations, numbers; a refusal is shown).
  bool ParseValue(const Ref<ICellEditor>& editor, CObject& value) override;

 protected:
  virtual Ref<ICellPropertiesProvider> CreateCellPropertiesProvider();
  // False without a handler, else the handler's Handled.
  virtual bool DoCellLoaded(const Ref<ITreeCell>& cell);
  virtual CObject GetDataItem();
  void DoCellChanged(const Ref<ITreeCell>& oldCell, const Ref<ITreeCell>& newCell);
  // False when a CellChanging handler cancels.
  bool DoCellChanging(const Ref<ITreeCell>& oldCell, const Ref<ITreeCell>& newCell);
  void DoDataSourceChanged();
  // True without a UserDeletingRow handler, else unless it cancels.
  bool DoUserDeletingRow(const Ref<ITreeRow>& row);
  // The open in-place editor (nil when none).
  const Ref<ICellEditor>& get_Editor() const noexcept { return Editor_; }
  void set_Editor(const Ref<ICellEditor>& value) { Editor_ = value; }

  // The editor for args' part: the one EditStart named, a drop-down over a pick list (the
  // event's or the provider's), else by the provider's data type; nil for none. Its Style is
  // the part's.
  virtual Ref<ICellEditor> CreateDefaultCellEditor(StartEditEventArgs& args);
  // The editing events; each answers its default (True, values unchanged) without a handler.
  // An accepted EditRowStart hands back its DataItem in dataItem.
  bool DoStartRowEdit(const Ref<ITreeRow>& row, CObject& dataItem, bool isEdit);
  bool DoEndRowEdit(const Ref<ITreeRow>& row);
  bool DoStartEdit(StartEditEventArgs& args);
  // An accepted EditEnd hands back its Value in value.
  bool DoEndEdit(const Ref<ICellContent>& content, CObject& value);
  // False when the handler clears DataIsValid; else its Value in value.
  bool DoCellParsing(const Ref<ITreeCell>& cell, const Ref<ICellContent>& content, CObject& value);
  // Ends the open editor as leaving its cell does (a press in the grid, another row): a
  // refused value goes with the editor, the cell keeps its value.
  void EndOpenEditor();
  // A typed text value read as the cell's kind; false (refusal shown) for text that is none.
  bool ReadTypedText(const Ref<ITreeCell>& cell, CObject& value);

  // Scroll bars: the vertical one shows the rows (range, page, position), the horizontal one
  // the columns.
  virtual void UpdateVerticalScrollBar();
  // How many of the scrolled columns, counted from the last, fit beside the frozen ones; at
  // least one.
  int32_t ColumnsFittingAtTheEnd();
  // The horizontal bar stands for the columns right of the frozen ones, a whole column a step:
  // its range runs over them, its page is the columns that fit at the end, its position the
  // first column shown. Its actions move the current cell (OnHScroll).
  virtual void UpdateHorizontalScrollBar();
  void OnVScroll(ScrollEventArgs* e) override;
  void OnHScroll(ScrollEventArgs* e) override;
  void OnMouseWheel(HandledMouseEventArgs* e) override;
  void OnMouseDown(MouseEventArgs* e) override;
  void OnMouseMove(MouseEventArgs* e) override;
  void OnMouseUp(MouseEventArgs* e) override;
  // Raises nothing: hover ends when the mouse moves off a part.
  void OnMouseLeave(EventArgs* e) override;
  void OnKeyDown(KeyEventArgs* e) override;
  void OnLostFocus(EventArgs* e) override;
  // An editor ended or cancelled because the focus left the tree (Tab, a click elsewhere):
  // the tree itself saw no focus loss, so the row edit ends here as it would there.
  void EndRowEditWhenFocusLeft();
  // Remember the Qt event behind a key (passed on to an editor) and a focus that a click took;
  // the focus frame of the current cell comes and goes with the focus.
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

  void OnResize(EventArgs* e) override;
  void OnCssPropertyChanged(TObject* sender, PropertyChangedEventArgs* e) override;
  // "table" with the control's classes and inline style.
  Ref<IStyleSelector> GetStyleSelector() override;
  void Notification(platform::TComponent* component, platform::TOperation operation) override;

  // Painting.
  void OnPaint(PaintEventArgs* e) override;
  // The columns, header rows and rows e's clip rectangle reaches.
  virtual Ref<ITreeControlDrawInfo> GetDrawInfo(PaintEventArgs* e);
  virtual void PaintBackground(const Ref<ITreeControlDrawInfo>& drawInfo);
  virtual void PaintHeaderRows(const Ref<ITreeControlDrawInfo>& drawInfo);
  // Body rows in unscrolled coordinates (OnPaint shifts the graphics), with the outlines of
  // the parents scrolled out above.
  virtual void PaintRows(const Ref<ITreeControlDrawInfo>& drawInfo);
  // flag goes to the column's painter; isCurrent adds the focus highlight unless an editor
  // is open.
  virtual void PaintCell(CGraphics& graphics, const Ref<ITreeCell>& cell, bool flag, bool isCurrent);

  // Geometry. Column indexes here are positions in the layout's Columns.
  // The cell that covers columnIndex, spans taken into account; nil when none does.
  Ref<ITreeCell> FindCellAtColumn(const Ref<ITreeCellList>& cells, int32_t columnIndex);
  // The cell at index or, inside a span, the cell the span starts with.
  Ref<ITreeCell> FindCellAtOrBefore(const Ref<ITreeCellList>& cells, int32_t index);
  // The cell covering column in the row above row; ArgumentException for row < 1.
  Ref<ITreeCell> CellAbove(int32_t row, int32_t column);
  // A cell's rectangle with rows where the row list put them (unscrolled).
  CRectangle CellBounds(const Ref<ITreeCell>& cell);
  // The cell r and a strip indent wide down its left over childHeight pixels of children.
  static std::unique_ptr<GraphicsPath> CellOutline(const CRectangle& r, int32_t indent, int32_t childHeight);

  // Layout and rows.
  void BuildLayout();
  // The last column's fill follows the option and the content's width.
  void FitLastColumn();
  void BuildHeaderRows();
  // The pixels a cell at rowIndex reserves for the hierarchy.
  int32_t GetHierarchyIndent(const Ref<ITreeCell>& cell, int32_t rowIndex);
  // The row at index with its cells made: its height is the one they need.
  Ref<ITreeRow> RowWithCells(int32_t index);
  // A top row that moved while the rows stay as painted moves the picture: only the rows
  // that came into view (and the header rows) are painted then. False when the tree must be
  // painted whole.
  bool ScrollToTopRow();
  // After a scroll moved the picture, the rows of the current row that was painted and of the
  // current row now are painted again; false when that cannot be done.
  bool RepaintCurrentRows(const CRectangle& content);
  // The layout's columns side by side: cells made for rows coming into view can widen them.
  int32_t ColumnsWidth() const;
  void ExpandImageClick(ICellContent* content, CellMouseEventArgs* e);

  // Style loaders: each resolves a selector chain that starts with GetStyleSelector.
  Ref<IStyle> LoadHeaderRowStyle(const Ref<IHeaderRow>& row);
  // Bold when no rule matched.
  Ref<IStyle> LoadHeaderCellStyle(const Ref<ITreeCell>& cell);
  Ref<IStyle> LoadRowStyle(const Ref<ITreeRow>& row);
  Ref<IStyle> LoadCellStyle(const Ref<ITreeCell>& cell);
  Ref<IStyle> LoadCellDataStyle(const Ref<ITreeCell>& cell, const CObject& content);
  Ref<IStyle> LoadExpandImageStyle(const Ref<ITreeCell>& cell, const CObject& content);
  // The chains the loaders resolve.
  Ref<IStyleSelectorList> HeaderCellSelectors(const Ref<ITreeCell>& cell);
  Ref<IStyleSelectorList> RowSelectors(const Ref<ITreeRow>& row);
  Ref<IStyleSelectorList> CellSelectors(const Ref<ITreeCell>& cell);
  Ref<IStyleSelectorList> CellDataSelectors(const Ref<ITreeCell>& cell);
  Ref<IStyleSelectorList> ExpandImageSelectors(const Ref<ITreeCell>& cell);

 private:
  void OnColumnsCollectionChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void OnDataPropertyChanged(TObject* sender, RowChangedEventArgs* e);
  // Before row's cell at position: the parents above it, and above row end, whose outline
  // reaches the rows from firstRow on.
  void PaintScrolledOutParents(CGraphics& graphics, const Ref<ITreeRow>& row, int32_t position, int32_t firstRow,
                               int32_t end);
  void InstallDataPropertyEvent();
  void RemoveDataPropertyEvent();
  // Makes the row list over Data (or over the list-valued property of its current row).
  void CreateView();
  // Free notification of the component behind value (kept in component); Unwatch drops it.
  void Watch(const Ref<IInterface>& value, platform::TComponent*& component);
  void Unwatch(platform::TComponent*& component);
  // Refresh work other than a repaint is waiting and no update is open.
  bool InitializeDue() const;
  // Keeps the current column in view; frozen columns never scroll.
  void ScrollColumnIntoView();
  // The row step of FindSelectableCell: -1 at either end.
  int32_t StepRow(int32_t row, int32_t rowDirection, int32_t columnDirection);
  // The cell at cellIndex of a row; nil inside a span or outside the row.
  Ref<ITreeCell> CellOfRow(int32_t rowIndex, int32_t cellIndex);
  // The key tables, with Control alone and otherwise; true when the key was handled.
  bool HandleControlKey(KeyEventArgs* e);
  bool HandleKey(KeyEventArgs* e);
  // Page Up and Page Down.
  void PageRows(bool down);
  // Passes the key that opened an editor on to its edit box, so typing starts the edit.
  void PostKeyToEditor(int32_t keyCode);
  // The picture under an editor: the cell over rectangle (control coordinates) painted
  // without border sides on the row's, else the control's, else a white background.
  Ref<CBitmap> PaintCellSnapshot(const Ref<ITreeCell>& cell, const CRectangle& rectangle);
  // Repaints at once, unless a paint pass is running.
  void UpdateNow();
  // The row's data parts read their values again (after a cancelled row edit, the stored ones).
  void ShowStoredValues(const Ref<ITreeRow>& row);
  // The chains of a body row with facts: the row's, and a cell's, its data part's and its
  // expand image's in column.
  Ref<IStyleSelectorList> RowChain(const RowFacts& facts);
  Ref<IStyleSelectorList> CellChain(const RowFacts& facts, ITreeColumn& column);
  Ref<IStyleSelectorList> CellDataChain(const RowFacts& facts, ITreeColumn& column);
  Ref<IStyleSelectorList> ExpandImageChain(const RowFacts& facts, ITreeColumn& column);
  // The styles every row with facts shares; nil while a LoadStyle handler answers.
  const internal::RowStyles* SharedBodyStyles(const RowFacts& facts);
  // The layout's columns in display order.
  std::vector<Ref<ITreeColumn>> BodyColumns();
  // MakeCells with the row's facts and shared styles (nil: each cell's chains resolved).
  void MakeCells(ITreeRow& row, const RowFacts& facts, const internal::RowStyles* shared);
  // Adds the indent of the cell at position in row (a row above the one being made) and
  // answers true; false when none starts there (inside a span or past the row's cells).
  bool AddIndentAbove(const Ref<ITreeRow>& row, int32_t position, int32_t& indent);

  bool AllowUserToDeleteRows_ = true;
  bool AllowUserToAddRows_ = true;
  bool AlwaysShowFocus_ = false;
  Ref<ICellReferenceDictionary> CellReferenceDictionary_;
  int32_t ActiveColumn_ = 0;
  Ref<ICellPropertiesProvider> CellPropertiesProvider_;
  int32_t Column_ = 0;
  Ref<ITreeColumnList> Columns_;
  CRectangle ContentBounds_;
  Ref<IBaseInterface> Data_;
  platform::TComponent* DataComponent_ = nullptr;
  CString DataPropertyName_;
  bool DefaultColumns_ = true;
  Ref<IHeaderRowList> HeaderRows_;
  TreeStates InternalState_;
  bool IsPainting_ = false;
  // While a paint pass runs: the lowest unscrolled y it paints; the outline of an expanded
  // parent is not followed further down.
  int32_t PaintBottom_ = INT32_MAX;
  // The top row, the current row and the columns' width of the picture in the back buffer;
  // -1 before a paint.
  int32_t ShownTopRow_ = -1;
  int32_t ShownCurrent_ = -1;
  int32_t ShownColumnsWidth_ = -1;
  Ref<ITreeLayout> Layout_;
  Ref<ICellContent> MouseTrackContentItem_;
  CRectangle MouseTrackRect_;
  // The Qt event of the key being handled, while it is.
  const QKeyEvent* KeyEvent_ = nullptr;
  // The focus came with the press being handled: the control was not focused before it.
  bool FocusedByClick_ = false;
  Ref<ICellEditor> Editor_;
  internal::BodyStyleMemo BodyStyles_;
  // Runs of rows being made, and whether the memo was checked against the classes and
  // styles since the outermost run began.
  int32_t RowRuns_ = 0;
  bool BodyStylesChecked_ = false;
  // The new current row was appended by Down on the last row.
  bool AppendedRow_ = false;
  // The row's edit was begun for a cell's editor, and whether anything was typed into an editor
  // ended in it since: one that took nothing ends with its editor, as nothing changed.
  bool RowEditForEditor_ = false;
  bool RowEditWritten_ = false;
  // What KeepInView keeps in view.
  enum class Kept { Nothing, CurrentRow, LastRow };
  Kept Kept_ = Kept::Nothing;
  TreeOptions Options_{TreeOption_ShowHeaders};
  Ref<IRowHeightCollection> RowHeights_;
  platform::TComponent* RowHeightsComponent_ = nullptr;
  int32_t UpdateCount_ = 0;
  Ref<ITreeRowList> View_;
  bool DataPropertyEventInstalled_ = false;
  // The view whose currency manager the current-row handler was added to.
  Ref<IDataModelCurrencyManager> DataPropertyCurrency_;

  AddingNewEventHandler AddingNew_;
  CellChangingEvent CellChanging_;
  CellChangedEvent CellChanged_;
  CellFormattingEvent CellFormatting_;
  CellLoadedEvent CellLoaded_;
  CellParsingEvent CellParsing_;
  EventHandlerProc DataSourceChanged_;
  EventHandlerProc CellValueChanged_;
  StartEditEvent EditStart_;
  EndEditEvent EditEnd_;
  RowEditEvent EditRowStart_;
  RowEditEvent EditRowEnd_;
  RowCancelEvent UserDeletingRow_;
  Ref<IDataChangeGuard> ChangeGuard_;
};

}  // namespace zelqo

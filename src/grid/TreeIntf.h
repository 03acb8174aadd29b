// The tree/grid's interfaces: the drawn parts of a cell (ICellContent, ICellData and their
// list), the columns and their list (ITreeColumn, ITreeColumnList), the rows, cells and
// header rows the control builds (ITreeRow, ITreeCell and their lists, IHeaderRow and its
// list; the row list is ITreeRowList.h), what the control asks
// of its data about a cell (ICellPropertiesProvider), the control itself (ITreeControl), the
// in-place editing contract (ICellEditor, ICellEditorSink), the content state, the tree's
// option and state sets, and the handler types of its events (the argument classes are in
// TreeEventArgs.h).
//
// Some interfaces share an id with another (ITreeColumn with ICellEditor, ITreeRowList with
// ITreeCellList, ITreeLayoutColumnList with ICellContentList): a query by id cannot tell them
// apart, so they are asked for only where the object's class is known (Query also checks the
// C++ type).
//
// References back to an owner (a part's cell, a cell's row, a row's row list) are not
// counted by the object that holds them; the getters hand out counted references.
#pragma once

#include <cstdint>
#include <memory>

#include "css/IStyle.h"
#include "css/TCssHelper.h"
#include "framework/collections/IList.h"
#include "framework/drawing/Borders.h"
#include "framework/drawing/CRectangle.h"
#include "framework/drawing/CSize.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/system/Delegate.h"
#include "framework/system/FlagSet.h"
#include "framework/system/Type.h"

class QWidget;

namespace zelqo {

class CBitmap;
class CGraphics;
class GraphicsPath;
class IFormatProvider;

class ICellContent;
class ICellEditor;
class ITreeCell;
class ITreeControl;
class ITreeRow;
class IHeaderRowList;
class ITreeCellList;
class ITreeColumn;
class ITreeColumnList;
class ITreeRowList;

class CellMouseEventArgs;
class CellLoadedEventArgs;
class CellFormattingEventArgs;
class CellParsingEventArgs;
class StartEditEventArgs;
class EndEditEventArgs;
class RowEditEventArgs;
class RowCancelEventArgs;

enum class ContentStateFlag : uint8_t {
  ContentState_None = 0,
  ContentState_Hover = 1,
  // Pressed.
  ContentState_Active = 2,
  ContentState_Editing = 3,
};

enum TreeOptionFlag : uint8_t {
  // No cell may be edited or cleared.
  TreeOption_ReadOnly = 0,
  // The header row is built.
  TreeOption_ShowHeaders = 1,
  // The last column takes the width the others leave, following the control's width (never
  // narrower than its content).
  TreeOption_LastColumnFills = 2,
};
using TreeOptions = FlagSet<TreeOptionFlag, uint8_t>;

// Pending refresh work of the tree; flag n is the bit 1 << n.
enum TreeStateFlag : uint8_t {
  TreeState_CssChanged = 0,
  TreeState_ColumnsChanged = 1,
  TreeState_DataBindingChanged = 2,
  // The data's rows changed (raised by the row lists).
  TreeState_DataChanged = 3,
  // The master row behind DataPropertyName changed.
  TreeState_DataPropertyListChanged = 4,
  // The row list's view changed; the current cell is validated again.
  TreeState_ViewChanged = 5,
  // Repaint only.
  TreeState_Invalidated = 6,
  // Repaint only; the one flag that does not make a selection initialise the tree first.
  TreeState_Refresh = 7,
  TreeState_OptionsChanged = 8,
};
using TreeStates = FlagSet<TreeStateFlag, uint16_t>;

// Handler types: (sender, arguments).
using CellClickEvent = MethodRef<ICellContent*, CellMouseEventArgs*>;
using CellLoadedEvent = MethodRef<ITreeControl*, CellLoadedEventArgs*>;
using CellFormattingEvent = MethodRef<ITreeControl*, CellFormattingEventArgs*>;
using CellParsingEvent = MethodRef<ITreeControl*, CellParsingEventArgs*>;
using StartEditEvent = MethodRef<ITreeControl*, StartEditEventArgs*>;
using EndEditEvent = MethodRef<ITreeControl*, EndEditEventArgs*>;
using RowEditEvent = MethodRef<ITreeControl*, RowEditEventArgs*>;
using RowCancelEvent = MethodRef<ITreeControl*, RowCancelEventArgs*>;

// One drawn part of a cell (or of an editor's panel): it lays itself out in the space the
// cell gives it, measures and paints itself, tracks the mouse and raises OnClick.
class ICellContent : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{85B47B86-3130-4D6A-AA93-6F42F8BC6D88}");

  // Relative to the cell's (or panel's) origin.
  virtual CRectangle get_Bounds() = 0;
  virtual Ref<ITreeCell> get_Cell() = 0;
  virtual CellClickEvent get_OnClick() = 0;
  virtual void set_OnClick(const CellClickEvent& value) = 0;
  virtual ContentStateFlag get_State() = 0;
  virtual Ref<IStyle> get_Style() = 0;
  virtual void set_Style(const Ref<IStyle>& value) = 0;
  virtual void BeginEdit() = 0;
  virtual void EndEdit() = 0;
  virtual CSize Measure() = 0;
  // Places the part inside the free rectangle; answers its bounds.
  virtual CRectangle Layout(const CRectangle& rect) = 0;
  virtual void OnMouseLeave(CellMouseEventArgs* e) = 0;
  virtual void OnMouseMove(CellMouseEventArgs* e) = 0;
  virtual void OnMouseDown(CellMouseEventArgs* e) = 0;
  virtual void OnMouseUp(CellMouseEventArgs* e) = 0;
  // rect: where the cell (or panel) was painted, in drawing-surface coordinates.
  virtual void Paint(CGraphics& graphics, const CRectangle& rect) = 0;

 protected:
  ~ICellContent() = default;
};

// The data part of a cell: the cell's value and its display text. Editing starts only on a
// part that answers ICellData.
class ICellData : public virtual ICellContent {
 public:
  static constexpr GUID IID = Guid("{3B64F2F3-B5C9-456B-B73A-436EC81F8A8D}");

  // Read from and written to the cell, which passes it to its row list.
  virtual CObject get_Data() = 0;
  virtual void set_Data(const CObject& value) = 0;
  virtual Type get_DataType() = 0;
  virtual void set_DataType(const Type& value) = 0;
  virtual CString get_Format() = 0;
  virtual void set_Format(const CString& value) = 0;
  virtual Ref<IFormatProvider> get_FormatProvider() = 0;
  virtual void set_FormatProvider(const Ref<IFormatProvider>& value) = 0;
  // The display text of value.
  virtual CString FormatData(const CObject& value) = 0;
  virtual CString get_DisplayText() = 0;

 protected:
  ~ICellData() = default;
};

// A list of content parts (the id is ITreeLayoutColumnList's too).
class ICellContentList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{F84B6F7B-8AA3-4F30-BF13-4492D5E94C4E}");

  // The item as a part; an item that is not one fails as an invalid interface cast.
  virtual Ref<ICellContent> get_Item_content(int32_t index) = 0;
  virtual void set_Item_content(int32_t index, const Ref<ICellContent>& value) = 0;

 protected:
  ~ICellContentList() = default;
};

// One column of the tree: the item property it shows, its format, whether its cells can be
// edited or become current, whether it stays in view when the tree scrolls sideways, and
// the CSS helpers of its body cells, header cell and expand image. It paints its cells'
// background and borders. The id is ICellEditor's too.
class ITreeColumn : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{8B8F1DC5-D4EA-4241-B8D3-363957FB19E4}");

  virtual CString get_Caption() = 0;
  virtual void set_Caption(const CString& value) = 0;
  virtual Ref<ICssHelper> get_ExpandImage() = 0;
  virtual CString get_Format() = 0;
  virtual void set_Format(const CString& value) = 0;
  virtual Ref<IFormatProvider> get_FormatProvider() = 0;
  virtual void set_FormatProvider(const Ref<IFormatProvider>& value) = 0;
  virtual void set_Frozen(bool value) = 0;
  virtual bool get_Frozen() = 0;
  virtual Ref<ICssHelper> get_Header() = 0;
  // Position in the owning column list.
  virtual int32_t get_Index() = 0;
  virtual void set_Index(int32_t value) = 0;
  virtual void set_Visible(bool value) = 0;
  virtual bool get_Visible() = 0;
  // The item property shown; "[object]" shows the item itself.
  virtual CString get_PropertyName() = 0;
  virtual void set_PropertyName(const CString& value) = 0;
  virtual bool get_ReadOnly() = 0;
  virtual void set_ReadOnly(bool value) = 0;
  virtual void set_Selectable(bool value) = 0;
  virtual bool get_Selectable() = 0;
  // Never true while the column is not selectable.
  virtual void set_Selected(bool value) = 0;
  virtual bool get_Selected() = 0;
  // The owning control; not counted.
  virtual ITreeControl* get_TreeControl() = 0;
  virtual void set_TreeControl(ITreeControl* value) = 0;
  virtual Ref<ICssHelper> get_Css() = 0;
  // Paints the background and the borders (the sides in borders) of cell over cellRectangle,
  // then has the cell paint its parts inside its padding and borders. flag is for columns
  // that paint more.
  virtual void PaintCell(ITreeControl* treeControl, CGraphics& graphics, const Ref<ITreeCell>& cell,
                         const CRectangle& cellRectangle, Borders borders, bool flag) = 0;

 protected:
  ~ITreeColumn() = default;
};

// The columns of a tree in display order; each column's Index is its position. Changes of a
// column's announced properties reach the list's CollectionChanged.
class ITreeColumnList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{FBF912E7-81BA-4F82-A3C2-0061EB6038BE}");

  // An item that is not a column raises the interface-cast error.
  virtual Ref<ITreeColumn> get_Item_column(int32_t index) = 0;
  virtual void set_Item_column(int32_t index, const Ref<ITreeColumn>& value) = 0;
  // Not counted.
  virtual ITreeControl* get_TreeControl() = 0;

 protected:
  ~ITreeColumnList() = default;
};

// One row the tree has laid out; what depends on the data is asked of its row list.
class ITreeRow : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{FEA98F73-56A4-466F-B63C-FC714791B28A}");

  virtual Ref<ITreeCellList> get_Cells() = 0;
  virtual CObject get_DataItem() = 0;
  virtual int32_t get_Height() = 0;
  virtual void set_Height(int32_t value) = 0;
  virtual int32_t get_Index() = 0;
  virtual bool get_IsExpanded() = 0;
  virtual void set_IsExpanded(bool value) = 0;
  virtual Ref<ITreeRowList> get_Owner() = 0;
  virtual Ref<IStyle> get_Style() = 0;
  virtual void set_Style(const Ref<IStyle>& value) = 0;
  // Pixels, in control coordinates.
  virtual int32_t get_Top() = 0;
  virtual void set_Top(int32_t value) = 0;
  virtual Ref<ITreeRow> AbsParent() = 0;
  virtual int32_t ChildIndex() = 0;
  virtual bool HasChildren() = 0;
  virtual int32_t ChildCount() = 0;
  virtual bool IsNew() = 0;
  virtual bool IsEdit() = 0;
  virtual int32_t Level() = 0;

 protected:
  ~ITreeRow() = default;
};

// One cell of a row: its parts, column, value, indent and style.
class ITreeCell : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{8C2B18BA-C470-4E0B-9455-23AA9242BE6F}");

  virtual Ref<ICellContentList> get_Content() = 0;
  // Not counted: the column outlives its cells.
  virtual ITreeColumn* get_Column() = 0;
  virtual CObject get_Data() = 0;
  virtual void set_Data(const CObject& value) = 0;
  virtual int32_t get_Index() = 0;
  virtual int32_t get_Indent() = 0;
  virtual void set_Indent(int32_t value) = 0;
  virtual bool get_LayoutComplete() = 0;
  virtual void set_LayoutComplete(bool value) = 0;
  virtual Ref<ITreeRow> get_Row() = 0;
  virtual Ref<IStyle> get_Style() = 0;
  virtual void set_Style(const Ref<IStyle>& value) = 0;
  // The value to show for a part: result, and whether a CellFormatting handler already
  // formatted it (formatApplied comes in as the caller's default).
  virtual void GetFormattedData(const Ref<ICellContent>& content, const CObject& data, CObject& result,
                                bool& formatApplied) = 0;
  virtual void LayoutContent(const CRectangle& cellRectangle) = 0;
  virtual CSize Measure() = 0;
  virtual void OnMouseMove(CellMouseEventArgs* e) = 0;
  virtual void Paint(CGraphics& graphics, const CRectangle& cellRectangle) = 0;

 protected:
  ~ITreeCell() = default;
};

// The cells of a row or header row, one per layout column in view order (the id is
// ITreeRowList's too).
class ITreeCellList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{CC4E6A90-EFB1-4E51-8008-9BFD013AAEB2}");

  // An item that is not a cell raises the interface-cast error.
  virtual Ref<ITreeCell> get_Item_cell(int32_t index) = 0;
  virtual void set_Item_cell(int32_t index, const Ref<ITreeCell>& value) = 0;

 protected:
  ~ITreeCellList() = default;
};

// One row of the header area above the body rows.
class IHeaderRow : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{A6F11F2E-0166-436E-9F54-ACADBA6A4C76}");

  virtual Ref<ITreeCellList> get_Cells() = 0;
  virtual int32_t get_Height() = 0;
  virtual void set_Height(int32_t value) = 0;
  virtual int32_t get_Index() = 0;
  virtual Ref<IStyle> get_Style() = 0;
  virtual void set_Style(const Ref<IStyle>& value) = 0;
  virtual int32_t get_Top() = 0;
  virtual void set_Top(int32_t value) = 0;

 protected:
  ~IHeaderRow() = default;
};

class IHeaderRowList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{2762FEB8-D524-41F8-A84B-829D0CC5DEB8}");

  // Pixels of the header area above the body rows, kept by the control.
  virtual int32_t get_Height() = 0;
  virtual void set_Height(int32_t value) = 0;
  // An item that is not a header row raises the interface-cast error.
  virtual Ref<IHeaderRow> get_Item_headerRow(int32_t index) = 0;
  virtual void set_Item_headerRow(int32_t index, const Ref<IHeaderRow>& value) = 0;

 protected:
  ~IHeaderRowList() = default;
};

// What the tree asks about a cell when it builds a row and when it picks an editor.
class ICellPropertiesProvider : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{208B3EBA-C1E5-4438-94DD-B7C378848BB3}");

  virtual Type DataType(const Ref<ITreeCell>& cell) = 0;
  virtual CString DisplayFormat(const Ref<ITreeCell>& cell) = 0;
  virtual CString EditFormat(const Ref<ITreeCell>& cell) = 0;
  virtual Ref<IList> PickList(const Ref<ITreeCell>& cell) = 0;

 protected:
  ~ICellPropertiesProvider() = default;
};

// The tree/grid control as its columns, row lists and editors see it.
class ITreeControl : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{27524B70-6B9F-48D7-B8CA-590FB7BA3D4F}");

  virtual Ref<ITreeCell> get_Cell() = 0;
  virtual void set_Cell(const Ref<ITreeCell>& value) = 0;
  virtual CellLoadedEvent get_CellLoaded() = 0;
  virtual void set_CellLoaded(const CellLoadedEvent& value) = 0;
  // The current column's index among the layout's visible columns.
  virtual int32_t get_Column() = 0;
  virtual void set_Column(int32_t value) = 0;
  virtual Ref<ITreeColumnList> get_Columns() = 0;
  // The current row's index; -1 without rows.
  virtual int32_t get_Current() = 0;
  virtual void set_Current(int32_t value) = 0;
  virtual int32_t get_FirstColumn() = 0;
  virtual void set_FirstColumn(int32_t value) = 0;
  virtual TreeOptions get_Options() = 0;
  virtual void set_Options(TreeOptions value) = 0;
  virtual int32_t get_TopRow() = 0;
  virtual void set_TopRow(int32_t value) = 0;
  // An IList or an IDataModelView.
  virtual Ref<IBaseInterface> get_Data() = 0;
  virtual void set_Data(const Ref<IBaseInterface>& value) = 0;
  virtual CString get_DataPropertyName() = 0;
  virtual void set_DataPropertyName(const CString& value) = 0;
  virtual bool get_DefaultColumns() = 0;
  virtual Ref<IHeaderRowList> get_HeaderRows() = 0;
  virtual Ref<ITreeRowList> get_View() = 0;
  virtual void Initialize() = 0;
  // The outline of a cell drawn in rectangle; owned by the caller.
  virtual std::unique_ptr<GraphicsPath> GetCellPath(const Ref<ITreeCell>& cell, const CRectangle& rectangle) = 0;

 protected:
  ~ITreeControl() = default;
};

// An in-place editor over one content part (the id is ITreeColumn's too).
class ICellEditor : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{8B8F1DC5-D4EA-4241-B8D3-363957FB19E4}");

  // The edit panel's parts.
  virtual Ref<ICellContentList> get_Controls() = 0;
  virtual Ref<ICellContent> get_EditItem() = 0;
  virtual bool get_ContainsFocus() = 0;
  // Nil without a panel.
  virtual Ref<IStyle> get_Style() = 0;
  virtual void set_Style(const Ref<IStyle>& value) = 0;
  virtual bool get_Modified() = 0;
  // The control that owns the editor; not owned.
  virtual QWidget* get_Owner() = 0;
  virtual CObject get_Value() = 0;
  virtual void set_Value(const CObject& value) = 0;
  virtual void BeginEdit(const Ref<ICellContent>& content, const CRectangle& rectangle, const Ref<IStyle>& style,
                         const Ref<CBitmap>& backgroundImage) = 0;
  virtual void CancelEdit() = 0;
  // Answers whether the edit was accepted.
  virtual bool EndEdit() = 0;
  // The edit control inside the panel; not owned.
  virtual QWidget* get_EditControl() = 0;
  // Asks the owner to convert value, which it may replace.
  virtual bool ParseValue(CObject& value) = 0;

 protected:
  ~ICellEditor() = default;
};

// How an editor reports to its tree.
class ICellEditorSink : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{B1202DA8-EA60-4F56-8150-21C2B77371F7}");

  virtual void EditorCancelled(const Ref<ICellEditor>& editor) = 0;
  virtual void EditorEnded(const Ref<ICellEditor>& editor) = 0;
  // Never called by an editor.
  virtual void Reserved1() = 0;
  virtual void Reserved2() = 0;
  virtual bool ParseValue(const Ref<ICellEditor>& editor, CObject& value) = 0;

 protected:
  ~ICellEditorSink() = default;
};

}  // namespace zelqo

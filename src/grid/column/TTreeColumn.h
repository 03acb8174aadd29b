// TTreeColumn: one column of a tree/grid. It names the item property its cells show
// (PropertyName), how the values are formatted, whether its cells can be edited or become
// the current cell, whether it stays in view when the tree scrolls sideways (Frozen), and
// holds the CSS helpers of its body cells (Css), header cell (Header) and expand image. It
// is also the painter of its cells' background and borders (PaintCell).
//
//   Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
//   column->set_PropertyName(u"Description");
//   column->get_Css()->set_CssClass(u"hierarchy");
//
// The setters of Caption, PropertyName, Format, FormatProvider, Frozen, Visible and
// Selectable raise PropertyChanged with the property's name when the value changes; the
// column list passes it on to the control. Changes inside the CSS helpers are not announced.
//
// TTreeIndicatorColumn is the row-indicator column the control recognises by
// ITreeIndicatorColumn: frozen and not selectable from the start.
//
// Lifetime: reference-counted, held by its column list; the owning control is not counted.
// Thread rules: GUI thread only.
#pragma once

#include "framework/collections/ICloneable.h"
#include "framework/componentmodel/TObservableObject.h"
#include "framework/system/IFormatProvider.h"
#include "grid/TreeIntf.h"

namespace zelqo {

class TTreeColumn : public Implements<TObservableObject, ITreeColumn, ICloneable> {
 public:
  // Visible and selectable, not frozen, empty caption and property name, three empty helpers.
  TTreeColumn();

  CString get_Caption() override { return Caption_; }
  void set_Caption(const CString& value) override;
  Ref<ICssHelper> get_ExpandImage() override { return ExpandImage_; }
  CString get_Format() override { return Format_; }
  void set_Format(const CString& value) override;
  Ref<IFormatProvider> get_FormatProvider() override { return FormatProvider_; }
  void set_FormatProvider(const Ref<IFormatProvider>& value) override;
  void set_Frozen(bool value) override;
  bool get_Frozen() override { return frozen_; }
  Ref<ICssHelper> get_Header() override { return header_; }
  int32_t get_Index() override { return index_; }
  void set_Index(int32_t value) override { index_ = value; }
  void set_Visible(bool value) override;
  bool get_Visible() override { return visible_; }
  CString get_PropertyName() override { return PropertyName_; }
  void set_PropertyName(const CString& value) override;
  bool get_ReadOnly() override { return ReadOnly_; }
  void set_ReadOnly(bool value) override { ReadOnly_ = value; }
  // False also clears Selected.
  void set_Selectable(bool value) override;
  bool get_Selectable() override { return selectable_; }
  // Stays false while the column is not selectable.
  void set_Selected(bool value) override { selected_ = value && selectable_; }
  bool get_Selected() override { return selected_; }
  ITreeControl* get_TreeControl() override { return treeControl_; }
  void set_TreeControl(ITreeControl* value) override { treeControl_ = value; }
  Ref<ICssHelper> get_Css() override { return css_; }
  void PaintCell(ITreeControl* treeControl, CGraphics& graphics, const Ref<ITreeCell>& cell,
                 const CRectangle& cellRectangle, Borders borders, bool flag) override;

  // The caption.
  CString ToString() override { return Caption_; }
  // From a source holding an ITreeColumn: every published value and the format provider,
  // without announcing, with clones of the source's helpers; Index and TreeControl stay.
  // Any other source changes nothing.
  void Assign(const CObject& source) override;
  // A new column of this class assigned from this one, as a value holding its ITreeColumn.
  CObject Clone() override;

 protected:
  // An empty column of this class, for Clone.
  virtual Ref<TTreeColumn> CreateEmpty();

 private:
  ITreeControl* treeControl_ = nullptr;
  CString Caption_;
  bool frozen_ = false;
  int32_t index_ = 0;
  Ref<ICssHelper> header_;
  bool visible_ = true;
  CString PropertyName_;
  bool ReadOnly_ = false;
  bool selectable_ = true;
  bool selected_ = false;
  Ref<ICssHelper> css_;
  Ref<ICssHelper> ExpandImage_;
  CString Format_;
  Ref<IFormatProvider> FormatProvider_;
};

// The mark of the row-indicator column; no operations.
class ITreeIndicatorColumn : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{8820767C-717E-4089-A379-28CD1961B485}");

 protected:
  ~ITreeIndicatorColumn() = default;
};

class TTreeIndicatorColumn : public Implements<TTreeColumn, ITreeIndicatorColumn> {
 public:
  // Frozen and not selectable.
  TTreeIndicatorColumn();

 protected:
  Ref<TTreeColumn> CreateEmpty() override;
};

// The column a list item holds; InvalidCastException for anything else (nil included).
Ref<ITreeColumn> ColumnOf(const CObject& value);

}  // namespace zelqo

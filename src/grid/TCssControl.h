// TCssControl: the base of every control that takes its look from the CSS engine (the
// tree/grid, the time scale, the Gantt chart, the availability graph). It adds to the
// buffered control a Css helper (the control's own classes and inline style), a style sheet
// (StyleSheet, or an empty internal one), the resolution of computed styles for selector
// chains (DoLoadStyle: the LoadStyle event first, then the sheet's cascade), the cached
// style of the control element itself, and CSS borders drawn around the client area.
//
//   grid->set_StyleSheet(stylesheet->get_CssParser());
//   grid->get_Css()->set_CssClass(CString(u"tasks"));   // restyles the control
//   Ref<IStyle> style = grid->DoLoadStyle(chain, CObject::FromInterface(row));
//
// It answers IBaseInterface without reference counting: the control belongs to its Qt
// parent, never to an interface reference.
//
// Lifetime: as CExtendedControl's; it holds its helper and the sheet, listens to both and
// asks for the free notification of the sheet's component. Thread rules: GUI thread only.
#pragma once

#include "css/ICSSStyleParser.h"
#include "css/IStyleSelector.h"
#include "css/TCssHelper.h"
#include "framework/componentmodel/PropertyChangedEventArgs.h"
#include "grid/CExtendedControl.h"

namespace zelqo {

// The question of a styled control to its LoadStyle handler: the style of a selector chain
// (outermost element first) for a source (a row's data item, the control itself). A handler
// that sets Style answers it; one that leaves it nil lets the sheet's cascade answer.
class LoadStyleEventArgs : public EventArgs {
 public:
  LoadStyleEventArgs(const Ref<IStyleSelectorList>& selectors, const CObject& source)
      : Selectors_(selectors), Source_(source) {}

  const Ref<IStyleSelectorList>& get_Selectors() const noexcept { return Selectors_; }
  const Ref<IStyle>& get_Style() const noexcept { return Style_; }
  void set_Style(const Ref<IStyle>& value) { Style_ = value; }
  CObject get_Source() const { return Source_; }

 private:
  Ref<IStyleSelectorList> Selectors_;
  Ref<IStyle> Style_;
  CObject Source_;
};

using LoadStyleEvent = EventProc<LoadStyleEventArgs>;

class TCssControl : public CExtendedControl, public virtual IBaseInterface {
 public:
  explicit TCssControl(QWidget* parent = nullptr);
  ~TCssControl() override;

  // The form component behind an interface (the component that owns it), if any.
  static platform::TComponent* ComponentOf(const Ref<IInterface>& value);

  // The helper's CssClass and CssStyle are changed, not the helper.
  virtual Ref<ICssHelper> get_Css();
  const Ref<ICSSStyleParser>& get_StyleSheet() const noexcept { return StyleSheet_; }
  // Listens to the sheet's changes and to its component's removal; always restyles.
  void set_StyleSheet(const Ref<ICSSStyleParser>& value);
  void set_LoadStyle(const LoadStyleEvent& handler) { LoadStyle_ = handler; }
  bool HasLoadStyle() const noexcept { return static_cast<bool>(LoadStyle_); }
  // Resolved on first read after a reset; nil when the resolver answers nil.
  Ref<IStyle> get_Style();
  // Stores the style; the next reset drops it.
  void set_Style(const Ref<IStyle>& value) { Style_ = value; }
  // The assigned sheet, else the internal parser over an empty sheet (made once).
  Ref<ICSSStyleParser> GetStyleSheet();
  // The style of a selector chain: the LoadStyle handler's answer, else the cascade's.
  Ref<IStyle> DoLoadStyle(const Ref<IStyleSelectorList>& selectors, const CObject& source);
  // Takes the sheet, the class and the inline style of another styled control; any other
  // source changes nothing.
  virtual void Assign(IBaseInterface* source);
  // A CSS border side is showing around the client area.
  bool HasBorders() const noexcept { return HasBorders_; }

  // IBaseInterface, without counting.
  Ref<IInterface> QueryInterface(const GUID& iid) override;
  int _AddRef() noexcept override { return -1; }
  int _Release() noexcept override { return -1; }
  int GetRefCount() override { return -1; }
  int32_t GetHashCode() override { return HashAddress(this); }
  TObject* GetObject() override { return this; }
  Type GetType() override;
  bool Equals(const CObject& other) override;
  // "Name (ClassName)".
  CString ToString() override;

  void WndProc(TMessage& message) override;
  // The control's stored properties, then StyleSheet as the name of the form's style-sheet
  // component.
  void DefineProperties(platform::TFiler& filer) override;

 protected:
  // Drops the cached style, recomputes the borders around the client area and repaints.
  virtual void OnCssPropertyChanged(TObject* sender, PropertyChangedEventArgs* e);
  // The selector of the control element: "control" with the helper's class and style.
  virtual Ref<IStyleSelector> GetStyleSelector();
  // The borders of Style inside e's clip rectangle.
  virtual void PaintBorders(PaintEventArgs* e);
  // Red over the clip rectangle: a deriving control that paints nothing shows it.
  void OnPaint(PaintEventArgs* e) override;
  void Notification(platform::TComponent* component, platform::TOperation operation) override;

 private:
  void WmNcCalcSize(TMessage& message);
  void WmNcPaint(TMessage& message);
  // Unsubscribes from the sheet and drops its free notification.
  void ReleaseStyleSheet();
  void FillScrollBarCorner(QPainter& painter);

  bool HasBorders_ = false;
  Ref<ICSSStyleParser> StyleSheet_;
  // The form component that owns the sheet (the parser forgets it when the component goes).
  platform::TComponent* StyleSheetComponent_ = nullptr;
  Ref<ICSSStyleParser> InternalCssParser_;
  Ref<ICssHelper> Css_;
  LoadStyleEvent LoadStyle_;
  Ref<IStyle> Style_;
  bool StyleLoaded_ = false;
};

}  // namespace zelqo

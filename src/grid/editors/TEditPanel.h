// TEditPanel: the frameless child panel an in-place editor lays over a cell. It paints a
// picture of the cell (the background image) stretched over itself, lays out its content
// parts (drop-down and ellipsis buttons) from the sides inward and puts the edit control in
// what is left, less the style's margin, padding and border; the mouse over a part reaches
// that part (hover, press, release, leave). The edit control's keys and focus loss come out
// as the panel's KeyDown and Leave, with the panel as sender.
//
// TTextEditPanel ("__TextEditPanel__") holds a TNestedEditControl and the edited value: the
// value follows the typed text, and SetValue shows a value with its text, all selected.
//
//   auto* panel = new TTextEditPanel(ownerViewport);
//   panel->set_KeyDown(KeyEventHandler::Of<&TMyEditor::Key>(editor));
//   panel->SetValue(value, text, true);
//
// The panel's focus is its edit control's, so a click on a button part leaves the focus in
// the edit box.
//
// Lifetime: a child widget of the owner's client area, owned by its editor, which deletes
// it with deleteLater after Detach. GUI thread only.
#pragma once

#include <QWidget>

#include "forms/ControlEventArgs.h"
#include "framework/resources/CBitmap.h"
#include "framework/system/EventHandler.h"
#include "grid/TreeIntf.h"

namespace zelqo {

class TNestedEditControl;

class TEditPanel : public QWidget, public TObject {
 public:
  explicit TEditPanel(QWidget* parent = nullptr);
  ~TEditPanel() override;

  // The platform's mouse capture of the panel.
  bool get_Capture() const;
  void set_Capture(bool value);
  // The edit control is focused.
  bool get_ContainsFocus() const;
  const CRectangle& get_ControlRectangle() const noexcept { return ControlRectangle_; }
  QWidget* get_EditControl() const noexcept { return EditControl_; }
  const Ref<IStyle>& get_Style() const noexcept { return Style_; }
  virtual void set_Style(const Ref<IStyle>& value);
  const Ref<ICellContentList>& get_Controls() const noexcept { return Controls_; }
  // The panel keeps the bitmap it is given.
  const Ref<CBitmap>& get_BackgroundImage() const noexcept { return BackgroundImage_; }
  void set_BackgroundImage(const Ref<CBitmap>& value);
  void set_KeyDown(const KeyEventHandler& h) { DoKeyDown_ = h; }
  void set_Leave(const EventHandlerProc& h) { DoLeave_ = h; }
  // Drops both handlers: the editor behind them is going.
  void Detach();

  // Shows value with its display text; ResetModified clears the edit's modified flag,
  // otherwise the edit counts as modified.
  virtual void SetValue(const CObject& value, const CString& text, bool resetModified) = 0;
  virtual CObject get_Value() = 0;
  virtual bool get_Modified() { return false; }
  // Places the parts and the edit control, once until the size or the style changes.
  virtual void Layout();

 protected:
  virtual void DoKeyDown(TObject* sender, KeyEventArgs* e);
  virtual void DoLeave(TObject* sender, EventArgs* e);

  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;

  // Set by a subclass that makes the edit control; a child of the panel.
  QWidget* EditControl_ = nullptr;

 private:
  // The first part whose bounds contain (x, y); nil when none.
  Ref<ICellContent> PartAt(int32_t x, int32_t y);
  void EndTracking(CellMouseEventArgs& e);

  Ref<ICellContentList> Controls_;
  bool LayoutComplete_ = false;
  Ref<ICellContent> MouseTrackContentItem_;
  CRectangle MouseTrackRect_;
  Ref<CBitmap> BackgroundImage_;
  CRectangle ControlRectangle_;
  Ref<IStyle> Style_;
  KeyEventHandler DoKeyDown_;
  EventHandlerProc DoLeave_;
};

class TTextEditPanel : public TEditPanel {
 public:
  explicit TTextEditPanel(QWidget* parent = nullptr);

  TNestedEditControl* get_Edit() const noexcept;
  void set_Style(const Ref<IStyle>& value) override;
  void SetValue(const CObject& value, const CString& text, bool resetModified) override;
  CObject get_Value() override { return Value_; }
  // The edit box's modified flag.
  bool get_Modified() override;
  void Layout() override;

 private:
  void TextChanged(const QString& text);
  // The edit box shows the panel's painted background behind text in the style's colour.
  void ApplyEditColours();

  int32_t UpdateCount_ = 0;
  CObject Value_;
};

}  // namespace zelqo

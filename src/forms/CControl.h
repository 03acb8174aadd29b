// CControl: the base of every control the system draws itself. A QAbstractScrollArea (no
// frame, scroll bars off) whose viewport is the client area, and a platform component
// without a component owner (its Qt parent owns it), with an event API in the style of .NET
// forms: Qt's events become window messages (Messages.h) that go through the virtual
// WndProc, whose base handling raises the overridable On-handlers, which raise the events.
//
//   class TChart : public CControl {
//    protected:
//     void OnMouseDown(MouseEventArgs* e) override { ...; CControl::OnMouseDown(e); }
//   };
//   chart->set_Click(EventHandlerProc::Of<&TForm::ChartClick>(form));
//
// Exceptions never cross Qt's event loop: each Qt entry hands them to the process-wide
// handler (UnhandledException.h).
//
// Lifetime: owned by its Qt parent (or by whoever made it without one); it owns its drag
// manager's reference, its companion window object and its creation parameters.
// Thread rules: GUI thread only.
#pragma once

#include <QAbstractScrollArea>
#include <QMenu>
#include <QPointer>
#include <memory>

#include "forms/ControlEventArgs.h"
#include "forms/ControlTypes.h"
#include "forms/Messages.h"
#include "forms/dragdrop/DragDropTypes.h"
#include "forms/dragdrop/TDragManager.h"
#include "forms/services/ControlAlign.h"
#include "forms/services/Cursors.h"
#include "framework/resources/CImage.h"
#include "framework/drawing/CColor.h"
#include "platform/TComponent.h"

namespace zelqo {

class BufferedGraphicsContext;

class CControl : public QAbstractScrollArea, public platform::TComponent, public TObject {
 public:
  // The companion object that holds the control.
  class ControlNativeWindow : public NativeWindow {
   public:
    explicit ControlNativeWindow(CControl* owner) : control(owner) {}
    CControl* control;
  };

  // The answer of WM_NCCALCSIZE: the window rectangle in, the client rectangle out (both in
  // the control's own coordinates); the difference becomes the viewport margins.
  struct NcCalcSizeParams {
    QRect Window;
    QRect Client;
  };

  explicit CControl(QWidget* parent = nullptr);
  ~CControl() override;

  // State bits.
  static constexpr int32_t STATE_VISIBLE = 0x2;
  static constexpr int32_t STATE_ENABLED = 0x4;
  static constexpr int32_t STATE_TABSTOP = 0x8;
  static constexpr int32_t STATE_DISPOSED = 0x800;
  static constexpr int32_t STATE_CREATINGHANDLE = 0x40000;
  static constexpr int32_t STATE_TOPLEVEL = 0x80000;
  static constexpr int32_t STATE_EXCEPTIONWHILEPAINTING = 0x400000;
  static constexpr int32_t STATE_DOUBLECLICKFIRED = 0x4000000;
  static constexpr int32_t STATE_MOUSEPRESSED = 0x8000000;
  static constexpr int32_t STATE_VALIDATIONCANCELLED = 0x10000000;
  static constexpr int32_t STATE_MIRRORED = 0x40000000;
  static constexpr int32_t STATE2_MAINTAINSOWNCAPTUREMODE = 16;
  static constexpr int32_t STATE2_ISACTIVEX = 1024;

  // Messages. SendMessage runs WndProc at once; PostMessage goes through Qt's event queue.
  virtual void WndProc(TMessage& message);
  int64_t SendMessage(uint32_t msg, uint64_t wParam, int64_t lParam);
  void PostMessage(uint32_t msg, uint64_t wParam, int64_t lParam);

  // Handlers 1-4 and 31 of the slot order; the rest are protected below.
  virtual void AfterHandleCreated();
  virtual CreateParams* GetCreateParams();
  virtual bool IsInputChar(char16_t charCode);
  // Governs the dialog keys (Tab and Shift+Tab, arrows, Enter, Escape): when it accepts one,
  // the key reaches OnKeyDown instead of moving the focus or pressing a default button.
  virtual bool IsInputKey(int32_t keyCode);
  virtual void Focus();

  // Window.
  bool IsHandleCreated() const;
  void RecreateHandle();
  virtual void Invalidate();
  static void DoEvents();
  bool CanFocus() const { return true; }
  bool ContainsFocus() const;
  void SetBoundsCore(int32_t x, int32_t y, int32_t width, int32_t height, BoundsSpecified specified);
  // Asks the control for its frame (WM_NCCALCSIZE) and applies the answer.
  void UpdateNonClientArea();

  // Styles and state.
  void SetStyle(int32_t bits, bool value);
  bool GetStyle(int32_t bits) const { return (controlStyle & bits) == bits; }
  int32_t get_ControlStyle() const noexcept { return controlStyle; }
  int32_t get_State() const noexcept { return state; }
  int32_t get_State2() const noexcept { return state2; }

  // Properties.
  // The side of its parent the control keeps to (ControlAlign.h).
  TAlign get_Align() const noexcept { return Align_->Get(); }
  void set_Align(TAlign value) { Align_->Set(value); }
  // Whether the control may show hints; setting it stops taking the parent's.
  bool get_ShowHint() const noexcept { return ShowHint_; }
  void set_ShowHint(bool value) noexcept {
    ShowHint_ = value;
    ParentShowHint_ = false;
  }
  // True takes the parent control's ShowHint (when the parent is a control).
  bool get_ParentShowHint() const noexcept { return ParentShowHint_; }
  void set_ParentShowHint(bool value);
  // The form's hint text; controls that answer hints themselves (the charts) do not show it.
  CString get_Hint() const { return Hint_; }
  void set_Hint(const CString& value) { Hint_ = value; }
  // Shown at the mouse on a context-menu request in place of customContextMenuRequested;
  // not owned (the form owns its menus).
  QMenu* get_PopupMenu() const noexcept { return PopupMenu_; }
  void set_PopupMenu(QMenu* value) noexcept { PopupMenu_ = value; }
  // The place in the form's tab order, kept for the form; Qt's focus chain follows the order
  // the form creates its controls in.
  int32_t get_TabOrder() const noexcept { return TabOrder_; }
  void set_TabOrder(int32_t value) noexcept { TabOrder_ = value; }
  // Whether Tab stops at the control; raises TabStopChanged on a change.
  bool get_TabStop() const noexcept { return (state & STATE_TABSTOP) != 0; }
  void set_TabStop(bool value);
  // Shown unless hidden itself (a hidden parent does not change it).
  bool get_Visible() const { return !isHidden(); }
  void set_Visible(bool value) { setVisible(value); }
  bool get_AllowDrop() const noexcept { return AllowDrop_; }
  void set_AllowDrop(bool value);
  CColor get_BackColor() const noexcept { return BackColor_; }
  void set_BackColor(const CColor& value);
  // The control keeps the image it is given; the same image again changes nothing.
  const Ref<CImage>& get_BackgroundImage() const noexcept { return BackgroundImage_; }
  void set_BackgroundImage(const Ref<CImage>& value);
  // Center, stretch and zoom switch resize-redraw on, and double buffering for an image
  // with alpha.
  ImageLayout get_BackgroundImageLayout() const noexcept { return BackgroundImageLayout_; }
  void set_BackgroundImageLayout(ImageLayout value);
  BorderStyleFlag get_BorderStyle() const noexcept { return BorderStyle_; }
  void set_BorderStyle(BorderStyleFlag value);
  CRectangle get_Bounds() const;
  void set_Bounds(const CRectangle& value);
  CRectangle get_ClientRectangle() const;
  Ref<Cursor> get_Cursor() const { return Cursor_; }
  void set_Cursor(const Ref<Cursor>& value);
  bool get_DoubleBuffered() const { return GetStyle(ControlStyles_OptimizedDoubleBuffer); }
  void set_DoubleBuffered(bool value);
  CPoint get_Location() const;
  static CPoint get_MousePosition();
  bool get_IsActiveX() const noexcept { return (state2 & STATE2_ISACTIVEX) != 0; }
  bool get_IsMirrored();
  enum RightToLeft get_RightToLeft() const noexcept { return RightToLeft_; }
  void set_RightToLeft(enum RightToLeft value);
  CString get_Text() const { return Text_; }
  void set_Text(const CString& value) { Text_ = value; }
  const Ref<IDragManager>& get_DragManager() const noexcept { return DragManager_; }
  bool IsDisposed = false;

  // Events (one handler each).
  void set_Click(const EventHandlerProc& h) { Click_ = h; }
  void set_DoubleClick(const EventHandlerProc& h) { DoubleClick_ = h; }
  void set_DragDrop(const DragEventHandler& h) { dragDrop_ = h; }
  void set_DragEnter(const DragEventHandler& h) { dragEnter_ = h; }
  void set_DragLeave(const EventHandlerProc& h) { dragLeave_ = h; }
  void set_DragOver(const DragEventHandler& h) { dragOver_ = h; }
  void set_MouseClick(const MouseEventHandler& h) { MouseClick_ = h; }
  void set_MouseDoubleClick(const MouseEventHandler& h) { MouseDoubleClick_ = h; }
  void set_MouseDown(const MouseEventHandler& h) { MouseDown_ = h; }
  void set_MouseEnter(const EventHandlerProc& h) { MouseEnter_ = h; }
  void set_MouseMove(const MouseEventHandler& h) { MouseMove_ = h; }
  void set_MouseLeave(const EventHandlerProc& h) { MouseLeave_ = h; }
  void set_MouseHover(const EventHandlerProc& h) { MouseHover_ = h; }
  void set_MouseUp(const MouseEventHandler& h) { MouseUp_ = h; }
  void set_MouseWheel(const MouseEventHandler& h) { MouseWheel_ = h; }
  void set_Enter(const EventHandlerProc& h) { GotFocus_ = h; }
  void set_Leave(const EventHandlerProc& h) { LostFocus_ = h; }
  void set_KeyDown(const KeyEventHandler& h) { KeyDown_ = h; }
  void set_KeyUp(const KeyEventHandler& h) { KeyUp_ = h; }
  void set_KeyPress(const KeyPressEventHandler& h) { KeyPress_ = h; }
  void set_Resize(const EventHandlerProc& h) { Resize_ = h; }
  void set_TabStopChanged(const EventHandlerProc& h) { TabStopChanged_ = h; }
  void set_BackgroundImageChanged(const EventHandlerProc& h) { EventBackgroundImage_ = h; }
  void set_BackgroundImageLayoutChanged(const EventHandlerProc& h) { EventBackgroundImageLayout_ = h; }

  // The process-wide buffered-graphics context that double-buffered paints draw through.
  static BufferedGraphicsContext* BufferContext();

  // Drag and drop: runs the drag through the drag executor (DragExecutor.h) with this
  // control's manager as drop source; the effect performed, none when cancelled.
  DragDropEffectFlag DoDragDrop(const Ref<IDataObject>& data, DragDropEffectFlags allowedEffects);

  // The modifier keys held (Keys_Shift, Keys_Control, Keys_Alt).
  static int32_t ModifierKeys();
  // The mouse buttons held.
  static enum MouseButtons MouseButtons();
  CPoint PointToClient(const CPoint& p) const;
  CPoint PointToScreen(const CPoint& p) const;
  CRectangle RectangleToScreen(const CRectangle& r) const;

  // Component streaming: the platform's definitions (Align by its name), then the
  // framework's stored forms of the published properties (Caption_ for a CString property
  // Caption, ...). Event handlers are not stored: the program wires them in code.
  void DefineProperties(platform::TFiler& filer) override;

 protected:
  virtual void OnBackgroundImageChanged(EventArgs* e);
  virtual void OnBackgroundImageLayoutChanged(EventArgs* e);
  virtual void OnClick(EventArgs* e);
  virtual void OnDoubleClick(EventArgs* e);
  virtual void OnGiveFeedback(GiveFeedbackEventArgs* e);
  virtual void OnQueryContinueDrag(QueryContinueDragEventArgs* e);
  virtual void OnGotFocus(EventArgs* e);
  virtual void OnLostFocus(EventArgs* e);
  virtual void OnKeyDown(KeyEventArgs* e);
  virtual void OnKeyUp(KeyEventArgs* e);
  virtual void OnKeyPress(KeyPressEventArgs* e);
  virtual void OnMouseClick(MouseEventArgs* e);
  virtual void OnMouseDoubleClick(MouseEventArgs* e);
  virtual void OnMouseDown(MouseEventArgs* e);
  virtual void OnMouseEnter(EventArgs* e);
  virtual void OnMouseMove(MouseEventArgs* e);
  virtual void OnMouseLeave(EventArgs* e);
  virtual void OnMouseHover(EventArgs* e);
  virtual void OnMouseUp(MouseEventArgs* e);
  virtual void OnMouseWheel(HandledMouseEventArgs* e);
  virtual void OnPaint(PaintEventArgs* e);
  virtual void OnPaintBackground(PaintEventArgs* e);
  virtual void OnParentBackgroundImageChanged(EventArgs* e);
  virtual void OnResize(EventArgs* e);
  virtual void OnTabStopChanged(EventArgs* e);
  // WM_PAINT: wParam a painter on the client area; lParam the paint event's rectangle (a
  // QRect*), which makes it the paint event's painter (the platform's begin-paint), or 0
  // for a painter handed in with the message, which paints the whole client area.
  virtual void WmPaint(TMessage& message);
  // The paint layers: background (OnPaintBackground) and foreground (OnPaint).
  static constexpr int16_t PaintLayerBackground = 1;
  static constexpr int16_t PaintLayerForeground = 2;
  // Paints one layer; a failure marks the control (from then on the background layer shows
  // the error cross and the foreground nothing), invalidates it and is raised again.
  void PaintWithErrorHandling(PaintEventArgs* e, int16_t layer, bool disposeEventArgs);
  // The error cross: a red frame, white inside, red diagonals.
  void PaintException(PaintEventArgs* e);
  void PaintBackground(PaintEventArgs* e, const CRectangle& rectangle);
  void PaintBackground(PaintEventArgs* e, const CRectangle& rectangle, const CColor& backColor,
                       const CPoint& scrollOffset);
  static void PaintBackColor(PaintEventArgs* e, const CRectangle& rectangle, const CColor& backColor);
  // Surfaces are 32-bit: no palette is selected and the previous one is none (0).
  static intptr_t SetUpPalette(QPainter* dc, bool force, bool realizePalette);
  virtual void OnDragEnter(DragEventArgs* e);
  virtual void OnDragLeave(EventArgs* e);
  virtual void OnDragOver(DragEventArgs* e);
  virtual void OnDragDrop(DragEventArgs* e);

  // The window procedure's default: what the platform does with a message (see the file).
  virtual void DefWndProc(TMessage& message);
  // The platform creates the window (here: the widget exists), then the parameters are
  // applied, AfterHandleCreated runs and the drop target is registered.
  virtual void CreateWindowHandle();

  // Qt entries.
  bool event(QEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void customEvent(QEvent* e) override;

  int32_t controlStyle = 0;
  int32_t state = 0;
  int32_t state2 = 0;

 private:
  friend class TDragManager;

  void WmMouseDown(TMessage& m, enum MouseButtons button, int32_t clicks);
  void WmMouseUp(TMessage& m, enum MouseButtons button, int32_t clicks);
  void WmMouseMove(TMessage& m);
  void WmMouseWheel(TMessage& m);
  void WmKeyDown(TMessage& m);
  void WmKeyUp(TMessage& m);
  void WmChar(TMessage& m);
  void WmContextMenu(TMessage& m);
  void TranslateMouse(QMouseEvent* e, uint32_t messageBase, bool doubleClick);
  // Runs the handle creation once the widget exists.
  void CheckHandleCreated();
  void ApplyCreateParams();
  void RegisterDropTarget(bool on);
  // Runs a message for a Qt event; answers whether the default handling was asked for.
  bool Dispatch(TMessage& message);

  CColor BackColor_;
  Ref<CImage> BackgroundImage_;
  ImageLayout BackgroundImageLayout_ = ImageLayout::None;
  std::unique_ptr<CreateParams> createParams_;
  Ref<IDragManager> DragManager_;
  bool AllowDrop_ = false;
  ControlAlign* Align_;
  bool ShowHint_ = false;
  bool ParentShowHint_ = true;
  CString Hint_;
  QPointer<QMenu> PopupMenu_;
  int32_t TabOrder_ = -1;
  bool DropTargetRegistered_ = false;
  BorderStyleFlag BorderStyle_ = BorderStyleFlag::BorderStyle_None;
  Ref<Cursor> Cursor_;
  enum RightToLeft RightToLeft_ = RightToLeft::No;
  std::unique_ptr<ControlNativeWindow> window;
  CString Text_;
  bool HandleCreated_ = false;
  // Set when a message's default handling ran, so the Qt event passes on.
  bool DefaultCalled_ = false;
  // The WM_KEYDOWN's handler asked that no WM_CHAR follow.
  bool SuppressKeyPress_ = false;
  // A press turned into a double click: Qt's double-click event for it is swallowed.
  bool SwallowDoubleClick_ = false;
  uint64_t LastPressTime_ = 0;
  QPoint LastPressPos_;
  Qt::MouseButton LastPressButton_ = Qt::NoButton;

  EventHandlerProc EventBackgroundImage_, EventBackgroundImageLayout_, Click_, DoubleClick_;
  DragEventHandler dragDrop_, dragEnter_;
  EventHandlerProc dragLeave_;
  DragEventHandler dragOver_;
  MouseEventHandler MouseClick_, MouseDoubleClick_;
  EventHandlerProc GotFocus_, LostFocus_;
  KeyEventHandler KeyDown_, KeyUp_;
  KeyPressEventHandler KeyPress_;
  MouseEventHandler MouseDown_;
  EventHandlerProc MouseEnter_, MouseHover_;
  MouseEventHandler MouseMove_;
  EventHandlerProc MouseLeave_;
  MouseEventHandler MouseUp_, MouseWheel_;
  EventHandlerProc Resize_, TabStopChanged_;
};

}  // namespace zelqo

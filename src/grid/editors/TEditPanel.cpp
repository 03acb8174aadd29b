#include "grid/editors/TEditPanel.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "drawing/CGraphics.h"
#include "drawing/internal/QtText.h"
#include "forms/KeyCodes.h"
#include "forms/UnhandledException.h"
#include "css/StyleValues.h"
#include "grid/TreeEventArgs.h"
#include "grid/cell/TCellContentList.h"
#include "grid/editors/TNestedEditControl.h"

namespace zelqo {

namespace {

MouseButtons ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButtons::Left;
    case Qt::RightButton:
      return MouseButtons::Right;
    case Qt::MiddleButton:
      return MouseButtons::Middle;
    default:
      return MouseButtons::None;
  }
}

MouseButtons ButtonsOf(Qt::MouseButtons buttons) {
  MouseButtons result = MouseButtons::None;
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
    if (buttons & b) result = result | ButtonOf(b);
  return result;
}

}  // namespace

// --- TEditPanel ---

TEditPanel::TEditPanel(QWidget* parent) : QWidget(parent), Controls_(MakeRef<TCellContentList>()) {
  setVisible(false);
  // A click on the panel (a button part) leaves the focus in the edit box: the panel passes
  // the focus to it, so the click does not go on to the owner behind.
  setFocusPolicy(Qt::ClickFocus);
  setMouseTracking(true);
}

TEditPanel::~TEditPanel() {
  if (get_Capture()) releaseMouse();
}

bool TEditPanel::get_Capture() const { return QWidget::mouseGrabber() == this; }

void TEditPanel::set_Capture(bool value) {
  if (value == get_Capture()) return;
  if (value)
    grabMouse();
  else
    releaseMouse();
}

bool TEditPanel::get_ContainsFocus() const { return EditControl_ && EditControl_->hasFocus(); }

void TEditPanel::set_Style(const Ref<IStyle>& value) {
  Style_ = value;
  LayoutComplete_ = false;
  update();
}

void TEditPanel::set_BackgroundImage(const Ref<CBitmap>& value) {
  BackgroundImage_ = value;
  update();
}

void TEditPanel::Detach() {
  DoKeyDown_ = {};
  DoLeave_ = {};
}

void TEditPanel::DoKeyDown(TObject*, KeyEventArgs* e) {
  if (DoKeyDown_) DoKeyDown_(this, e);
}

void TEditPanel::DoLeave(TObject*, EventArgs* e) {
  if (DoLeave_) DoLeave_(this, e);
}

void TEditPanel::Layout() {
  if (LayoutComplete_) return;
  ControlRectangle_ = CRectangle::Create(0, 0, width(), height());
  for (int32_t i = 0; i < Controls_->Count(); ++i) {
    const Ref<ICellContent> part = Controls_->get_Item_content(i);
    const CRectangle bounds = part->Layout(ControlRectangle_);
    const Ref<IStyle> style = part->get_Style();
    if (style && style->get_HorizontalAlign() == Alignment_Left)
      ControlRectangle_ = CRectangle::FromLTRB(bounds.Right(), ControlRectangle_.Y(), ControlRectangle_.Right(),
                                               ControlRectangle_.Bottom());
    else
      ControlRectangle_ = CRectangle::Create(ControlRectangle_.X(), ControlRectangle_.Y(),
                                             bounds.X() - ControlRectangle_.X(), ControlRectangle_.Height());
  }
  LayoutComplete_ = true;
  if (Style_) ControlRectangle_ = Style_->AdjustRectangle(ControlRectangle_, false);
  if (EditControl_)
    EditControl_->setGeometry(ControlRectangle_.X(), ControlRectangle_.Y(), ControlRectangle_.Width(),
                              ControlRectangle_.Height());
}

void TEditPanel::paintEvent(QPaintEvent*) {
  if (!BackgroundImage_) return;
  GuardQtEntry([this] {
    Layout();
    QPainter painter(this);
    auto graphics = CGraphics::FromHdc(&painter);
    const CRectangle whole = CRectangle::Create(0, 0, width(), height());
    graphics->DrawImage(*BackgroundImage_, whole);
    for (int32_t i = 0; i < Controls_->Count(); ++i) Controls_->get_Item_content(i)->Paint(*graphics, whole);
  });
}

void TEditPanel::resizeEvent(QResizeEvent* e) {
  LayoutComplete_ = false;
  QWidget::resizeEvent(e);
}

void TEditPanel::keyPressEvent(QKeyEvent* e) {
  KeyEventArgs args(VirtualKeyFromQt(e->key(), e->modifiers()), static_cast<int32_t>(KeyDataFromQt(e, false)));
  GuardQtEntry([&] { DoKeyDown(this, &args); });
  // While the panel holds the mouse, its keys belong to the edit box.
  if (!args.Handled() && get_Capture() && EditControl_)
    QCoreApplication::postEvent(EditControl_, new QKeyEvent(QEvent::KeyPress, e->key(), e->modifiers(), e->text()));
  e->accept();
}

Ref<ICellContent> TEditPanel::PartAt(int32_t x, int32_t y) {
  for (int32_t i = 0; i < Controls_->Count(); ++i) {
    Ref<ICellContent> part = Controls_->get_Item_content(i);
    if (part->get_Bounds().Contains(x, y)) return part;
  }
  return nullptr;
}

void TEditPanel::EndTracking(CellMouseEventArgs& e) {
  const Ref<ICellContent> part = std::move(MouseTrackContentItem_);
  MouseTrackRect_ = CRectangle::Empty();
  part->OnMouseLeave(&e);
  if (e.get_InvalidateCell()) update();
}

void TEditPanel::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  GuardQtEntry([&] {
    CellMouseEventArgs args(ButtonsOf(e->buttons()), 0, p.x(), p.y());
    if (!MouseTrackContentItem_) {
      const Ref<ICellContent> part = PartAt(p.x(), p.y());
      if (!part) return;
      part->OnMouseMove(&args);
      if (args.get_ActiveContent()) {
        MouseTrackContentItem_ = part;
        MouseTrackRect_ = args.get_ActiveRectangle();
        if (args.get_InvalidateCell()) update();
      }
    } else if (!MouseTrackRect_.Contains(p.x(), p.y())) {
      EndTracking(args);
    }
  });
}

void TEditPanel::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  e->accept();
  GuardQtEntry([&] {
    const Ref<ICellContent> part = PartAt(p.x(), p.y());
    if (!part) return;
    CellMouseEventArgs args(ButtonOf(e->button()), 1, p.x(), p.y());
    part->OnMouseDown(&args);
    if (!args.get_ActiveContent()) return;
    MouseTrackContentItem_ = part;
    MouseTrackRect_ = args.get_ActiveRectangle();
    set_Capture(true);
    if (args.get_InvalidateCell()) update();
  });
}

void TEditPanel::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  e->accept();
  // The capture lasts while the button is down.
  set_Capture(false);
  GuardQtEntry([&] {
    if (!MouseTrackContentItem_) return;
    CellMouseEventArgs args(ButtonOf(e->button()), 1, p.x(), p.y());
    const Ref<ICellContent> part = MouseTrackContentItem_;
    part->OnMouseUp(&args);
    if (args.get_InvalidateCell()) update();
  });
}

void TEditPanel::leaveEvent(QEvent* e) {
  GuardQtEntry([this] {
    if (!MouseTrackContentItem_) return;
    CellMouseEventArgs args(MouseButtons::None, 0, -1, -1);
    EndTracking(args);
  });
  QWidget::leaveEvent(e);
}

// --- TTextEditPanel ---

TTextEditPanel::TTextEditPanel(QWidget* parent) : TEditPanel(parent) {
  setObjectName(QStringLiteral("__TextEditPanel__"));
  auto* edit = new TNestedEditControl(this);
  edit->setText(QString());
  edit->set_KeyDown(KeyEventHandler::Of<&TTextEditPanel::DoKeyDown>(this));
  edit->set_Leave(EventHandlerProc::Of<&TTextEditPanel::DoLeave>(this));
  QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { TextChanged(text); });
  EditControl_ = edit;
  setFocusProxy(edit);
}

TNestedEditControl* TTextEditPanel::get_Edit() const noexcept { return static_cast<TNestedEditControl*>(EditControl_); }

void TTextEditPanel::TextChanged(const QString& text) {
  if (UpdateCount_ > 0) return;
  Value_ = CObject::FromCString(internal::FromQString(text));
}

void TTextEditPanel::SetValue(const CObject& value, const CString& text, bool resetModified) {
  if (value == Value_) return;
  ++UpdateCount_;
  Value_ = value;
  TNestedEditControl* edit = get_Edit();
  edit->setText(CString::IsNullOrEmpty(text) ? QString() : internal::ToQString(text));
  edit->setModified(!resetModified);
  edit->selectAll();
  --UpdateCount_;
}

bool TTextEditPanel::get_Modified() { return get_Edit()->isModified(); }

void TTextEditPanel::set_Style(const Ref<IStyle>& value) {
  TEditPanel::set_Style(value);
  ApplyEditColours();
}

void TTextEditPanel::ApplyEditColours() {
  if (!get_BackgroundImage() || !get_Style()) return;
  QPalette palette = EditControl_->palette();
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::Text, QColor::fromRgba(static_cast<QRgb>(get_Style()->get_CColor().ToArgb())));
  EditControl_->setPalette(palette);
  EditControl_->setAutoFillBackground(false);
}

void TTextEditPanel::Layout() {
  if (EditControl_ && get_Style())
    if (const Ref<Font> font = get_Style()->get_Font()) EditControl_->setFont(font->ToHFont());
  TEditPanel::Layout();
}

}  // namespace zelqo

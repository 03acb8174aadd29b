/*
 * Resolves a control's own CSS style, caches it and turns its borders into frame margins and
 * paint. A new sheet, a change inside the sheet and a change of the helper all end in
 * OnCssPropertyChanged, which drops the cache and has the frame measured again. Measuring
 * (WM_NCCALCSIZE) resolves the style, shrinks the client rectangle by the showing sides and
 * records in HasBorders_ whether there were any; WM_NCPAINT relies on that flag, so a measure has
 * to come before borders are painted. An assigned sheet is tied by a subscription and, when a
 * component owns it, a free notification.
 */
#include "grid/TCssControl.h"

#include <QPainter>
#include <QScrollBar>

#include "css/Renderer.h"
#include "css/TCSSStyleParser.h"
#include "css/TStyleSelector.h"
#include "css/TStyleSelectorList.h"
#include "css/TStylesheet.h"
#include "drawing/Brush.h"
#include "framework/componentmodel/TRemoteQueryControllerSupport.h"
#include "platform/StoredProperties.h"

namespace zelqo {

namespace {

// Null when the source does not report property changes. The code for sheets tests for that; the
// helper is expected to report them.
Ref<PropertyChangedEventHandler> PropertyChangedOf(const Ref<IBaseInterface>& source) {
  Ref<INotifyPropertyChanged> notifier = Query<INotifyPropertyChanged>(source);
  return notifier ? notifier->get_PropertyChanged() : nullptr;
}

}  // namespace

platform::TComponent* TCssControl::ComponentOf(const Ref<IInterface>& value) {
  // Either step can end in null: the object offers no component reference, or what it refers to is
  // not a TComponent.
  Ref<IInterfaceComponentReference> reference = Query<IInterfaceComponentReference>(value);
  return reference ? dynamic_cast<platform::TComponent*>(reference->GetComponent()) : nullptr;
}

TCssControl::TCssControl(QWidget* parent) : CExtendedControl(parent) {
  set_BorderStyle(BorderStyleFlag::BorderStyle_None);
  Css_ = MakeRef<TCssHelper>();
  PropertyChangedOf(Css_)->Add(PropertyChangedEventHandlerProc::Of<&TCssControl::OnCssPropertyChanged>(this));
}

TCssControl::~TCssControl() {
  // The sheet outlives the control: it must not call back into it.
  ReleaseStyleSheet();
  PropertyChangedOf(Css_)->Remove(PropertyChangedEventHandlerProc::Of<&TCssControl::OnCssPropertyChanged>(this));
}

Ref<ICssHelper> TCssControl::get_Css() { return Css_; }

void TCssControl::ReleaseStyleSheet() {
  if (!StyleSheet_) return;
  if (Ref<PropertyChangedEventHandler> changed = PropertyChangedOf(StyleSheet_))
    changed->Remove(PropertyChangedEventHandlerProc::Of<&TCssControl::OnCssPropertyChanged>(this));
  if (StyleSheetComponent_) StyleSheetComponent_->RemoveFreeNotification(this);
  StyleSheetComponent_ = nullptr;
  StyleSheet_ = nullptr;
}

void TCssControl::set_StyleSheet(const Ref<ICSSStyleParser>& value) {
  // The parser made for the time without a sheet is dropped on each assignment; GetStyleSheet
  // builds a new one if it is needed again.
  InternalCssParser_ = nullptr;
  // The old ties go first, while StyleSheet_ and StyleSheetComponent_ still name the old sheet.
  ReleaseStyleSheet();
  if (value) {
    StyleSheet_ = value;
    StyleSheetComponent_ = ComponentOf(StyleSheet_);
    if (StyleSheetComponent_) StyleSheetComponent_->FreeNotification(this);
    if (Ref<PropertyChangedEventHandler> changed = PropertyChangedOf(StyleSheet_))
      changed->Add(PropertyChangedEventHandlerProc::Of<&TCssControl::OnCssPropertyChanged>(this));
  }
  PropertyChangedEventArgs e(CString(u"CssParser"));
  // Called directly, since the swap itself raises no event of the sheet. It runs for null too, so
  // removing a sheet also takes its borders away.
  OnCssPropertyChanged(this, &e);
}

void TCssControl::Notification(platform::TComponent* component, platform::TOperation operation) {
  CExtendedControl::Notification(component, operation);
  if (operation == platform::TOperation::opRemove && StyleSheet_ && component == StyleSheetComponent_) {
    // The component is going: nothing of it may be called any more.
    StyleSheetComponent_ = nullptr;
    // With the component pointer already null, ReleaseStyleSheet skips RemoveFreeNotification but
    // still unsubscribes from the parser, which the reference in StyleSheet_ keeps alive.
    set_StyleSheet(nullptr);
  }
}

void TCssControl::DefineProperties(platform::TFiler& filer) {
  CExtendedControl::DefineProperties(filer);
  platform::DefineStoredReference<TStylesheet>(filer, u"StyleSheet", StyleSheetComponent_, [this](TStylesheet* sheet) {
    set_StyleSheet(sheet ? sheet->get_CssParser() : nullptr);
  });
}

Ref<ICSSStyleParser> TCssControl::GetStyleSheet() {
  if (StyleSheet_) return StyleSheet_;
  if (!InternalCssParser_) {
    Ref<TCSSStyleParser> parser = MakeRef<TCSSStyleParser>();
    // Points to pixels on a screen of 96 dots per inch.
    parser->SetMulPixelsToPoints(4.0f / 3.0f);
    parser->Initialize(CString(u""));
    InternalCssParser_ = parser;
  }
  return InternalCssParser_;
}

Ref<IStyle> TCssControl::DoLoadStyle(const Ref<IStyleSelectorList>& selectors, const CObject& source) {
  if (LoadStyle_) {
    LoadStyleEventArgs e(selectors, source);
    LoadStyle_(this, &e);
    if (e.get_Style()) return e.get_Style();
  }
  return GetStyleSheet()->GetStyle(selectors);
}

Ref<IStyleSelector> TCssControl::GetStyleSelector() {
  return MakeRef<TStyleSelector>(CString(u"control"), Css_->get_CssClass(), CString(), Css_->get_CssStyle(),
                                 CObject());
}

Ref<IStyle> TCssControl::get_Style() {
  if (!StyleLoaded_) {
    // Set before resolving: a get_Style call made from inside the LoadStyle handler then returns
    // Style_ as it stands instead of recursing. A null answer counts as loaded too and is not
    // asked for again until the next reset.
    StyleLoaded_ = true;
    Ref<TStyleSelectorList> chain = MakeRef<TStyleSelectorList>();
    chain->Add(CObject::FromInterface(GetStyleSelector()));
    Style_ = DoLoadStyle(chain, CObject::FromInterface(Ref<IBaseInterface>::Retain(this)));
  }
  return Style_;
}

void TCssControl::OnCssPropertyChanged(TObject*, PropertyChangedEventArgs*) {
  Style_ = nullptr;
  StyleLoaded_ = false;
  // The platform moves the window by a pixel and back to have its frame measured and
  // painted again; here the margins are recomputed and everything repainted, at the same size.
  if (IsHandleCreated()) {
    // The cache has to be empty by now, because the measure reads get_Style and an old style would
    // keep the old margins.
    UpdateNonClientArea();
    update();
    Invalidate();
  }
}

void TCssControl::Assign(IBaseInterface* source) {
  auto* other = source ? dynamic_cast<TCssControl*>(source->GetObject()) : nullptr;
  if (!other) return;
  // Through the setter, so that the copy listens to the sheet and hears of its removal.
  set_StyleSheet(other->StyleSheet_);
  Css_->set_CssClass(other->Css_->get_CssClass());
  Css_->set_CssStyle(other->Css_->get_CssStyle());
}

// --- IBaseInterface ---

Ref<IInterface> TCssControl::QueryInterface(const GUID& iid) {
  if (iid == IBaseInterface::IID || iid == IInterface::IID) return Ref<IInterface>::Retain(static_cast<IBaseInterface*>(this));
  return nullptr;
}

Type TCssControl::GetType() { return Type::FromObject(this); }

// Even the control itself compares unequal.
bool TCssControl::Equals(const CObject&) { return false; }

CString TCssControl::ToString() {
  return CString::Concat(CString(Name()), CString(u" ("), ClassName(), CString(u")"));
}

// --- frame ---

void TCssControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_NCCALCSIZE:
      WmNcCalcSize(m);
      break;
    case WM_NCPAINT:
      WmNcPaint(m);
      break;
    default:
      CExtendedControl::WndProc(m);
      break;
  }
}

void TCssControl::WmNcCalcSize(TMessage& m) {
  // The base settles the client rectangle first; the borders are then taken off its result.
  CExtendedControl::WndProc(m);
  // Cleared on each measure, so that the early returns below leave no flag from an earlier style.
  HasBorders_ = false;
  Ref<IStyle> style = get_Style();
  if (!style) return;
  Ref<IBorderStyle> border = style->get_Border();
  if (!border) return;
  auto& client = reinterpret_cast<NcCalcSizeParams*>(m.LParam)->Client;
  // Gives the width a side takes and sets the flag on the way. Four showing sides of 3 pixels turn
  // a 200 x 100 client rectangle into 194 x 94; a side that is not showing takes 0.
  auto width = [this](const Ref<IBorderLineStyle>& side) {
    if (!side || !side->Showing()) return 0;
    HasBorders_ = true;
    return side->get_Width();
  };
  client.setTop(client.top() + width(border->get_Top()));
  client.setLeft(client.left() + width(border->get_Left()));
  client.setRight(client.right() - width(border->get_Right()));
  client.setBottom(client.bottom() - width(border->get_Bottom()));
}

void TCssControl::WmNcPaint(TMessage& m) {
  CExtendedControl::WndProc(m);
  auto* painter = reinterpret_cast<QPainter*>(m.WParam);
  if (!painter) return;
  // The corner is filled whether or not there are borders, and before they are drawn.
  FillScrollBarCorner(*painter);
  if (!HasBorders_ || !get_Style()) return;
  // The whole control, not the client area, because the borders lie in the frame around it.
  PaintEventArgs e(painter, CRectangle::Create(0, 0, width(), height()));
  PaintBorders(&e);
}

void TCssControl::FillScrollBarCorner(QPainter& painter) {
  QScrollBar* vertical = verticalScrollBar();
  QScrollBar* horizontal = horizontalScrollBar();
  if (!vertical->isVisible() || !horizontal->isVisible()) return;
  Ref<IStyle> style = get_Style();
  Ref<IBackground> background = style ? style->get_Background() : nullptr;
  if (!background) return;
  // Qt puts each bar into a container widget, so the container's geometry, not the bar's, is in
  // the control's coordinates. With bars 16 pixels thick at the right and bottom edges of a 200 x
  // 100 control, the corner starts at (184, 84) and measures 16 x 16.
  const QRect corner(vertical->parentWidget()->geometry().left(), horizontal->parentWidget()->geometry().top(),
                     vertical->parentWidget()->width(), horizontal->parentWidget()->height());
  painter.fillRect(corner, QColor::fromRgba(static_cast<QRgb>(background->get_CColor().ToArgb())));
}

void TCssControl::PaintBorders(PaintEventArgs* e) {
  Renderer::RenderBorders(*e->Graphics(), get_Style().get(), e->ClipRectangle(), Borders::All);
}

void TCssControl::OnPaint(PaintEventArgs* e) {
  SolidBrush red(CColor::Red());
  e->Graphics()->FillRectangle(red, e->ClipRectangle());
}

}  // namespace zelqo

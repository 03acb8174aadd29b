// The program-drawn pictures of the drop-down and ellipsis parts, in the application's
// widget style.
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include "drawing/Brush.h"
#include "drawing/CGraphics.h"
#include "drawing/SystemFonts.h"
#include "grid/cell/TCellImage.h"

namespace zelqo {

namespace {

enum class ButtonLook { Normal, Pressed, Hot };

QStyle::State StateOf(ButtonLook look) {
  // Without this flag the style would draw the button as disabled.
  QStyle::State state = QStyle::State_Enabled;
  // Styles read a pressed combo-box button from State_On, a pressed push button from State_Sunken.
  if (look == ButtonLook::Pressed) state |= QStyle::State_Sunken | QStyle::State_On;
  if (look == ButtonLook::Hot) state |= QStyle::State_MouseOver;
  return state;
}

// Asked anew on each call, so a changed application style counts from the next layout on.
int ScrollBarWidth() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

Ref<CBitmap> ComboArrowPicture(int width, int height, ButtonLook look) {
  Ref<CBitmap> bitmap = MakeRef<CBitmap>(width, height, CPixelFormat::Format32bppARGB);
  std::unique_ptr<CGraphics> graphics = CGraphics::FromImage(*bitmap);
  QStyleOptionComboBox option;
  // Starts at 0, 0 because the button is drawn in the bitmap's own coordinates, not the cell's.
  option.rect = QRect(0, 0, width, height);
  option.state = StateOf(look);
  // The arrow button with its own frame: the picture is just the button.
  option.subControls = QStyle::SC_ComboBoxArrow | QStyle::SC_ComboBoxFrame;
  // In a complex control the pressed and hover flags apply to the active sub-control, so the arrow
  // must be named here for those looks to show on it.
  option.activeSubControls = look == ButtonLook::Normal ? QStyle::SC_None : QStyle::SC_ComboBoxArrow;
  QApplication::style()->drawComplexControl(QStyle::CC_ComboBox, &option, graphics->GetHdc());
  return bitmap;
}

}  // namespace

// Takes only the height from rect; the width is the scroll bar's, however wide the cell is.
void TDropDownImage::MakeImages(const CRectangle& rect) {
  const int width = ScrollBarWidth();
  DefaultImage_ = ComboArrowPicture(width, rect.Height(), ButtonLook::Normal);
  ActiveImage_ = ComboArrowPicture(width, rect.Height(), ButtonLook::Pressed);
  HoverImage_ = ComboArrowPicture(width, rect.Height(), ButtonLook::Hot);
}

void TEllipsisImage::MakeImages(const CRectangle& rect) {
  // The height is kept at 1 or more: a rect of height 0 gives a bitmap 1 pixel high, one of height
  // 20 gives 20. Paint below does not read this bitmap.
  DefaultImage_ = MakeRef<CBitmap>(ScrollBarWidth(), std::max(rect.Height(), 1), CPixelFormat::Format32bppARGB);
  ActiveImage_ = nullptr;
  HoverImage_ = nullptr;
}

void TEllipsisImage::Paint(CGraphics& graphics, const CRectangle&) {
  // Empty bounds mean there is no place to draw the button.
  if (Bounds_.IsEmpty()) return;
  // Any state other than Hover and Active falls through to the normal look.
  const ButtonLook look = State_ == ContentStateFlag::ContentState_Hover    ? ButtonLook::Hot
                          : State_ == ContentStateFlag::ContentState_Active ? ButtonLook::Pressed
                                                                            : ButtonLook::Normal;
  QStyleOptionButton option;
  option.rect = QRect(Bounds_.X(), Bounds_.Y(), Bounds_.Width(), Bounds_.Height());
  option.state = StateOf(look);
  // The button goes first, so that the dots land on top of it.
  QApplication::style()->drawControl(QStyle::CE_PushButton, &option, graphics.GetHdc());

  const CString text(u"...");
  const Ref<Font> font = SystemFonts::DefaultFont();
  const CSize size = CSize::Truncate(graphics.MeasureString(text, font));
  // The dots are black when the part has no style.
  SolidBrush brush(Style_ ? Style_->get_CColor() : CColor::Black());
  // Centred across and resting on the bottom edge. Bounds at x 10, width 17, bottom 20 and a text
  // of 9 x 13 give x = 10 + 8 - 4 = 14 and y = 20 - 13 = 7.
  graphics.DrawString(text, font, brush, static_cast<float>(Bounds_.X() + Bounds_.Width() / 2 - size.Width() / 2),
                      static_cast<float>(Bounds_.Bottom() - size.Height()));
}

}  // namespace zelqo

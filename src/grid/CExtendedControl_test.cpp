#include "grid/CExtendedControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "forms/KeyCodes.h"
#include "framework/reflection/ClassRegistration.h"
#include "framework/system/Exception.h"
#include "grid/testing/PaintCountingControl.h"

namespace zelqo {
namespace {

using testing::PaintCountingControl;
using testing::ScrollRecord;

// A shown 200 x 100 control without border or scroll bars, painted once.
class BufferedPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Control_ = std::make_unique<PaintCountingControl>();
    Control_->set_BorderStyle(BorderStyleFlag::BorderStyle_None);
    Control_->get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_None);
    Control_->resize(200, 100);
    Control_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Control_.get()));
    QApplication::processEvents();
    ASSERT_GE(Control_->Paints, 1);
    Control_->Paints = 0;
    Control_->PaintRectangles.clear();
    Control_->Updates.clear();
  }
  QColor Shown(int x, int y) { return Control_->viewport()->grab().toImage().pixelColor(x, y); }
  QColor SurfacePixel(int x, int y) {
    return QColor::fromRgba(static_cast<QRgb>(Control_->get_BufferedSurface()->GdiPlusBitmap()->GetPixel(x, y).ToArgb()));
  }

  std::unique_ptr<PaintCountingControl> Control_;
};

TEST_F(BufferedPaintTest, AnInvalidatedRectangleRepaintsTheWholeSurfaceAndCopiesOnlyThatRectangle) {
  Control_->Invalidate(CRectangle::Create(10, 10, 20, 20));
  QApplication::processEvents();

  ASSERT_EQ(Control_->Paints, 1);
  EXPECT_EQ(Control_->PaintRectangles[0], CRectangle::Create(0, 0, 200, 100));
  ASSERT_EQ(Control_->Updates.size(), 1u);
  EXPECT_EQ(Control_->Updates[0], QRect(10, 10, 20, 20));
  EXPECT_EQ(SurfacePixel(150, 80), PaintCountingControl::ColourOf(1));
}

TEST_F(BufferedPaintTest, APaintWithoutInvalidationOnlyCopiesFromTheSurface) {
  Control_->viewport()->repaint();

  EXPECT_EQ(Control_->Paints, 0);
  ASSERT_EQ(Control_->Updates.size(), 1u);
  EXPECT_EQ(Control_->Updates[0], QRect(0, 0, 200, 100));
}

TEST_F(BufferedPaintTest, InvalidateWithoutRectangleRepaintsOnceAndShowsTheNewPicture) {
  Control_->Invalidate();
  Control_->Invalidate();
  const QColor shown = Shown(100, 50);

  EXPECT_EQ(Control_->Paints, 1);
  EXPECT_EQ(shown, PaintCountingControl::ColourOf(1));
}

// Held, an invalidated control shows its last picture without painting anew, however often it
// is asked; released, it paints once and shows the new picture.
TEST_F(BufferedPaintTest, HeldPaintsShowTheLastPictureUntilReleased) {
  Control_->Invalidate();
  QApplication::processEvents();
  ASSERT_EQ(Control_->Paints, 1);
  Control_->set_PaintsHeld(true);
  Control_->Invalidate();
  Control_->viewport()->repaint();
  EXPECT_EQ(Shown(100, 50), PaintCountingControl::ColourOf(1));
  EXPECT_EQ(Control_->Paints, 1);

  Control_->set_PaintsHeld(false);
  QApplication::processEvents();
  EXPECT_EQ(Control_->Paints, 2);
  EXPECT_EQ(Shown(100, 50), PaintCountingControl::ColourOf(2));
}

TEST_F(BufferedPaintTest, ScrollsInBothDirectionsOrByAWholeSideRepaintEverything) {
  const struct {
    int32_t Dx, Dy;
  } cases[] = {{3, 4}, {200, 0}, {0, -100}, {-200, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Dx << ", " << c.Dy);
    Control_->Updates.clear();
    Control_->ScrollClientArea(c.Dx, c.Dy, CRectangle::Empty());
    QApplication::processEvents();
    ASSERT_EQ(Control_->Updates.size(), 1u);
    EXPECT_EQ(Control_->Updates[0], QRect(0, 0, 200, 100));
  }
}

TEST_F(BufferedPaintTest, ASmallScrollShiftsTheSurfaceAndUpdatesOnlyTheUncoveredStrip) {
  // A mark at x 10 of the painted surface.
  Control_->get_BufferedSurface()->GdiPlusGraphics()->GetHdc()->fillRect(QRect(10, 0, 1, 100), Qt::blue);

  Control_->ScrollClientArea(-5, 0, CRectangle::Empty());

  EXPECT_EQ(SurfacePixel(5, 50), QColor(Qt::blue));
  EXPECT_FALSE(Control_->get_BufferedSurface()->Updated());
  QApplication::processEvents();
  ASSERT_EQ(Control_->Updates.size(), 1u);
  EXPECT_EQ(Control_->Updates[0], QRect(195, 0, 5, 100));
}

// After scrolls alone the next paint runs OnPaint for each strip they uncovered, clipped to it, and
// keeps the moved picture elsewhere; anything that made the whole surface stale paints it all.
TEST_F(BufferedPaintTest, AfterScrollsOnlyTheUncoveredStripsArePainted) {
  const struct {
    const char* Name;
    std::function<void(PaintCountingControl&)> Change;
    std::vector<CRectangle> Painted;
  } cases[] = {
      {"left", [](PaintCountingControl& c) { c.ScrollClientArea(-5, 0, CRectangle::Empty()); }, {{195, 0, 5, 100}}},
      {"right", [](PaintCountingControl& c) { c.ScrollClientArea(7, 0, CRectangle::Empty()); }, {{0, 0, 7, 100}}},
      {"up", [](PaintCountingControl& c) { c.ScrollClientArea(0, -20, CRectangle::Empty()); }, {{0, 80, 200, 20}}},
      {"down", [](PaintCountingControl& c) { c.ScrollClientArea(0, 10, CRectangle::Empty()); }, {{0, 0, 200, 10}}},
      // The strip of the first moves with the second and joins its strip.
      {"up twice",
       [](PaintCountingControl& c) {
         c.ScrollClientArea(0, -20, CRectangle::Empty());
         c.ScrollClientArea(0, -10, CRectangle::Empty());
       },
       {{0, 70, 200, 30}}},
      {"up, then down past the first strip",
       [](PaintCountingControl& c) {
         c.ScrollClientArea(0, -10, CRectangle::Empty());
         c.ScrollClientArea(0, 30, CRectangle::Empty());
       },
       {{0, 0, 200, 30}}},
      {"left, then down",
       [](PaintCountingControl& c) {
         c.ScrollClientArea(-5, 0, CRectangle::Empty());
         c.ScrollClientArea(0, 10, CRectangle::Empty());
       },
       {{195, 10, 5, 90}, {0, 0, 200, 10}}},
      {"up and a part the scroll changed",
       [](PaintCountingControl& c) {
         c.ScrollClientArea(0, -20, CRectangle::Empty());
         c.InvalidateScrolled(CRectangle(0, 0, 200, 15));
       },
       {{0, 80, 200, 20}, {0, 0, 200, 15}}},
      {"up and a part inside the strip",
       [](PaintCountingControl& c) {
         c.ScrollClientArea(0, -20, CRectangle::Empty());
         c.InvalidateScrolled(CRectangle(10, 85, 20, 5));
       },
       {{0, 80, 200, 20}}},
      {"a part without a scroll", [](PaintCountingControl& c) { c.InvalidateScrolled(CRectangle(10, 10, 5, 5)); },
       {{0, 0, 200, 100}}},
      {"invalidated, then scrolled",
       [](PaintCountingControl& c) {
         c.Invalidate();
         c.ScrollClientArea(0, -20, CRectangle::Empty());
       },
       {{0, 0, 200, 100}}},
      {"scrolled, then invalidated",
       [](PaintCountingControl& c) {
         c.ScrollClientArea(0, -20, CRectangle::Empty());
         c.Invalidate(CRectangle(1, 1, 2, 2));
       },
       {{0, 0, 200, 100}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Control_->Invalidate();
    QApplication::processEvents();
    const int paints = Control_->Paints;
    Control_->PaintRectangles.clear();
    const QColor before = SurfacePixel(100, 50);

    c.Change(*Control_);
    QApplication::processEvents();

    EXPECT_EQ(Control_->PaintRectangles, c.Painted);
    ASSERT_EQ(Control_->Paints, paints + static_cast<int>(c.Painted.size()));
    // Painted where each paint was asked for (the last one over those before), and nowhere else.
    for (int y = 0; y < 100; y += 3)
      for (int x = 0; x < 200; x += 3) {
        QColor expected = before;
        for (size_t i = 0; i < c.Painted.size(); ++i)
          if (c.Painted[i].Contains(x, y)) expected = PaintCountingControl::ColourOf(paints + 1 + static_cast<int>(i));
        ASSERT_EQ(SurfacePixel(x, y), expected) << x << "," << y;
      }
  }
}

TEST_F(BufferedPaintTest, AResizeKeepsTheSurfaceForAnEmptyClientAreaAndNeitherInvalidatesNorRaisesResize) {
  int resizeEvents = 0;
  struct Counter : TObject {
    int* Count;
    void Handle(TObject*, EventArgs*) { ++*Count; }
  } counter;
  counter.Count = &resizeEvents;
  Control_->set_Resize(EventHandlerProc::Of<&Counter::Handle>(&counter));

  Control_->resize(0, 100);
  EXPECT_EQ(Control_->get_BufferedSurface()->Width(), 200);
  Control_->resize(200, 0);
  EXPECT_EQ(Control_->get_BufferedSurface()->Height(), 100);
  Control_->resize(150, 60);

  EXPECT_EQ(Control_->get_BufferedSurface()->Width(), 150);
  EXPECT_EQ(Control_->get_BufferedSurface()->Height(), 60);
  EXPECT_TRUE(Control_->get_BufferedSurface()->Updated());
  EXPECT_EQ(resizeEvents, 0);
}

// The surface takes a new size only when it is next used; what it shows then is what resizing
// it at every step would have left: the first picture where every size in between covered it,
// white elsewhere, with no repaint.
TEST_F(BufferedPaintTest, ResizesWithoutAPaintBetweenShowWhatEachResizeWouldHaveLeft) {
  const struct {
    std::vector<QSize> Sizes;
    QSize Kept;
  } cases[] = {
      {{{200, 100}}, {200, 100}},
      {{{300, 150}}, {200, 100}},
      {{{120, 60}, {200, 100}}, {120, 60}},
      {{{150, 100}, {0, 100}, {200, 40}, {260, 120}}, {150, 40}},
      {{{80, 150}, {300, 70}}, {80, 70}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Sizes.back().width() << " x " << c.Sizes.back().height());
    Control_->resize(200, 100);
    Control_->Invalidate();
    QApplication::processEvents();
    Control_->Paints = 0;
    // Painted all over in one colour.
    const QColor painted = Shown(0, 0);

    for (const QSize& size : c.Sizes) Control_->resize(size);
    const QImage shown = Control_->viewport()->grab().toImage();

    EXPECT_EQ(Control_->Paints, 0);
    const QSize last = c.Sizes.back();
    ASSERT_EQ(shown.size(), last);
    for (int y = 0; y < last.height(); y += 5)
      for (int x = 0; x < last.width(); x += 5)
        ASSERT_EQ(shown.pixelColor(x, y), x < c.Kept.width() && y < c.Kept.height() ? painted : QColor(Qt::white))
            << x << "," << y;
  }
}

TEST_F(BufferedPaintTest, AScrollAfterAResizeShiftsThePictureAtTheNewSize) {
  const QColor painted = SurfacePixel(0, 0);
  Control_->resize(220, 100);
  Control_->ScrollClientArea(-5, 0, CRectangle::Empty());

  EXPECT_EQ(SurfacePixel(194, 50), painted);
  // The white that the resize added moved left with the picture; the strip the scroll
  // uncovered is the new image's black.
  EXPECT_EQ(SurfacePixel(197, 50), QColor(Qt::white));
  EXPECT_EQ(SurfacePixel(217, 50), QColor(Qt::black));
}

TEST_F(BufferedPaintTest, ABarThatAppearsDuringOnPaintLeavesASurfaceOfTheNewSizePaintedByTheNextPaint) {
  Control_->get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_Vertical);
  Control_->DuringPaint = [this] {
    Control_->DuringPaint = nullptr;
    Control_->SetScrollInfo(SB_VERT, SCROLLINFO{SIF_RANGE | SIF_PAGE, 0, 999, 10, 0, 0}, true);
  };
  // Painting at the old width while the bar takes its place.
  Control_->Invalidate();
  QApplication::processEvents();
  QApplication::processEvents();

  const int width = Control_->viewport()->width();
  ASSERT_LT(width, 200);
  EXPECT_EQ(Control_->get_BufferedSurface()->Width(), width);
  EXPECT_EQ(Control_->Paints, 2);
  EXPECT_EQ(Control_->PaintRectangles.back().Width(), width);
  EXPECT_TRUE(Control_->get_BufferedSurface()->Updated());
  EXPECT_EQ(Shown(width - 1, 50), PaintCountingControl::ColourOf(2));
}

TEST_F(BufferedPaintTest, AnInvalidationDuringOnPaintIsNotLost) {
  Control_->DuringPaint = [this] {
    Control_->DuringPaint = nullptr;
    Control_->Invalidate(CRectangle::Create(0, 0, 5, 5));
  };
  Control_->Invalidate();
  QApplication::processEvents();
  // The paint did not mark the surface up to date over the newer invalidation.
  EXPECT_EQ(Control_->Paints, 1);
  EXPECT_FALSE(Control_->get_BufferedSurface()->Updated());

  Control_->viewport()->repaint();
  EXPECT_EQ(Control_->Paints, 2);
  EXPECT_TRUE(Control_->get_BufferedSurface()->Updated());
}

TEST_F(BufferedPaintTest, AClearedSurfaceIsMadeAgainAtTheClientSize) {
  Control_->set_BufferedSurface(nullptr);
  Control_->viewport()->repaint();

  ASSERT_NE(Control_->get_BufferedSurface(), nullptr);
  EXPECT_EQ(Control_->get_BufferedSurface()->Width(), 200);
  EXPECT_EQ(Control_->Paints, 1);
}

TEST(ExtendedControlResize, AMissingSurfaceIsAnAssertionFailure) {
  PaintCountingControl control;
  control.set_BufferedSurface(nullptr);
  TMessage m{WM_SIZE, 0, 0, 0};
  EXPECT_THROW(control.WndProc(m), EAssertionFailed);
}

// --- creation parameters ---

TEST(ExtendedControlCreation, ScrollStyleAndBorderGiveTheWindowStyleAndTheWidget) {
  const struct {
    ScrollStyleFlag Visible;
    BorderStyleFlag Border;
    int32_t Style;
    int32_t ExStyle;
    Qt::ScrollBarPolicy Vertical, Horizontal;
    QFrame::Shape Shape;
    QFrame::Shadow Shadow;
  } cases[] = {
      {ScrollStyleFlag::ScrollStyle_Vertical, BorderStyleFlag::BorderStyle_FixedSingle, WS_VSCROLL | WS_BORDER, 0,
       Qt::ScrollBarAsNeeded, Qt::ScrollBarAlwaysOff, QFrame::Box, QFrame::Plain},
      {ScrollStyleFlag::ScrollStyle_Horizontal, BorderStyleFlag::BorderStyle_Fixed3D, WS_HSCROLL, WS_EX_CLIENTEDGE,
       Qt::ScrollBarAlwaysOff, Qt::ScrollBarAsNeeded, QFrame::StyledPanel, QFrame::Sunken},
      {ScrollStyleFlag::ScrollStyle_Both, BorderStyleFlag::BorderStyle_None, WS_HSCROLL | WS_VSCROLL, 0,
       Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded, QFrame::NoFrame, QFrame::Plain},
      {ScrollStyleFlag::ScrollStyle_None, BorderStyleFlag::BorderStyle_None, 0, 0, Qt::ScrollBarAlwaysOff,
       Qt::ScrollBarAlwaysOff, QFrame::NoFrame, QFrame::Plain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Visible));
    PaintCountingControl control;
    control.get_Scrollbars()->set_Visible(c.Visible);
    control.set_BorderStyle(c.Border);
    control.show();
    const CreateParams* cp = control.GetCreateParams();
    EXPECT_EQ(cp->style & (WS_HSCROLL | WS_VSCROLL | WS_BORDER), c.Style);
    EXPECT_EQ(cp->exStyle & WS_EX_CLIENTEDGE, c.ExStyle);
    EXPECT_EQ(control.verticalScrollBarPolicy(), c.Vertical);
    EXPECT_EQ(control.horizontalScrollBarPolicy(), c.Horizontal);
    EXPECT_EQ(control.frameShape(), c.Shape);
    if (c.Shape != QFrame::NoFrame) {
      EXPECT_EQ(control.frameShadow(), c.Shadow);
    }
    if (c.Shape == QFrame::Box) {
      EXPECT_EQ(control.frameWidth(), 1);
    }
  }
}

TEST(ExtendedControlCreation, ANewControlHasBothBarsAndA3DBorder) {
  PaintCountingControl control;
  EXPECT_EQ(control.get_BorderStyle(), BorderStyleFlag::BorderStyle_Fixed3D);
  EXPECT_EQ(control.get_Scrollbars()->get_Visible(), ScrollStyleFlag::ScrollStyle_Both);
  EXPECT_EQ(control.get_Scrollbars()->get_AlwaysVisible(), ScrollStyleFlag::ScrollStyle_None);
  EXPECT_FALSE(control.get_DoubleBuffered());
}

TEST(ExtendedControlCreation, OnlyAChangedValueReappliesTheWindowOnce) {
  PaintCountingControl control;
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  const int created = control.Recreations;

  control.set_BorderStyle(BorderStyleFlag::BorderStyle_Fixed3D);
  control.get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_Both);
  control.get_Scrollbars()->set_AlwaysVisible(ScrollStyleFlag::ScrollStyle_None);
  EXPECT_EQ(control.Recreations, created);

  control.set_BorderStyle(BorderStyleFlag::BorderStyle_FixedSingle);
  EXPECT_EQ(control.Recreations, created + 1);
  control.get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_Vertical);
  EXPECT_EQ(control.Recreations, created + 2);
  control.get_Scrollbars()->set_AlwaysVisible(ScrollStyleFlag::ScrollStyle_Both);
  EXPECT_EQ(control.Recreations, created + 3);
  EXPECT_EQ(control.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(ExtendedControlCreation, ScrollBarOptionsArePublishedByTheirEnumerationNames) {
  PaintCountingControl control;
  TScrollBarOptions* options = control.get_Scrollbars();
  options->set_Visible(ScrollStyleFlag::ScrollStyle_Horizontal);

  std::vector<const PropInfo*> props = GetPropList(ClassTypeInfoOf<TScrollBarOptions>());
  ASSERT_EQ(props.size(), 2u);
  EXPECT_EQ(props[0]->Name, CString(u"AlwaysVisible"));
  EXPECT_EQ(props[1]->Name, CString(u"Visible"));
  ASSERT_EQ(props[1]->PropType, &ScrollStyleFlagTypeInfo);
  EXPECT_EQ(CString(ScrollStyleFlagTypeInfo.EnumNames[3]), CString(u"ScrollStyle_Horizontal"));
}

// --- scroll messages ---

TEST(ExtendedControlScroll, ScrollCodesBecomeScrollEventsByOrientation) {
  const struct {
    uint32_t Msg;
    int32_t Code;
    int32_t Position;
    ScrollRecord Expected;
  } cases[] = {
      {WM_VSCROLL, SB_LINEDOWN, 0, {ScrollEventType::SmallIncrement, -1, 1, TScrollOrientation::VerticalScroll}},
      {WM_VSCROLL, SB_LINEUP, 0, {ScrollEventType::SmallDecrement, -1, -1, TScrollOrientation::VerticalScroll}},
      {WM_HSCROLL, SB_THUMBTRACK, 37, {ScrollEventType::ThumbTrack, -1, 37, TScrollOrientation::HorizontalScroll}},
      {WM_HSCROLL, 9, 0, {ScrollEventType::First, -1, 0, TScrollOrientation::HorizontalScroll}},
      {WM_VSCROLL, SB_ENDSCROLL, 0, {ScrollEventType::EndScroll, -1, 0, TScrollOrientation::VerticalScroll}},
      // The thumb position is a signed 16-bit value.
      {WM_VSCROLL, SB_THUMBPOSITION, 0xFFFF, {ScrollEventType::ThumbPosition, -1, -1, TScrollOrientation::VerticalScroll}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Code);
    PaintCountingControl control;
    control.SendMessage(c.Msg, static_cast<uint64_t>(c.Code) | (static_cast<uint64_t>(c.Position) << 16), 0);
    ASSERT_EQ(control.Scrolls.size(), 1u);
    EXPECT_EQ(control.Scrolls[0], c.Expected);
  }
}

TEST(ExtendedControlScroll, BarActionsArriveAsPlatformCodesAndTheControlOwnsThePosition) {
  PaintCountingControl control;
  control.resize(200, 100);
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  control.SetScrollInfo(SB_VERT, SCROLLINFO{SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 40, 0}, true);
  QScrollBar* bar = control.verticalScrollBar();

  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  bar->triggerAction(QAbstractSlider::SliderPageStepSub);
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  bar->setSliderPosition(55);
  EXPECT_EQ(bar->value(), 40);
  // Dragging the thumb: the control follows it, then the thumb is let go.
  bar->setSliderDown(true);
  control.SetScrollInfo(SB_VERT, SCROLLINFO{SIF_POS, 0, 0, 0, 60, 0}, true);
  bar->setSliderDown(false);

  const std::vector<ScrollRecord> expected{
      {ScrollEventType::SmallIncrement, -1, 1, TScrollOrientation::VerticalScroll},
      {ScrollEventType::LargeDecrement, -1, 0, TScrollOrientation::VerticalScroll},
      {ScrollEventType::Last, -1, 0, TScrollOrientation::VerticalScroll},
      {ScrollEventType::ThumbTrack, -1, 55, TScrollOrientation::VerticalScroll},
      {ScrollEventType::ThumbPosition, -1, 60, TScrollOrientation::VerticalScroll},
      {ScrollEventType::EndScroll, -1, 0, TScrollOrientation::VerticalScroll},
  };
  EXPECT_EQ(control.Scrolls, expected);
  EXPECT_EQ(bar->value(), 60);
}

// Reads where the thumb is being dragged while it handles the drag.
class TrackPositionControl : public PaintCountingControl {
 public:
  void OnVScroll(ScrollEventArgs* e) override {
    if (e->ScrollType != ScrollEventType::ThumbTrack) return;
    SCROLLINFO info{SIF_TRACKPOS};
    GetScrollInfo(SB_VERT, info);
    TrackPositions.push_back(info.nTrackPos);
  }
  std::vector<int32_t> TrackPositions;
};

TEST(ExtendedControlScroll, WhileTheThumbIsDraggedTheTrackPositionIsWhereItIs) {
  TrackPositionControl control;
  control.resize(200, 100);
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  control.SetScrollInfo(SB_VERT, SCROLLINFO{SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 40, 0}, true);
  QScrollBar* bar = control.verticalScrollBar();
  bar->setSliderDown(true);
  bar->setSliderPosition(55);
  EXPECT_EQ(control.TrackPositions, std::vector<int32_t>{55});
  // The control did not follow: the bar keeps its position.
  EXPECT_EQ(bar->value(), 40);
  EXPECT_EQ(bar->sliderPosition(), 40);
  bar->setSliderDown(false);
}

TEST(ExtendedControlScroll, SetScrollInfoMapsTheRangeAndPageOntoTheBar) {
  PaintCountingControl control;
  control.resize(200, 100);
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  QScrollBar* bar = control.verticalScrollBar();

  EXPECT_EQ(control.SetScrollInfo(SB_VERT, SCROLLINFO{SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 40, 0}, true), 40);
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 90);
  EXPECT_EQ(bar->pageStep(), 10);
  EXPECT_EQ(bar->value(), 40);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_TRUE(bar->isEnabled());

  // A position past the largest one is clamped.
  EXPECT_EQ(control.SetScrollInfo(SB_VERT, SCROLLINFO{SIF_POS, 0, 0, 0, 95, 0}, true), 90);
  SCROLLINFO info{SIF_ALL};
  ASSERT_TRUE(control.GetScrollInfo(SB_VERT, info));
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(info.nMax, 99);
  EXPECT_EQ(info.nPage, 10u);
  EXPECT_EQ(info.nPos, 90);

  control.SetScrollInfo(SB_VERT, SCROLLINFO{SIF_RANGE | SIF_PAGE, 1, 1, 1, 0, 0}, true);
  EXPECT_FALSE(bar->isVisible());

  control.SetScrollInfo(SB_VERT, SCROLLINFO{SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 1, 1, 1, 0, 0}, true);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_FALSE(bar->isEnabled());
}

TEST(ExtendedControlScroll, ABarTheWindowWasNotCreatedWithStaysOff) {
  PaintCountingControl control;
  control.get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_Vertical);
  control.show();
  control.SetScrollInfo(SB_HORZ, SCROLLINFO{SIF_RANGE | SIF_PAGE, 0, 999, 10, 0, 0}, true);
  EXPECT_EQ(control.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_FALSE(control.horizontalScrollBar()->isVisible());
}

// --- dialog keys ---

class InputKeyControl : public PaintCountingControl {
 public:
  int Accepted = 0;
  bool IsInputKey(int32_t keyCode) override { return keyCode == Accepted; }
};

TEST(ExtendedControlKeys, GetDlgCodeAnswersByTheInputKeyTest) {
  const struct {
    int Accepted;
    int Key;
    int64_t Result;
  } cases[] = {{VK_TAB, VK_TAB, DLGC_WANTTAB}, {VK_DOWN, VK_DOWN, DLGC_WANTALLKEYS_CHARS}, {VK_DOWN, VK_TAB, 0}};
  for (const auto& c : cases) {
    InputKeyControl control;
    control.Accepted = c.Accepted;
    EXPECT_EQ(control.SendMessage(WM_GETDLGCODE, static_cast<uint64_t>(c.Key), 0), c.Result) << c.Key;
  }
}

}  // namespace
}  // namespace zelqo

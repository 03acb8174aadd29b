/*
 * Follows buffers through allocation, drawing, rendering and release, and checks which context
 * serves each one and which pixels reach the target. The fixture gives each test a white image, an
 * active painter and a new context whose maximum is still 0 x 0, so tests of the kept section
 * raise the maximum first. A red marker pixel tells a reused section from a new one, which starts
 * transparent.
 */
#include "drawing/BufferedGraphics.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPdfWriter>

#include "drawing/Brush.h"
#include "framework/system/CException.h"
#include "framework/testing/ExceptionText.h"

namespace zelqo {
namespace {

using testing_exceptions::MessageOf;

constexpr QRgb kRed = 0xFFFF0000u;

// A 40 x 30 white image with a painter on it: the target of the buffers.
class BufferingOntoAnImage : public ::testing::Test {
 protected:
  BufferingOntoAnImage() : Target_(40, 30, QImage::Format_ARGB32_Premultiplied) {
    Target_.fill(Qt::white);
    Painter_.begin(&Target_);
  }

  // The bitmap section a buffer draws into.
  static const QImage& Section(const BufferedGraphics& buffer) {
    // The cast holds because CreateBuffer opens the painter on the context's QImage. The reference
    // is good only while that context and its buffer live.
    return *static_cast<QImage*>(buffer.Graphics()->GetHdc()->device());
  }

  QImage Target_;
  // Declared after the image, so the painter is destroyed before the pixels it draws on.
  QPainter Painter_;
  BufferedGraphicsContext Context_;
  SolidBrush Red_{CColor::Red()};
};

TEST_F(BufferingOntoAnImage, WithNoMaximumBufferEveryAllocationGetsATemporaryContextOfItsOwn) {
  // The maximum area is 0, so 0 < 100 sends this request to a temporary context, and 0 < 1 does
  // the same for the single pixel below.
  auto buffer = Context_.Allocate(&Painter_, CRectangle::Create(0, 0, 10, 10));
  EXPECT_TRUE(buffer->DisposesContext());
  EXPECT_NE(buffer->Context(), &Context_);
  auto second = Context_.Allocate(&Painter_, CRectangle::Create(0, 0, 1, 1));
  EXPECT_TRUE(second->DisposesContext());
}

TEST_F(BufferingOntoAnImage, ASecondAllocationWhileTheFirstIsInUseGetsATemporaryContext) {
  Context_.set_MaximumBuffer(CSize::Create(1000, 1000));
  auto first = Context_.Allocate(&Painter_, CRectangle::Create(0, 0, 20, 20));
  EXPECT_EQ(first->Context(), &Context_);
  EXPECT_FALSE(first->DisposesContext());
  auto second = Context_.Allocate(&Painter_, CRectangle::Create(0, 0, 20, 20));
  EXPECT_TRUE(second->DisposesContext());
  // Frees the second buffer's own context; the flag of Context_ is cleared by first.reset(), which
  // lets the third allocation use it again.
  second.reset();
  first.reset();
  auto third = Context_.Allocate(&Painter_, CRectangle::Create(0, 0, 20, 20));
  EXPECT_EQ(third->Context(), &Context_);
}

TEST_F(BufferingOntoAnImage, TheKeptSectionIsReusedForTheSameOrASmallerSizeAndReplacedForALargerOne) {
  Context_.set_MaximumBuffer(CSize::Create(1000, 1000));
  auto first = Context_.Allocate(&Painter_, CRectangle::Create(0, 0, 20, 20));
  first->Graphics()->FillRectangle(Red_, CRectangle::Create(15, 15, 1, 1));
  first.reset();
  // A new section would start transparent: the red pixel shows the kept one.
  auto same = Context_.Allocate(&Painter_, CRectangle::Create(0, 0, 20, 20));
  EXPECT_EQ(Section(*same).pixel(15, 15), kRed);
  same.reset();
  // 10 x 5 fits in the kept 20 x 20, so the section stays and the marker at (15, 15) survives
  // outside the requested area.
  auto smaller = Context_.Allocate(&Painter_, CRectangle::Create(0, 0, 10, 5));
  EXPECT_EQ(Section(*smaller).size(), QSize(20, 20));
  EXPECT_EQ(Section(*smaller).pixel(15, 15), kRed);
  smaller.reset();
  // The width grows to 30 and the height stays at the larger kept 20. Growing makes a new section,
  // so the marker is gone.
  auto wider = Context_.Allocate(&Painter_, CRectangle::Create(0, 0, 30, 5));
  EXPECT_EQ(Section(*wider).size(), QSize(30, 20));  // grown only where asked
  EXPECT_EQ(qAlpha(Section(*wider).pixel(15, 15)), 0);
}

TEST_F(BufferingOntoAnImage, InvalidatingTheBusyContextDropsTheSectionWhenItsBufferIsDisposed) {
  Context_.set_MaximumBuffer(CSize::Create(1000, 1000));
  auto first = Context_.Allocate(&Painter_, CRectangle::Create(0, 0, 20, 20));
  first->Graphics()->FillRectangle(Red_, CRectangle::Create(15, 15, 1, 1));
  // The buffer is in use, so this only sets the pending flag; the section goes when first is
  // reset.
  Context_.Invalidate();
  EXPECT_EQ(Section(*first).pixel(15, 15), kRed);  // still drawing
  first.reset();
  auto next = Context_.Allocate(&Painter_, CRectangle::Create(0, 0, 20, 20));
  EXPECT_EQ(qAlpha(Section(*next).pixel(15, 15)), 0);
}

TEST_F(BufferingOntoAnImage, RenderCopiesTheBufferToItsPlaceOnTheTarget) {
  // The rectangle covers columns 5 to 14 and rows 6 to 13. The checks below read two opposite
  // corners and the pixels just outside them.
  auto buffer = Context_.Allocate(&Painter_, CRectangle::Create(5, 6, 10, 8));
  // The buffer's graphics draws in the target's coordinates.
  buffer->Graphics()->FillRectangle(Red_, CRectangle::Create(0, 0, 40, 30));
  buffer->Render();
  Painter_.end();
  EXPECT_EQ(Target_.pixel(5, 6), kRed);
  EXPECT_EQ(Target_.pixel(14, 13), kRed);
  EXPECT_EQ(Target_.pixel(4, 6), 0xFFFFFFFFu);
  EXPECT_EQ(Target_.pixel(15, 13), 0xFFFFFFFFu);
  EXPECT_EQ(Target_.pixel(14, 14), 0xFFFFFFFFu);
}

TEST_F(BufferingOntoAnImage, ABufferForATargetGraphicsRendersThroughIt) {
  auto target = CGraphics::FromHdc(&Painter_);
  auto buffer = Context_.Allocate(target.get(), CRectangle::Create(0, 0, 4, 4));
  buffer->Graphics()->FillRectangle(Red_, CRectangle::Create(0, 0, 4, 4));
  buffer->Render();
  // The graphics restores the painter's state when destroyed, so it must go before the painter
  // ends.
  target.reset();
  Painter_.end();
  EXPECT_EQ(Target_.pixel(3, 3), kRed);
  EXPECT_EQ(Target_.pixel(4, 4), 0xFFFFFFFFu);
}

TEST_F(BufferingOntoAnImage, AMaximumBufferWithoutAreaIsRefused) {
  // The check comes before the assignment, so after both refusals the maximum is still 0 x 0.
  EXPECT_EQ(MessageOf([&] { Context_.set_MaximumBuffer(CSize::Create(0, 5)); }), "InvalidArgument - MaximumBuffer");
  EXPECT_EQ(MessageOf([&] { Context_.set_MaximumBuffer(CSize::Create(5, 0)); }), "InvalidArgument - MaximumBuffer");
  EXPECT_EQ(Context_.get_MaximumBuffer(), CSize());
}

TEST_F(BufferingOntoAnImage, ANilTargetAndAPrinterLikeDeviceAreRefused) {
  // The cast selects the QPainter overload; a bare nullptr would fit both.
  EXPECT_EQ(MessageOf([&] { (void)Context_.Allocate(static_cast<QPainter*>(nullptr), CRectangle::Create(0, 0, 5, 5)); }),
            "hdc");
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&bytes);
  QPainter pdfPainter(&pdf);
  EXPECT_EQ(MessageOf([&] { (void)Context_.Allocate(&pdfPainter, CRectangle::Create(0, 0, 5, 5)); }), "DCTypeInvalid");
  // The refused allocation left the context free.
  Context_.set_MaximumBuffer(CSize::Create(100, 100));
  // The returned buffer lives to the end of the full expression, so its context pointer is still
  // valid when read.
  EXPECT_EQ(Context_.Allocate(&Painter_, CRectangle::Create(0, 0, 5, 5))->Context(), &Context_);
}

TEST(BufferedGraphicsManager, ThereIsOneProcessWideContextWithoutAMaximumBuffer) {
  BufferedGraphicsContext* current = BufferedGraphicsManager::Current();
  EXPECT_EQ(BufferedGraphicsManager::Current(), current);
  // This context is shared by the whole test process; a test that raised its maximum would change
  // the result here.
  EXPECT_EQ(current->get_MaximumBuffer(), CSize());
}

}  // namespace
}  // namespace zelqo

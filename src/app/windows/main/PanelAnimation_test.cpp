// The panel animations: the frames drawn (each twice: shown, then erased), the pauses between,
// and the panel shown or hidden only after the last frame is gone.
#include "app/windows/main/PanelAnimation.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <vector>

namespace zelqo {
namespace {

struct Step {
  QRect frame;
  bool panelVisible;
};

// Swaps in hooks that record each frame and each pause, so the tests neither paint on the screen
// nor wait for the animation.
class PanelAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Parent.setGeometry(0, 0, 400, 300);
    Panel = new QWidget(&Parent);
    Panel->setGeometry(0, 0, 160, 80);
    // The hooks capture this, so the ones they replace are kept and put back in TearDown, before
    // the fixture goes.
    Previous = SetPanelAnimationHooks({[this](const CRectangle& r) {
                                         // Frames come in screen coordinates. The panel's
                                         // visibility is read while the frame is drawn, because
                                         // afterwards it no longer tells in which order things
                                         // happened.
                                         Drawn.push_back({QRect(r.X(), r.Y(), r.Width(), r.Height()), Panel->isVisible()});
                                       },
                                       [this](int32_t ms) { Pauses.push_back(ms); }});
  }
  void TearDown() override { SetPanelAnimationHooks(Previous); }

  // The frames as drawn, each checked to be erased at once by a second draw.
  std::vector<QRect> Frames() {
    const QPoint origin = Parent.mapToGlobal(QPoint(0, 0));
    std::vector<QRect> frames;
    EXPECT_EQ(Drawn.size() % 2, 0u);
    // The bound i + 1 keeps an odd count, already reported above, from reading past the end.
    for (size_t i = 0; i + 1 < Drawn.size(); i += 2) {
      EXPECT_EQ(Drawn[i].frame, Drawn[i + 1].frame) << "frame " << i / 2 << " is erased before the next";
      frames.push_back(Drawn[i].frame.translated(-origin));
    }
    return frames;
  }

  QWidget Parent;
  QWidget* Panel = nullptr;
  PanelAnimationHooks Previous;
  std::vector<Step> Drawn;
  std::vector<int32_t> Pauses;
};

TEST_F(PanelAnimationTest, ShowGrowsFromTheTopEdgesMiddle) {
  // A child counts as visible only while its parent is shown, so the parent goes first.
  Parent.show();
  Panel->hide();
  ShowPanelAnimated(Panel, PanelAlign::Top);
  // The sizes are 1/8, 3/8, 5/8 and 7/8 of 160 x 80. The first is 20 x 10, centred at x = (160 -
  // 20) / 2 = 70 with its top edge at 0.
  EXPECT_EQ(Frames(), (std::vector<QRect>{QRect(70, 0, 20, 10), QRect(50, 0, 60, 30), QRect(30, 0, 100, 50),
                                          QRect(10, 0, 140, 70)}));
  EXPECT_EQ(Pauses, std::vector<int32_t>(4, 30));
  for (const Step& step : Drawn) EXPECT_FALSE(step.panelVisible);
  EXPECT_TRUE(Panel->isVisible());
}

TEST_F(PanelAnimationTest, HideShrinksTowardTheTopEdgesMiddle) {
  Parent.show();
  HidePanelAnimated(Panel, PanelAlign::Top);
  // Hiding starts at full size and goes down by quarters: 160, 120, 80, 40 wide.
  EXPECT_EQ(Frames(), (std::vector<QRect>{QRect(0, 0, 160, 80), QRect(20, 0, 120, 60), QRect(40, 0, 80, 40),
                                          QRect(60, 0, 40, 20)}));
  for (const Step& step : Drawn) EXPECT_TRUE(step.panelVisible);
  EXPECT_FALSE(Panel->isVisible());
}

// The sizes are those of the Top case; only the fixed edge differs. Bottom puts the first frame at
// y = 80 - 10 = 70, Right at x = 160 - 20 = 140, and None centres it both ways.
TEST_F(PanelAnimationTest, EachAnchorHasItsFirstFrame) {
  const struct {
    PanelAlign align;
    QRect first, second;
  } cases[] = {
      {PanelAlign::Bottom, QRect(70, 70, 20, 10), QRect(50, 50, 60, 30)},
      {PanelAlign::Left, QRect(0, 35, 20, 10), QRect(0, 25, 60, 30)},
      {PanelAlign::Right, QRect(140, 35, 20, 10), QRect(100, 25, 60, 30)},
      {PanelAlign::None, QRect(70, 35, 20, 10), QRect(50, 25, 60, 30)},
  };
  Parent.show();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    // The hook appends, so the frames of the case before must go first.
    Drawn.clear();
    Panel->hide();
    ShowPanelAnimated(Panel, c.align);
    const std::vector<QRect> frames = Frames();
    // Stops here on a wrong count, since the next lines index the list.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0], c.first);
    EXPECT_EQ(frames[1], c.second);
  }
}

TEST_F(PanelAnimationTest, NothingHappensWhenThePanelIsAlreadyThere) {
  Parent.show();
  ShowPanelAnimated(Panel, PanelAlign::Top);
  Panel->hide();
  HidePanelAnimated(Panel, PanelAlign::Top);
  EXPECT_TRUE(Drawn.empty());
}

}  // namespace
}  // namespace zelqo

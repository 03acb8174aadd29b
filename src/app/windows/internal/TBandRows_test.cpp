// The cool bar's bands wrap to a new row where the bar's width ends.
#include "app/windows/internal/TBandRows.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <string>
#include <vector>

namespace zelqo::internal {
namespace {

// A band that asks for its size and makes do with half its width.
class Band : public QWidget {
 public:
  Band(QWidget* bar, int width, int height) : QWidget(bar), Hint_(width, height) {}
  QSize sizeHint() const override { return Hint_; }
  QSize minimumSizeHint() const override { return {Hint_.width() / 2, Hint_.height()}; }

 private:
  QSize Hint_;
};

TEST(BandRows, BandsWrapWhereTheBarEndsAndKeepTheirWidths) {
  const struct {
    const char* Case;
    int Width;
    // Each band's place: "x,y".
    std::vector<std::string> Places;
    int Height;
  } cases[] = {
      {"one row", 800, {"0,0", "248,0", "596,0"}, 40},
      {"the third below", 600, {"0,0", "248,0", "0,42"}, 64},
      {"each on its own", 300, {"0,0", "0,24", "0,66"}, 88},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    QWidget bar;
    auto* bands = new TBandRows(&bar, 8);
    QWidget* placed[] = {new Band(&bar, 240, 22), new Band(&bar, 340, 40), new Band(&bar, 120, 22)};
    for (QWidget* band : placed) bands->addWidget(band);
    EXPECT_EQ(bands->heightForWidth(c.Width), c.Height);
    bands->setGeometry(QRect(0, 0, c.Width, c.Height));
    std::vector<std::string> places;
    for (QWidget* band : placed) {
      places.push_back(std::to_string(band->x()) + "," + std::to_string(band->y()));
      EXPECT_LE(band->geometry().right(), c.Width - 1) << "inside the bar";
    }
    EXPECT_EQ(places, c.Places);
  }
}

TEST(BandRows, OneRowIsAsWideAsItsBandsAndTheLeastIsTheWidestBandsLeast) {
  QWidget bar;
  auto* bands = new TBandRows(&bar, 8);
  bands->addWidget(new Band(&bar, 240, 22));
  bands->addWidget(new Band(&bar, 340, 40));
  EXPECT_EQ(bands->sizeHint(), QSize(588, 40));
  EXPECT_EQ(bands->minimumSize(), QSize(170, 40));
}

}  // namespace
}  // namespace zelqo::internal

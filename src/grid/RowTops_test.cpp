#include "grid/RowTops.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelqo {
namespace {

// Rows as a list holds them: a top and a height each; reads of a height are counted.
struct Row {
  int32_t Top = 0;
  int32_t Height = 0;
  int32_t* HeightReads = nullptr;
  int32_t get_Top() const { return Top; }
  int32_t get_Height() const {
    ++*HeightReads;
    return Height;
  }
  void set_Top(int32_t value) { Top = value; }
};

class Rows {
 public:
  explicit Rows(std::vector<int32_t> heights) {
    int32_t top = 0;
    for (int32_t height : heights) {
      Items.push_back({top, height, &HeightReads});
      top += height;
    }
  }
  void PlaceThrough(int32_t index) {
    Tops.PlaceThrough(index, static_cast<int32_t>(Items.size()), [this](int32_t k) { return &Items[static_cast<size_t>(k)]; });
  }
  std::vector<int32_t> TopsNow() {
    PlaceThrough(static_cast<int32_t>(Items.size()) - 1);
    std::vector<int32_t> tops;
    for (const Row& row : Items) tops.push_back(row.Top);
    return tops;
  }

  std::vector<Row> Items;
  RowTops Tops;
  int32_t HeightReads = 0;
};

TEST(RowTops, RowsBelowAHeightChangeLieUnderTheRowAboveOnceRead) {
  const struct {
    const char* Name;
    int32_t Changed;
    int32_t Height;
    std::vector<int32_t> Tops;
  } cases[] = {
      {"first row taller", 0, 30, {0, 30, 48, 66}},
      {"second row shorter", 1, 10, {0, 18, 28, 46}},
      {"last row: nothing below moves", 3, 40, {0, 18, 36, 54}},
  };
  for (const auto& c : cases) {
    Rows rows({18, 18, 18, 18});
    rows.Items[static_cast<size_t>(c.Changed)].Height = c.Height;
    rows.Tops.Unplace(c.Changed + 1);
    EXPECT_EQ(rows.TopsNow(), c.Tops) << c.Name;
  }
}

TEST(RowTops, PlacedRowsAreNotPlacedAgain) {
  Rows rows({18, 18, 18, 18, 18});
  rows.Items[1].Height = 25;
  rows.Tops.Unplace(2);
  rows.PlaceThrough(3);
  EXPECT_EQ(rows.Items[3].Top, 61);
  // Row 4 still waits; rows 2 and 3 are not read again for it.
  const int32_t reads = rows.HeightReads;
  rows.PlaceThrough(4);
  EXPECT_EQ(rows.Items[4].Top, 79);
  EXPECT_EQ(rows.HeightReads - reads, 1);
  EXPECT_TRUE(rows.Tops.Placed(4));
}

// A chart beside a tree of many made rows writes the height of each row in turn: each write
// leaves the rows below unplaced, and reading the next row's top places one row, not all the
// rows below (which made the jump to the end of 50,000 rows quadratic).
TEST(RowTops, HeightsChangedDownTheListPlaceEachRowOnce) {
  constexpr int32_t Count = 2000;
  Rows rows(std::vector<int32_t>(Count, 16));
  for (int32_t k = 0; k + 1 < Count; ++k) {
    rows.Items[static_cast<size_t>(k)].Height = 20;
    rows.Tops.Unplace(k + 1);
    rows.PlaceThrough(k + 1);
  }
  EXPECT_LE(rows.HeightReads, 2 * Count);
  EXPECT_EQ(rows.Items[Count - 1].Top, 20 * (Count - 1));
}

TEST(RowTops, ForgottenMarksLeaveTheRowsAsTheyAre) {
  Rows rows({18, 18, 18});
  rows.Items[0].Height = 30;
  rows.Tops.Unplace(1);
  rows.Tops.Forget();
  EXPECT_EQ(rows.TopsNow(), (std::vector<int32_t>{0, 18, 36}));
  EXPECT_EQ(rows.HeightReads, 0);
}

}  // namespace
}  // namespace zelqo

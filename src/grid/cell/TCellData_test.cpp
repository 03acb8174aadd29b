/*
 * Tests the data part against a fake cell whose value and formatting answer are set directly. The
 * text tests cover how values become text, what the formatting step is given and when the cached
 * text is dropped. The rest check the starting type, layout, measuring and painting, the last by
 * drawing into an image and counting changed pixels.
 */
#include "grid/cell/TCellData.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <optional>

#include "drawing/CGraphics.h"
#include "framework/system/CDateTime.h"
#include "grid/testing/FakeTreeCell.h"

namespace zelqo {
namespace {

using testing::FakeTreeCell;

// A part without style on its own fake cell. Cell must stay declared before Part: the part's
// initializer uses it, and since members are destroyed in reverse order, the cell outlives the
// uncounted pointer the part holds.
struct DataPart {
  Ref<FakeTreeCell> Cell = MakeRef<FakeTreeCell>();
  Ref<TCellData> Part = MakeRef<TCellData>(Cell.get(), nullptr);
};

TEST(CellDataDisplayText, FormatsTheCellsValue) {
  // A CellFormatting answer: applied, with that value.
  using Answer = std::optional<CObject>;
  const struct {
    const char* Name;
    CObject Value;
    const char16_t* Format;
    // An empty optional means no formatting handler, while Answer(CObject()) is a handler that
    // answers null. For the value 5 the second gives an empty text, where the first would give
    // "5".
    Answer Formatted;
    const char16_t* Text;
  } cases[] = {
      {"date of ticks 0", CDateTime::Create(int64_t{0}), nullptr, {}, u""},
      {"DBNull", CObject::DBNullValue(), nullptr, {}, u""},
      {"null", CObject(), nullptr, {}, u""},
      {"DBNull formatted as x", CObject::DBNullValue(), nullptr, Answer(CObject::FromCString(CString(u"x"))), u"x"},
      {"formatted as null", CObject::FromInteger(5), nullptr, Answer(CObject()), u""},
      {"date with format d", CDateTime::Create(2010, 3, 5), u"d", {}, u"3/5/2010"},
      {"integer without format", CObject::FromInteger(42), nullptr, {}, u"42"},
      {"integer with an empty format", CObject::FromInteger(42), u"", {}, u"42"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new part for each row, so no cached text or format carries over from the row before.
    DataPart data;
    data.Cell->Value = c.Value;
    if (c.Formatted)
      data.Cell->Formatting = [answer = *c.Formatted](const Ref<ICellContent>&, const CObject&, CObject& result,
                                                      bool& applied) {
        result = answer;
        applied = true;
      };
    // A null format leaves the setter uncalled, which keeps the untouched default apart from the
    // row that sets an empty format.
    if (c.Format) data.Part->set_Format(CString(c.Format));
    EXPECT_EQ(data.Part->get_DisplayText(), CString(c.Text));
  }
}

TEST(CellDataDisplayText, TheFormattingStepSeesThePartAndTheValue) {
  DataPart data;
  data.Cell->Value = CObject::FromInteger(3);
  ICellContent* seenPart = nullptr;
  CObject seenValue;
  // This handler leaves applied unset; it only records its arguments.
  data.Cell->Formatting = [&](const Ref<ICellContent>& part, const CObject& value, CObject&, bool&) {
    seenPart = part.get();
    seenValue = value;
  };
  data.Part->get_DisplayText();
  EXPECT_EQ(seenPart, static_cast<ICellContent*>(data.Part.get()));
  EXPECT_EQ(seenValue, CObject::FromInteger(3));
}

TEST(CellDataDisplayText, IsCachedUntilEndEditOrANewValue) {
  DataPart data;
  data.Cell->Value = CObject::FromInteger(1);
  EXPECT_EQ(data.Part->get_DisplayText(), CString(u"1"));

  // Writing to the fake cell bypasses the part, so the part cannot notice and still answers "1".
  data.Cell->Value = CObject::FromInteger(2);
  EXPECT_EQ(data.Part->get_DisplayText(), CString(u"1"));

  // Nothing is written during this edit; ending it is enough to have the 2 read from the cell.
  data.Part->BeginEdit();
  data.Part->EndEdit();
  EXPECT_EQ(data.Part->get_DisplayText(), CString(u"2"));

  data.Part->set_Data(CObject::FromInteger(3));
  // Only the write through the part is counted, not the two direct assignments above.
  EXPECT_EQ(data.Cell->Writes, 1);
  EXPECT_EQ(data.Part->get_DisplayText(), CString(u"3"));
}

TEST(CellData, StartsOfUnknownTypeAndTakesTheWholeRectangle) {
  DataPart data;
  EXPECT_EQ(data.Part->get_DataType(), Type(System_Unknown));
  EXPECT_EQ(data.Part->Layout(CRectangle::Create(4, 5, 60, 20)), CRectangle::Create(4, 5, 60, 20));
  EXPECT_EQ(data.Part->get_Bounds(), CRectangle::Create(4, 5, 60, 20));
}

TEST(CellData, AnEmptyTextMeasuresEmpty) {
  DataPart data;
  EXPECT_EQ(data.Part->Measure(), CSize::Empty());
}

TEST(CellData, ATextMeasuresAtLeastOnePixelEachWay) {
  DataPart data;
  data.Cell->Value = CObject::FromCString(CString(u"Task"));
  const CSize size = data.Part->Measure();
  EXPECT_GT(size.Width(), 0);
  EXPECT_GT(size.Height(), 0);
}

// Paints the part over white into a 100 x 30 image and counts the pixels that changed.
int PaintedPixels(TCellData& part) {
  QImage image(100, 30, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    // The inner scope ends the painter before the pixels are read; the graphics object, declared
    // later, goes before the painter it draws on.
    QPainter painter(&image);
    std::unique_ptr<CGraphics> graphics = CGraphics::FromHdc(&painter);
    part.Layout(CRectangle::Create(0, 0, 100, 30));
    part.Paint(*graphics, CRectangle::Create(0, 0, 100, 30));
  }
  int changed = 0;
  // Each comparison adds 1 or 0. qRgb gives an opaque colour, so untouched white pixels compare
  // equal in the ARGB image.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) changed += image.pixel(x, y) != qRgb(255, 255, 255);
  return changed;
}

TEST(CellData, PaintsItsTextButNothingWhileEdited) {
  DataPart data;
  data.Cell->Value = CObject::FromCString(CString(u"WWW"));
  EXPECT_GT(PaintedPixels(*data.Part), 0);

  data.Part->BeginEdit();
  EXPECT_EQ(data.Part->get_State(), ContentStateFlag::ContentState_Editing);
  // The helper lays the part out again, so its bounds are not empty and the editing state alone
  // keeps the image white.
  EXPECT_EQ(PaintedPixels(*data.Part), 0);
}

}  // namespace
}  // namespace zelqo

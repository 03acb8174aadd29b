// The configuration's scales in form files: the "Scales_" property written and read by the
// component streams, and the main window's scales kept among the resources.
#include <gtest/gtest.h>

#include <string>

#include "platform/TFiler.h"
#include "timebar/MainWindowScales.h"
#include "timebar/TTimebarConfiguration.h"
#include "timebar/TTimescale.h"
#include "timebar/TTimescaleBand.h"

namespace zelqo {
namespace {

// The stored form of a component's properties, as text that a reader can take in again.
std::string Store(platform::TComponent& component) {
  std::string form;
  platform::TWriter(form).WriteProperties(component);
  return form;
}

// The stored "Scales_" text, or u"-" when the form has none.
std::u16string StoredScales(const std::string& form) {
  platform::TReader reader(form);
  while (!reader.EndOfList()) {
    if (reader.ReadPropName() == u"Scales_") return reader.ReadWideString();
    // Names and values alternate in the form. A value that is not wanted must still be consumed,
    // or the next name would be read from the middle of it.
    reader.SkipValue();
  }
  return u"-";
}

// The expected start of the text: the opening tag and the whole first scale, without the closing
// tag of the list. Elements stand in alphabetical order, and the class is named on the first item
// of each list only. Cell width and cell CSS do not appear.
constexpr std::u16string_view HourScale =
    u"<Scales><Item type=\"TTimescale\"><Bands><Item type=\"TTimescaleBand\"><Count>1</Count><Css/>"
    u"<DisplayFormat>!5</DisplayFormat><Height>-1</Height><Name>Day band</Name><Offset>0</Offset>"
    u"<OwnerDraw>False</OwnerDraw><Scale>Day</Scale><WeekStart>Monday</WeekStart></Item><Item><Count>1</Count>"
    u"<Css/><DisplayFormat>t</DisplayFormat><Height>-1</Height><Name>Hour band</Name><Offset>0</Offset>"
    u"<OwnerDraw>False</OwnerDraw><Scale>Hour</Scale><WeekStart>Monday</WeekStart></Item></Bands>"
    u"<Name>Hour scale</Name></Item>";

TEST(TimescaleStreamingTest, TheFormStoresTheScalesAsTheirXml) {
  TTimebarConfiguration configuration(nullptr);
  configuration.set_Scales(MainWindowScales());
  const std::u16string xml = StoredScales(Store(configuration));
  EXPECT_EQ(xml.substr(0, HourScale.size()), HourScale);
  // Six characters are exactly an item tag without attributes; a tag with a type would have a
  // space in place of the closing bracket and fail.
  EXPECT_EQ(xml.substr(HourScale.size(), 6), u"<Item>");  // only the first scale names its class
  EXPECT_TRUE(xml.ends_with(u"</Scales>\r\n"));
}

TEST(TimescaleStreamingTest, AllFiveScalesReadBack) {
  TTimebarConfiguration source(nullptr);
  source.set_Scales(MainWindowScales());
  TTimebarConfiguration target(nullptr);
  // Writes and reads in one statement: the stored text is a temporary that lives until the
  // statement ends, and so does the reader working on it.
  platform::TReader(Store(source)).ReadProperties(target);

  // What differs between the scales, one row for each. The lower band has no count column because
  // it is 1 throughout; the values shared by both bands are checked in the inner loop.
  struct Expected {
    const char16_t* scale;
    const char16_t* band1;
    ScaleFlag unit1;
    int32_t count1;
    const char16_t* format1;
    const char16_t* band2;
    ScaleFlag unit2;
    const char16_t* format2;
  };
  // Row order is list order, finest scale first. In the last row both bands have the same name and
  // unit, so only the count, 10 years against 1, and the format tell them apart.
  const Expected expected[] = {
      {u"Hour scale", u"Day band", Scale_Day, 1, u"!5", u"Hour band", Scale_Hour, u"t"},
      {u"Day scale", u"Week band", Scale_Week, 1, u"ddd dd MMM yyyy", u"Day band", Scale_Day, u"!5"},
      {u"Week scale", u"Month band", Scale_Month, 1, u"MMM yyyy", u"Week band", Scale_Week, u"dd"},
      {u"Month scale", u"Quarter band", Scale_Quarter, 1, u"MMM yy", u"Month band", Scale_Month, u"MMM"},
      {u"Year scale", u"Year band", Scale_Year, 10, u"yyyy", u"Year band", Scale_Year, u"yy"},
  };
  Ref<ITimescaleList> scales = target.get_Scales();
  ASSERT_EQ(scales->Count(), 5);
  for (int32_t i = 0; i < 5; ++i) {
    const Expected& e = expected[i];
    Ref<ITimescale> scale = scales->get_Item_scale(i);
    EXPECT_EQ(scale->get_Name(), CString(e.scale));
    // Stops the test here if a band is missing, since the two lookups below would throw on an
    // index outside the list.
    ASSERT_EQ(scale->get_Bands()->Count(), 2) << i;
    Ref<ITimescaleBand> top = scale->get_Bands()->get_Item_band(0);
    Ref<ITimescaleBand> bottom = scale->get_Bands()->get_Item_band(1);
    EXPECT_EQ(top->get_Name(), CString(e.band1)) << i;
    EXPECT_TRUE(top->get_Scale() == e.unit1) << i;
    EXPECT_EQ(top->get_Count(), e.count1) << i;
    EXPECT_EQ(top->get_DisplayFormat(), CString(e.format1)) << i;
    EXPECT_EQ(bottom->get_Name(), CString(e.band2)) << i;
    EXPECT_TRUE(bottom->get_Scale() == e.unit2) << i;
    EXPECT_EQ(bottom->get_Count(), 1) << i;
    EXPECT_EQ(bottom->get_DisplayFormat(), CString(e.format2)) << i;
    for (const Ref<ITimescaleBand>& band : {top, bottom}) {
      EXPECT_EQ(band->get_Height(), -1);
      EXPECT_EQ(band->get_Offset(), 0);
      EXPECT_FALSE(band->get_OwnerDraw());
      EXPECT_TRUE(band->get_WeekStart() == DayOfWeek::Monday);
      // The empty Css element reads back as a null class, not as an empty string.
      EXPECT_TRUE(band->get_Css()->get_CssClass().IsNull());
      EXPECT_EQ(band->get_CellWidth(), 30);  // not stored
    }
  }
  // The scales read back write the same text.
  EXPECT_EQ(StoredScales(Store(target)), StoredScales(Store(source)));
}

TEST(TimescaleStreamingTest, AFormWithoutScalesLeavesAnEmptyList) {
  TTimebarConfiguration empty(nullptr);
  const std::string form = Store(empty);
  // An empty list writes no "Scales_" property at all, so reading such a form never touches the
  // target's scales and its count stays 0.
  EXPECT_EQ(StoredScales(form), u"-");
  TTimebarConfiguration target(nullptr);
  platform::TReader(form).ReadProperties(target);
  EXPECT_EQ(target.get_Scales()->Count(), 0);
}

TEST(TimescaleStreamingTest, ChangesOfReadScalesReachTheConfiguration) {
  TTimebarConfiguration configuration(nullptr);
  // The scales arrive as a complete list here, not through Add, and the configuration must still
  // hear changes in the bands inside them.
  configuration.set_Scales(MainWindowScales());
  int changes = 0;
  // The handler is bound to a method and an object, so the count sits behind a small local type
  // that points at the variable.
  struct Counter {
    int* count;
    void Changed(TObject*, NotifyCollectionChangedEventArgs*) { ++*count; }
  } counter{&changes};
  configuration.get_CollectionChanged()->Add(NotifyCollectionChangedEventHandlerProc::Of<&Counter::Changed>(&counter));
  // Goes from 30 to 12 in the lower band of the second scale: one change three levels down, which
  // must arrive once and not once for each level.
  configuration.get_Scales()->get_Item_scale(1)->get_Bands()->get_Item_band(1)->set_CellWidth(12);
  EXPECT_EQ(changes, 1);
  // The counter is destroyed before the configuration, so its handler is taken out first.
  configuration.get_CollectionChanged()->Remove(NotifyCollectionChangedEventHandlerProc::Of<&Counter::Changed>(&counter));
}

}  // namespace
}  // namespace zelqo

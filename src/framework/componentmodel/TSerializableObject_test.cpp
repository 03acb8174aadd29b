/*
 * Checks property streaming against a fake info that records written lines and answers reads from
 * a map. SetUp registers two sample classes with the reflection layer, since the code under test
 * finds properties only through that registration. The tests then write a column, read one back,
 * and cover null values, empty text, read-only properties and a date that is out of range.
 */
#include "framework/componentmodel/TSerializableObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/FrameworkInit.h"
#include "framework/componentmodel/testing/FakeSerializationInfo.h"
#include "framework/reflection/ClassRegistration.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CException.h"
#include "framework/system/CTimeSpan.h"

namespace zelqo {
namespace {

using Lines = std::vector<std::string>;

// Serves as the nested object inside TColumn. Its one property starts null, so a fresh instance
// has nothing to write.
class TStyle : public TSerializableObject {
 public:
  CString CssClass;
};

// A column as the grid stores it: texts, numbers, a date, a span, a nested style object,
// and a published event.
class TColumn : public TSerializableObject {
 public:
  CString Caption;
  int32_t Width = 0;
  bool Frozen = false;
  CDateTime Since;
  CTimeSpan Span;
  // Created with the column because reading fills the held object and does not make a new one.
  Ref<TStyle> Css = MakeRef<TStyle>();
  // Registered without a setter, so stored style data can reach the column only through the object
  // returned here.
  Ref<IBaseInterface> get_Css() const { return Css; }
  int32_t Version = 3;  // read-only
};

class SerializableObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClass<TStyle, TSerializableObject>().Property(u"CssClass", &TStyle::CssClass, &TStyle::CssClass);
    // Css and Version are registered with a getter alone, which is what makes them read-only to
    // SetObjectData.
    RegisterClass<TColumn, TSerializableObject>()
        .Property(u"Caption", &TColumn::Caption, &TColumn::Caption)
        .Property(u"Width", &TColumn::Width, &TColumn::Width)
        .Property(u"Frozen", &TColumn::Frozen, &TColumn::Frozen)
        .Property(u"Since", &TColumn::Since, &TColumn::Since)
        .Property(u"Span", &TColumn::Span, &TColumn::Span)
        .Property(u"Css", &TColumn::get_Css)
        .Property(u"Version", &TColumn::Version)
        .Event(u"OnClick");
  }
  // Undoes SetUp after each test, so the next SetUp can register both classes again.
  void TearDown() override {
    UnregisterClass<TColumn>();
    UnregisterClass<TStyle>();
  }

  // Declared first, so it is constructed before the references below and destroyed after them.
  FrameworkScope framework;
  Ref<TColumn> column = MakeRef<TColumn>();
  Ref<FakeSerializationInfo> info = MakeRef<FakeSerializationInfo>();
};

// Width is registered second yet expected last, at index 6, so the order checked is by name and
// not by registration.
TEST_F(SerializableObjectTest, WritesEveryValueInNameOrderAndSkipsNulls) {
  column->Caption = CString(u"Start");
  column->Width = 80;
  column->Css->CssClass = CString(u"wide");
  column->GetObjectData(*info, nullptr);
  // Caption, Css (nested), Frozen, Since, Span, Version, Width; OnClick has no value.
  ASSERT_EQ(info->Written.size(), 7u);
  EXPECT_EQ(info->Written[0], "Caption=Start");
  EXPECT_EQ(info->Written[1], "Css=<nested>");
  EXPECT_EQ(info->Written[2], "Frozen=False");
  EXPECT_EQ(info->Written[6], "Width=80");
  EXPECT_EQ(info->Child(CString(u"Css")).Written, (Lines{"CssClass=wide"}));
}

TEST_F(SerializableObjectTest, AnObjectWhoseValuesAreAllNullWritesNothing) {
  Ref<TStyle> style = MakeRef<TStyle>();
  style->GetObjectData(*info, nullptr);
  EXPECT_TRUE(info->Written.empty());
}

TEST_F(SerializableObjectTest, ReadsValuesBackByTheirTypes) {
  // Since and Span are given as ticks, the form SetObjectData reads for those types. Version is
  // offered as 9 to show that the column keeps its 3.
  info->Stored = {{"Caption", "End"},
                  {"Width", "120"},
                  {"Frozen", "True"},
                  {"Since", std::to_string(CDateTime::Create(2024, 2, 29).Ticks())},
                  {"Span", std::to_string(CTimeSpan::TicksPerHour)},
                  {"Version", "9"}};
  info->Child(CString(u"Css")).Stored = {{"CssClass", "narrow"}};
  column->SetObjectData(*info, nullptr);
  EXPECT_EQ(column->Caption, CString(u"End"));
  EXPECT_EQ(column->Width, 120);
  EXPECT_TRUE(column->Frozen);
  EXPECT_EQ(column->Since.Ticks(), CDateTime::Create(2024, 2, 29).Ticks());
  EXPECT_EQ(column->Span.Ticks(), CTimeSpan::TicksPerHour);
  EXPECT_EQ(column->Version, 3);  // read-only: skipped
  // The nested element is read into the style object the column already holds.
  EXPECT_EQ(column->Css->CssClass, CString(u"narrow"));
}

TEST_F(SerializableObjectTest, AnEmptyTextLeavesThePropertyUnchanged) {
  column->Caption = CString(u"Keep");
  // The entry is present but empty, which must not overwrite "Keep".
  info->Stored = {{"Caption", ""}};
  column->SetObjectData(*info, nullptr);
  EXPECT_EQ(column->Caption, CString(u"Keep"));
}

TEST_F(SerializableObjectTest, ADateOutsideTheRangeStopsReading) {
  // Minus one tick lies below the range a date accepts.
  info->Stored = {{"Since", "-1"}, {"Width", "5"}};
  EXPECT_THROW(column->SetObjectData(*info, nullptr), ArgumentOutOfRangeException);
}

TEST_F(SerializableObjectTest, AnswersISerializable) {
  EXPECT_TRUE(Query<ISerializable>(column));
}

}  // namespace
}  // namespace zelqo

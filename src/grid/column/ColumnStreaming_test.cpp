// The column list in form files: the "Columns" fragment of the program's forms reads into
// columns of the stored classes and writes back as the same text.
#include <gtest/gtest.h>

#include <string>

#include "framework/serialization/Serializer.h"
#include "grid/column/TTreeColumn.h"
#include "grid/column/TTreeColumnList.h"
#include "platform/TFiler.h"

namespace zelqo {
namespace {

// The program's typical hierarchy column followed by its row-indicator column.
constexpr std::u16string_view HierarchyAndIndicator =
    u"<Columns>"
    u"<Item type=\"TTreeColumn\"><Caption>Description</Caption><Css><CssClass>hierarchy</CssClass></Css>"
    u"<ExpandImage><CssClass>expandimage</CssClass></ExpandImage><Frozen>False</Frozen>"
    u"<Header><CssClass>low_header</CssClass></Header><PropertyName>Description</PropertyName>"
    u"<ReadOnly>False</ReadOnly><Selectable>True</Selectable><Visible>True</Visible></Item>"
    u"<Item type=\"TTreeIndicatorColumn\"><Caption>*</Caption><Css/><ExpandImage/><Frozen>True</Frozen>"
    u"<Header/><ReadOnly>False</ReadOnly><Selectable>False</Selectable><Visible>True</Visible></Item>"
    u"</Columns>\r\n";

// A stored property value as the form reader hands it to the serializer.
Ref<TTreeColumnList> ReadColumns(std::u16string_view xml) {
  // The serializer reads from a TReader, so the text is first packed into a byte stream as one
  // wide string, the form the reader expects.
  std::string stream;
  platform::TWriter(stream).WriteWideString(xml);
  platform::TReader reader(stream);
  // No control is given, so the columns read here have none; the streaming itself does not depend
  // on one.
  Ref<TTreeColumnList> columns = MakeRef<TTreeColumnList>(nullptr);
  MakeRef<Serializer>(CString(u"Columns"), Ref<ISerializable>(columns))->ReadSerializable(reader);
  return columns;
}

// The reverse of ReadColumns: the serializer writes into a byte stream, and the wide string is
// unpacked again so that a test can compare it with a plain literal.
std::u16string WriteColumns(const Ref<TTreeColumnList>& columns) {
  std::string stream;
  platform::TWriter writer(stream);
  MakeRef<Serializer>(CString(u"Columns"), Ref<ISerializable>(columns))->WriteSerializable(writer);
  return platform::TReader(stream).ReadWideString();
}

TEST(ColumnStreamingTest, TheProgramsColumnsReadIntoColumnsOfTheirClasses) {
  Ref<TTreeColumnList> columns = ReadColumns(HierarchyAndIndicator);
  ASSERT_EQ(columns->Count(), 2);

  Ref<ITreeColumn> hierarchy = columns->get_Item_column(0);
  // Both classes answer to ITreeColumn, so only the query for ITreeIndicatorColumn tells which
  // class the type attribute produced.
  EXPECT_FALSE(Query<ITreeIndicatorColumn>(hierarchy));
  EXPECT_EQ(hierarchy->get_Caption(), CString(u"Description"));
  EXPECT_EQ(hierarchy->get_PropertyName(), CString(u"Description"));
  EXPECT_EQ(hierarchy->get_Css()->get_CssClass(), CString(u"hierarchy"));
  EXPECT_EQ(hierarchy->get_ExpandImage()->get_CssClass(), CString(u"expandimage"));
  EXPECT_EQ(hierarchy->get_Header()->get_CssClass(), CString(u"low_header"));
  // The stored Css element has a CssClass but no CssStyle, and a value missing from the text stays
  // null.
  EXPECT_TRUE(hierarchy->get_Css()->get_CssStyle().IsNull());
  EXPECT_TRUE(CString::IsNullOrEmpty(hierarchy->get_Format()));
  EXPECT_FALSE(hierarchy->get_Frozen());
  EXPECT_FALSE(hierarchy->get_ReadOnly());
  EXPECT_TRUE(hierarchy->get_Selectable());
  EXPECT_TRUE(hierarchy->get_Visible());
  // Index is not in the fragment; the expected number is the item's position in the list.
  EXPECT_EQ(hierarchy->get_Index(), 0);

  Ref<ITreeColumn> indicator = columns->get_Item_column(1);
  EXPECT_TRUE(Query<ITreeIndicatorColumn>(indicator));
  EXPECT_EQ(indicator->get_Caption(), CString(u"*"));
  EXPECT_TRUE(CString::IsNullOrEmpty(indicator->get_PropertyName()));
  EXPECT_TRUE(indicator->get_Frozen());
  EXPECT_FALSE(indicator->get_Selectable());
  // An empty Css element leaves the helper in place with a null class, not an empty string.
  EXPECT_TRUE(indicator->get_Css()->get_CssClass().IsNull());
  EXPECT_EQ(indicator->get_Index(), 1);
}

// The comparison is exact, so it also pins the element order, the short form of empty helpers, the
// missing PropertyName of the indicator column and the closing line break.
TEST(ColumnStreamingTest, ReadColumnsWriteTheSameText) {
  EXPECT_EQ(WriteColumns(ReadColumns(HierarchyAndIndicator)), HierarchyAndIndicator);
}

TEST(ColumnStreamingTest, AFormatIsStoredBetweenExpandImageAndFrozen) {
  Ref<TTreeColumnList> columns = MakeRef<TTreeColumnList>(nullptr);
  Ref<TTreeColumn> start = MakeRef<TTreeColumn>();
  start->set_Caption(u"Start");
  start->set_Format(u"d");
  // The column is wrapped as an ITreeColumn because the list accepts a value only if it holds that
  // interface.
  columns->Add(CObject(Ref<ITreeColumn>(start)));
  // Format appears because it was set, while PropertyName, left unset, is omitted. The False and
  // True values are written even where they equal the constructor's defaults.
  EXPECT_EQ(WriteColumns(columns),
            u"<Columns><Item type=\"TTreeColumn\"><Caption>Start</Caption><Css/><ExpandImage/><Format>d</Format>"
            u"<Frozen>False</Frozen><Header/><ReadOnly>False</ReadOnly><Selectable>True</Selectable>"
            u"<Visible>True</Visible></Item></Columns>\r\n");
}

// The type attribute names no known class, so reading fails with SerializationException instead of
// skipping the item or falling back to a plain column.
TEST(ColumnStreamingTest, AnUnknownColumnClassIsRefused) {
  EXPECT_THROW(ReadColumns(u"<Columns><Item type=\"TNoSuchColumn\"><Caption>x</Caption></Item></Columns>"),
               SerializationException);
}

}  // namespace
}  // namespace zelqo

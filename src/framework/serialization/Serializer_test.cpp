/*
 * Drives the serializer through whole round trips: an object is written to a byte stream as one
 * wide string of XML, and XML text is put into such a stream and read into an object. The fixture
 * first registers two classes with their properties, so that their fields are stored by name, and
 * removes them after the test. A list holder and a callback probe implement the two data methods
 * by hand, to reach list items and single values directly. Texts are compared whole, so element
 * order, omitted values and the closing CR LF are all pinned.
 */
#include "framework/serialization/Serializer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/FrameworkInit.h"
#include "framework/collections/generic/CList.h"
#include "framework/componentmodel/TSerializableObject.h"
#include "framework/reflection/Assembly.h"
#include "framework/reflection/ClassRegistration.h"
#include "framework/system/CDateTime.h"
#include "framework/system/Exception.h"

namespace zelqo {
namespace {

class TStyle : public TSerializableObject {
 public:
  CString CssClass;
  CString CssStyle;
};

class TColumn : public TSerializableObject {
 public:
  CString Caption;
  // Made together with the column, so Style() has an object to cast and a read finds a style to
  // fill. The fixture registers this property with one accessor where the plain fields get two.
  Ref<ISerializable> Css = MakeRef<TStyle>();
  bool Frozen = false;
  TStyle& Style() { return dynamic_cast<TStyle&>(*Css); }
};

using ColumnList = CList<Ref<IBaseInterface>>;

// A column collection that stores its items straight into its own element.
class TColumns final : public Implements<TBaseInterfacedObject, ISerializable> {
 public:
  explicit TColumns(bool saveTypeData = false) : SaveTypeData_(saveTypeData) {}
  Ref<ColumnList> Items = MakeRef<ColumnList>();
  void GetObjectData(SerializationInfo& info, StreamingContext*) override {
    // The null name puts the Item elements straight under the object's own element. The last
    // argument decides whether every item names its class or just the first.
    info.AddValue(CString(), Query<IEnumerable>(Items), SaveTypeData_);
  }
  void SetObjectData(SerializationInfo& info, StreamingContext*) override { info.GetList(CString(), Items->AsIList()); }
  // The list holds interface references, so the cast starts from the object behind one. An item of
  // another class throws std::bad_cast and fails the test.
  TColumn& At(int32_t i) { return dynamic_cast<TColumn&>(*Items->get_Item(i)->GetObject()); }

 private:
  bool SaveTypeData_;
};

// Writes whatever the test asks of the store, and reads through a callback.
class TProbe final : public Implements<TBaseInterfacedObject, ISerializable> {
 public:
  // Set the callback a test is going to use before serializing: calling an empty std::function
  // throws std::bad_function_call.
  std::function<void(SerializationInfo&)> Write;
  std::function<void(SerializationInfo&)> Read;
  void GetObjectData(SerializationInfo& info, StreamingContext*) override { Write(info); }
  void SetObjectData(SerializationInfo& info, StreamingContext*) override { Read(info); }
};

class SerializerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClass<TStyle, TSerializableObject>()
        .Property(u"CssClass", &TStyle::CssClass, &TStyle::CssClass)
        .Property(u"CssStyle", &TStyle::CssStyle, &TStyle::CssStyle);
    RegisterClass<TColumn, TSerializableObject>()
        .Property(u"Caption", &TColumn::Caption, &TColumn::Caption)
        .Property(u"Css", &TColumn::Css)
        .Property(u"Frozen", &TColumn::Frozen, &TColumn::Frozen);
    // Lets a list reader create the class from the name in a type attribute. TStyle needs no such
    // entry, because a style is made by its column and its element carries no type.
    Assembly::RegisterClass<TColumn>();
  }
  // The registrations outlive the fixture object, so they are taken back here, in reverse order,
  // before the next SetUp makes them again.
  void TearDown() override {
    Assembly::UnRegisterClass<TColumn>();
    UnregisterClass<TColumn>();
    UnregisterClass<TStyle>();
  }

  // The stored wide string of object under the root name.
  static std::u16string Write(const char16_t* name, Ref<ISerializable> object) {
    std::string stream;
    platform::TWriter writer(stream);
    MakeRef<Serializer>(CString(name), std::move(object))->WriteSerializable(writer);
    return platform::TReader(stream).ReadWideString();
  }
  // The root name given here matches none of the texts read, which shows that reading does not
  // compare it with the root element.
  static void Read(std::u16string_view xml, Ref<ISerializable> object) {
    std::string stream;
    platform::TWriter(stream).WriteWideString(xml);
    platform::TReader reader(stream);
    MakeRef<Serializer>(CString(u"ignored"), std::move(object))->ReadSerializable(reader);
  }

  // As a member it is built before SetUp and destroyed after TearDown, so registration and removal
  // both run inside its lifetime.
  FrameworkScope framework;
};

TEST_F(SerializerTest, AnEmptyStyleIsStoredAsCssAndCrLf) {
  Ref<TStyle> style = MakeRef<TStyle>();
  EXPECT_EQ(Write(u"Css", style), u"<Css/>\r\n");
  // Null strings were left out above, so the text says nothing about CssClass. Reading must then
  // leave the field as it is and not reset it.
  style->CssClass = CString(u"kept");
  Read(u"<Css/>\r\n", style);
  EXPECT_EQ(style->CssClass, CString(u"kept"));
}

TEST_F(SerializerTest, ColumnsCarryTheFirstItemsClassAndNestedStyles) {
  Ref<TColumns> columns = MakeRef<TColumns>();
  auto name = MakeRef<TColumn>();
  name->Caption = CString(u"Name");
  name->Style().CssClass = CString(u"c");
  auto start = MakeRef<TColumn>();
  start->Caption = CString(u"Start");
  start->Frozen = true;
  columns->Items->Add(name);
  columns->Items->Add(start);
  // Only the first item names its class. The null CssStyle is left out, while Frozen is written
  // even when False.
  const std::u16string xml = Write(u"Columns", columns);
  EXPECT_EQ(xml,
            u"<Columns><Item type=\"TColumn\"><Caption>Name</Caption><Css><CssClass>c</CssClass></Css>"
            u"<Frozen>False</Frozen></Item><Item><Caption>Start</Caption><Css/><Frozen>True</Frozen></Item>"
            u"</Columns>\r\n");

  Ref<TColumns> back = MakeRef<TColumns>();
  Read(xml, back);
  // An assertion that stops the test, since At(1) below needs a second item. That item has no type
  // attribute and must still come back as a TColumn.
  ASSERT_EQ(back->Items->Count(), 2);
  EXPECT_EQ(back->At(0).Caption, CString(u"Name"));
  EXPECT_EQ(back->At(0).Style().CssClass, CString(u"c"));
  EXPECT_FALSE(back->At(0).Frozen);
  EXPECT_EQ(back->At(1).Caption, CString(u"Start"));
  EXPECT_TRUE(back->At(1).Frozen);
}

TEST_F(SerializerTest, SaveTypeDataNamesEveryItem) {
  Ref<TColumns> columns = MakeRef<TColumns>(true);
  columns->Items->Add(MakeRef<TColumn>());
  columns->Items->Add(MakeRef<TColumn>());
  EXPECT_EQ(Write(u"Columns", columns),
            u"<Columns><Item type=\"TColumn\"><Css/><Frozen>False</Frozen></Item>"
            u"<Item type=\"TColumn\"><Css/><Frozen>False</Frozen></Item></Columns>\r\n");
}

TEST_F(SerializerTest, ListItemsThatCannotBeCreated) {
  const struct {
    const char16_t* xml;
    const char16_t* message;
  } cases[] = {
      {u"<Columns><Item type=\"X\"/></Columns>", u"Failed to instantiate object of type 'X'"},
      {u"<Columns><Item/></Columns>", u"Failed to instantiate item for list ''"},
  };
  // The name X is not registered, and the second text gives its first item no class at all, so
  // there is no earlier one to take over. The quotes in that message are empty because the list
  // has no name.
  for (const auto& c : cases) {
    try {
      Read(c.xml, MakeRef<TColumns>());
      ADD_FAILURE() << "no exception";
    } catch (const SerializationException& e) {
      EXPECT_EQ(e.GetMessage(), CString(c.message));
      EXPECT_EQ(e.GetHResult(), -1);
    }
  }
}

TEST_F(SerializerTest, AnEmptyListReadsBackEmpty) {
  Ref<TColumns> empty = MakeRef<TColumns>();
  const std::u16string xml = Write(u"Columns", empty);
  EXPECT_EQ(xml, u"<Columns/>\r\n");
  Ref<TColumns> back = MakeRef<TColumns>();
  Read(xml, back);
  // The list starts empty as well, so this shows that the read adds no item and does not throw.
  EXPECT_EQ(back->Items->Count(), 0);
}

TEST_F(SerializerTest, ValuesByKind) {
  Ref<TProbe> probe = MakeRef<TProbe>();
  // Five of these ten leave no element: the null string, the empty string, the character, the date
  // of zero ticks and the empty variant. L is 2 to the power of 40, which does not fit in 32 bits.
  probe->Write = [](SerializationInfo& info) {
    info.AddValue(CString(u"I"), int32_t{-5});
    info.AddValue(CString(u"L"), int64_t{1} << 40);
    info.AddValue(CString(u"S"), CString());
    info.AddValue(CString(u"E"), CString(u""));
    info.AddValue(CString(u"C"), CObject(u'x'), false);  // characters have no stored form
    info.AddValue(CString(u"B"), CObject(true), false);
    info.AddValue(CString(u"D"), CDateTime::Create(2000, 1, 1).ToCObject(), false);
    info.AddValue(CString(u"Z"), CDateTime::Create(int64_t{0}).ToCObject(), false);
    info.AddValue(CString(u"V"), Variant());
    info.AddValue(CString(u"W"), Variant::FromInt32(7));
  };
  // 2000-01-01 is 630,822,816,000,000,000 ticks after 0001-01-01.
  EXPECT_EQ(Write(u"T", probe),
            u"<T><I>-5</I><L>1099511627776</L><B>True</B><D>630822816000000000</D><W>7</W></T>\r\n");
}

TEST_F(SerializerTest, NamesAndValuesAreRequired) {
  Ref<TProbe> probe = MakeRef<TProbe>();
  // The exceptions are caught inside the callback so that writing can finish. The bare root
  // element then proves that a refused call leaves nothing behind.
  probe->Write = [](SerializationInfo& info) {
    try {
      info.AddValue(CString(), CObject(1), false);
      ADD_FAILURE();
    } catch (const ArgumentNullException& e) {
      EXPECT_EQ(e.GetMessage(), CString(u"name"));
    }
    try {
      info.AddValue(CString(u"n"), CObject(), false);
      ADD_FAILURE();
    } catch (const ArgumentNullException& e) {
      EXPECT_EQ(e.GetMessage(), CString(u"AObject"));
    }
  };
  EXPECT_EQ(Write(u"T", probe), u"<T/>\r\n");
}

TEST_F(SerializerTest, ReadingValues) {
  Ref<TProbe> probe = MakeRef<TProbe>();
  probe->Read = [](SerializationInfo& info) {
    EXPECT_EQ(info.GetInt32(CString(u"I")), -5);
    EXPECT_EQ(info.GetInt64(CString(u"L")), int64_t{1} << 40);
    // A missing element and an empty one both read as 0, but text that is no number throws. The
    // lookups of Missing add no entry, so Count stays at the four child elements.
    EXPECT_EQ(info.GetInt32(CString(u"Missing")), 0);
    EXPECT_EQ(info.GetInt32(CString(u"Empty")), 0);
    EXPECT_TRUE(info.GetString(CString(u"Missing")).IsNull());
    EXPECT_EQ(info.GetString(CString(u"S")), CString(u"a b"));
    EXPECT_THROW(info.GetInt32(CString(u"S")), EConvertError);
    EXPECT_EQ(info.Count(), 4);
    info.set_ActiveIndex(3);
    EXPECT_EQ(info.get_ActiveIndex(), 3);
  };
  Read(u"<T><I>-5</I><L>1099511627776</L><Empty/><S>a b</S></T>", probe);
}

TEST_F(SerializerTest, MalformedTextIsTheXmlParseError) {
  // The root element is never closed. The parser's own exception type comes through, unlike the
  // SerializationException for list items.
  EXPECT_THROW(Read(u"<Css>", MakeRef<TStyle>()), platform::XmlParseError);
}

}  // namespace
}  // namespace zelqo

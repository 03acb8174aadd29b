/*
 * These tests stream published properties out of a component and back into a second one. Store
 * yields the bytes, StoredNames lists the property names found in them, and
 * TReader::ReadProperties fills a target that starts with different values, so a match has to come
 * from the stream. Where a stream needs a particular stored type or an invalid value, the test
 * builds it by hand with TWriter. The fixture registers the property classes before each test and
 * removes them afterwards, since the serializers work from that registration.
 */
#include "framework/serialization/CTypeSerializer.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/FrameworkInit.h"
#include "framework/componentmodel/TSerializableObject.h"
#include "framework/reflection/ClassRegistration.h"
#include "framework/serialization/Serializer.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CTimeSpan.h"
#include "framework/testing/FormStreams.h"

namespace zelqo {
namespace {

using testing_forms::Store;
using testing_forms::StoredNames;

class TStyle : public TSerializableObject {
 public:
  CString CssClass;
};

// The published properties of a control.
class TControlProps : public TSerializableObject {
 public:
  CString Title;
  CObject Value;
  // Not zero, so a fresh control stores Span_. Tests that expect Css_ alone or first must set the
  // span to 0.
  CTimeSpan Span = CTimeSpan(int64_t{7});
  CDateTime Date;
  // Reading fills an existing object, so a target control needs its style before the stream is
  // read.
  Ref<ISerializable> Css = MakeRef<TStyle>();
};

class TControl final : public platform::TComponent {
 public:
  TControl() : TComponent(nullptr) {}
  Ref<TControlProps> Props = MakeRef<TControlProps>();
  // The base definition is not called, and the properties come from Props rather than from the
  // control, so the stream holds just the serializer's own names.
  void DefineProperties(platform::TFiler& filer) override { DefineSerializableProperties(*Props, filer); }
};

// A component that stores one serializable value under a name of its own.
class TModelHolder final : public platform::TComponent {
 public:
  TModelHolder() : TComponent(nullptr) {}
  CObject Model;
  void DefineProperties(platform::TFiler& filer) override {
    DefineSerializableProperty(*this, filer, CString(u"ProjectDataModel"), Model);
  }
};

class CTypeSerializerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClass<TStyle, TSerializableObject>().Property(u"CssClass", &TStyle::CssClass, &TStyle::CssClass);
    // Css is registered with a single accessor, unlike its neighbours, which pass one for reading
    // and one for writing.
    RegisterClass<TControlProps, TSerializableObject>()
        .Property(u"Title", &TControlProps::Title, &TControlProps::Title)
        .Property(u"Value", &TControlProps::Value, &TControlProps::Value)
        .Property(u"Span", &TControlProps::Span, &TControlProps::Span)
        .Property(u"Date", &TControlProps::Date, &TControlProps::Date)
        .Property(u"Css", &TControlProps::Css);
  }
  void TearDown() override {
    UnregisterClass<TControlProps>();
    UnregisterClass<TStyle>();
  }

  // As a member it is constructed before SetUp and destroyed after TearDown, so classes are
  // registered and removed while the framework is up.
  FrameworkScope framework;
};

TEST_F(CTypeSerializerTest, OnlyValuesThatArePresentAreStored) {
  TControl control;
  // Each value here is present but falls under a skip rule: zero ticks, empty text, a kind without
  // a stored form. The second half repeats the check with a negative span and with nulls.
  control.Props->Span = CTimeSpan(int64_t{0});
  control.Props->Title = CString(u"");
  control.Props->Value = CObject(u'x');  // a character has no stored form
  EXPECT_EQ(StoredNames(Store(control)), u"Css_;");
  control.Props->Span = CTimeSpan(int64_t{-1});
  control.Props->Title = CString();
  control.Props->Value = CObject();
  EXPECT_EQ(StoredNames(Store(control)), u"Css_;");
}

TEST_F(CTypeSerializerTest, RecordsRoundTrip) {
  TControl source;
  source.Props->Title = CString(u"Gantt");
  // Needs more than 32 bits, so a narrowed tick count would fail the comparison below.
  source.Props->Span = CTimeSpan(int64_t{1} << 40);
  source.Props->Date = CDateTime::Create(2024, 2, 29);
  dynamic_cast<TStyle&>(*source.Props->Css).CssClass = CString(u"bar");
  const std::string form = Store(source);
  // The names come out in alphabetical order, not in the order of registration. Value_ is missing
  // because the value was left null.
  EXPECT_EQ(StoredNames(form), u"Css_;Date_;Span_;Title_;");

  TControl target;
  // Differs from both the default 7 and the stored 1 << 40, so the check on Span proves that it
  // was read.
  target.Props->Span = CTimeSpan(int64_t{3});
  platform::TReader(form).ReadProperties(target);
  EXPECT_EQ(target.Props->Title, CString(u"Gantt"));
  EXPECT_EQ(target.Props->Span.Ticks(), int64_t{1} << 40);
  EXPECT_EQ(target.Props->Date.Ticks(), CDateTime::Create(2024, 2, 29).Ticks());
  EXPECT_EQ(dynamic_cast<TStyle&>(*target.Props->Css).CssClass, CString(u"bar"));
}

TEST_F(CTypeSerializerTest, AnEmptyStyleIsStoredAsItsDocument) {
  TControl control;
  control.Props->Span = CTimeSpan(int64_t{0});
  const std::string form = Store(control);
  platform::TReader r(form);
  EXPECT_EQ(r.ReadPropName(), u"Css_");
  // The root is named after the property without the "_". The unset CssClass adds no child, yet
  // the style itself is still stored.
  EXPECT_EQ(r.ReadWideString(), u"<Css/>\r\n");
}

// A CObject keeps values that the typed properties skip: an empty string and a negative time span
// are both stored and come back with their kind. The Int64 5 returns as an Int32, while 1 << 40
// does not fit 32 bits and stays an Int64.
TEST_F(CTypeSerializerTest, CObjectValuesRoundTripByKind) {
  const struct {
    CObject stored;
    TTypes readKind;
  } cases[] = {
      {CObject(int64_t{5}), System_Int32},  // a small Int64 is written as a small integer
      {CObject(int64_t{1} << 40), System_Int64},
      {CObject(int32_t{-70000}), System_Int32},
      {CObject(CString(u"text")), System_String},
      {CObject(CString(u"")), System_String},
      {CObject(true), System_Boolean},
      {CObject(false), System_Boolean},
      {CObject(2.5), System_Double},
      {CObject::DBNullValue(), System_DBNull},
      {CDateTime::Create(2001, 5, 6).ToCObject(), System_DateTime},
      {CTimeSpan(int64_t{-123456789}).ToCObject(), System_TimeSpan},
  };
  for (const auto& c : cases) {
    TControl source;
    source.Props->Value = c.stored;
    const std::string form = Store(source);
    TControl target;
    platform::TReader(form).ReadProperties(target);
    const CObject& read = target.Props->Value;
    // ASSERT ends the whole test at the first wrong kind, so the message names the value that
    // failed.
    ASSERT_EQ(read.GetKind(), c.readKind) << c.stored.ToString().ToUtf8();
    if (c.readKind != System_DBNull) {
      EXPECT_EQ(read.ToString(), c.stored.ToString());
    }
  }
}

TEST_F(CTypeSerializerTest, ReadsOtherStoredValueTypes) {
  const struct {
    // Built with an explicit length, because some of the values contain zero bytes that would end
    // a plain C string.
    std::string value;
    TTypes kind;
  } cases[] = {
      {std::string("\x0D", 1), System_Object},                         // nil: the null value
      {std::string("\x06\x01" "a", 3), System_String},                 // short string
      {std::string("\x0F\x00\x00\xc0\x3f", 5), System_Double},         // single 1.5
      {std::string("\x13\x05\x00\x00\x00\x00\x00\x00\x00", 9), System_Int64},
  };
  for (const auto& c : cases) {
    std::string form;
    platform::TWriter w(form);
    w.WritePropName(u"Value_");
    w.Write(c.value.data(), c.value.size());
    w.WriteListEnd();
    TControl target;
    // Starts as an Int32, a kind that no case expects, so a value left unread fails the check.
    // This matters most for nil, which has to replace the old value with null.
    target.Props->Value = CObject(1);
    platform::TReader(form).ReadProperties(target);
    EXPECT_EQ(target.Props->Value.GetKind(), c.kind);
  }
}

TEST_F(CTypeSerializerTest, AnUnexpectedValueTypeIsAReadError) {
  std::string form;
  platform::TWriter w(form);
  w.WritePropName(u"Value_");
  // The type alone must raise the error, so neither a value nor a list end follows.
  w.WriteValue(platform::vaIdent);
  TControl target;
  // Caught by hand because the message is checked as well as the type; FAIL covers the case where
  // nothing is thrown.
  try {
    platform::TReader(form).ReadProperties(target);
    FAIL();
  } catch (const platform::EReadError& e) {
    EXPECT_STREQ(e.what(), "Read error");
  }
}

TEST_F(CTypeSerializerTest, ADateOutOfRangeIsRefused) {
  std::string form;
  platform::TWriter w(form);
  w.WritePropName(u"Date_");
  // One tick past the largest valid date, the smallest value that must be refused.
  w.WriteInteger(CDateTime::MaxTicks + 1);
  w.WriteListEnd();
  TControl target;
  EXPECT_THROW(platform::TReader(form).ReadProperties(target), ArgumentOutOfRangeException);
}

TEST_F(CTypeSerializerTest, ASerializableValueUnderItsOwnName) {
  TModelHolder holder;
  Ref<TStyle> style = MakeRef<TStyle>();
  style->CssClass = CString(u"m");
  holder.Model = CObject(Ref<IBaseInterface>(style));
  const std::string form = Store(holder);
  platform::TReader r(form);
  EXPECT_EQ(r.ReadPropName(), u"ProjectDataModel");
  EXPECT_EQ(r.ReadWideString(), u"<ProjectDataModel><CssClass>m</CssClass></ProjectDataModel>\r\n");

  TModelHolder target;
  Ref<TStyle> into = MakeRef<TStyle>();
  // The model is held as an object here and as an interface above, so both forms are covered.
  // Checking into afterwards shows that the existing object was filled, not replaced.
  target.Model = CObject::FromObject(into.get());
  platform::TReader(form).ReadProperties(target);
  EXPECT_EQ(into->CssClass, CString(u"m"));

  TModelHolder plain;
  plain.Model = CObject(3);
  EXPECT_EQ(Store(plain), std::string(1, '\0'));  // nothing defined: only the end of the list
}

}  // namespace
}  // namespace zelqo

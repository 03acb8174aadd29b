/*
 * Pins down the byte format that TWriter produces and TReader accepts, first value by value and
 * then as whole property lists. The value tests either write and read back through the same string
 * or feed the reader bytes spelled out by hand, so that a change of format made on both sides
 * still shows. TStored then carries two properties through WriteProperties and ReadProperties,
 * where its single DefineProperties serves both directions. Each reader works on a view of its
 * string, which therefore has to stay alive and unchanged while it is read.
 */
#include "platform/TFiler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/TComponent.h"

namespace zelqo::platform {
namespace {

// The cases sit on the edges of the ranges: 127 still fits one byte while 128 needs two, and
// -32769 is one below the lowest Int16, so it takes four.
TEST(TWriter, IntegersTakeTheSmallestType) {
  const struct {
    int64_t value;
    TValueType type;
    size_t bytes;
  } cases[] = {
      {0, vaInt8, 1},          {-128, vaInt8, 1},           {127, vaInt8, 1},
      {128, vaInt16, 2},       {-32769, vaInt32, 4},        {INT32_MAX, vaInt32, 4},
      {int64_t{1} << 40, vaInt64, 8}, {INT64_MIN, vaInt64, 8},
  };
  for (const auto& c : cases) {
    std::string out;
    TWriter(out).WriteInteger(c.value);
    // Type byte plus payload. This is an ASSERT because the next line indexes the string.
    ASSERT_EQ(out.size(), 1 + c.bytes) << c.value;
    EXPECT_EQ(static_cast<TValueType>(out[0]), c.type) << c.value;
    TReader r(out);
    EXPECT_EQ(r.ReadInt64(), c.value);
    EXPECT_TRUE(r.AtEnd());
  }
}

TEST(TWriter, WideStringsAreCountedUtf16) {
  std::string out;
  TWriter(out).WriteWideString(u"A\u00e9");
  // Type 0x12 (18, vaWString), the count 2 in four bytes, then two units of two bytes: 1 + 4 + 4 =
  // 9. The length is passed explicitly because the zero bytes would otherwise end the string
  // early.
  EXPECT_EQ(out, std::string("\x12\x02\x00\x00\x00" "A\x00\xe9\x00", 9));
  TReader r(out);
  EXPECT_EQ(r.ReadWideString(), u"A\u00e9");
}

TEST(TReader, ReadsEveryStringForm) {
  const struct {
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {std::string("\x06\x02" "ab", 4), u"ab"},
      {std::string("\x0C\x01\x00\x00\x00\xe9", 6), u"\u00e9"},             // long string, Latin-1
      {std::string("\x14\x02\x00\x00\x00\xc3\xa9", 7), u"\u00e9"},         // UTF-8
  };
  for (const auto& c : cases) {
    TReader r(c.bytes);
    EXPECT_EQ(r.ReadWideString(), c.text);
  }
}

TEST(TReader, ReadsDoublesSinglesExtendedAndCurrency) {
  std::string out;
  TWriter w(out);
  w.WriteDouble(2.5);
  const float single = 0.75f;
  w.WriteValue(vaSingle);
  // Write adds no type byte, which is why WriteValue has to come first for each of these
  // hand-framed values.
  w.Write(&single, sizeof single);
  // 1.5 as an 80-bit extended: mantissa 0xC000000000000000, exponent 16383.
  const unsigned char extended[10] = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F};
  w.WriteValue(vaExtended);
  w.Write(extended, sizeof extended);
  const int64_t currency = 12345;  // 1.2345 in units of 1/10,000
  w.WriteValue(vaCurrency);
  w.Write(&currency, sizeof currency);
  TReader r(out);
  EXPECT_EQ(r.ReadDouble(), 2.5);
  EXPECT_EQ(r.ReadDouble(), 0.75);
  EXPECT_EQ(r.ReadDouble(), 1.5);
  // 12345 / 10000 has no exact binary form, so this compares with a tolerance; the three values
  // above are exact.
  EXPECT_DOUBLE_EQ(r.ReadCurrency(), 1.2345);
}

TEST(TReader, TruncatedOrUnexpectedDataRaises) {
  // An Int32 with only one of its four bytes.
  EXPECT_THROW(TReader(std::string_view("\x04\x01", 2)).ReadInteger(), EReadError);
  // The count claims 0x7FFFFFFF units and none follow.
  EXPECT_THROW(TReader(std::string_view("\x12\xff\xff\xff\x7f", 5)).ReadWideString(), EReadError);
  EXPECT_THROW(TReader(std::string_view("\x09", 1)).ReadInteger(), EReadError);
  EXPECT_THROW(TReader(std::string_view()).NextValue(), EReadError);
}

TEST(TReader, NextValueLooksAtTheLowSevenBits) {
  std::string data("\x89", 1);  // true, with the high bit set
  TReader r(data);
  EXPECT_EQ(r.NextValue(), vaTrue);
  EXPECT_TRUE(r.ReadBoolean());
}

class TStored final : public TComponent {
 public:
  using TComponent::TComponent;
  std::u16string Caption;
  int64_t Width = 0;
  void DefineProperties(TFiler& filer) override {
    filer.DefineProperty(u"Caption_", [this](TReader& r) { Caption = r.ReadWideString(); },
                         [this](TWriter& w) { w.WriteWideString(Caption); }, !Caption.empty());
    // Zero and negative widths count as absent and are not stored.
    filer.DefineProperty(u"Width", [this](TReader& r) { Width = r.ReadInt64(); },
                         [this](TWriter& w) { w.WriteInteger(Width); }, Width > 0);
  }
};

TEST(TFiler, DefinedPropertiesRoundTripAndAbsentOnesAreNotWritten) {
  TStored source(nullptr);
  source.Caption = u"Tasks";
  std::string form;
  TWriter(form).WriteProperties(source);
  // The length byte 8 and the eight letters of the name. The literal is split because the C would
  // otherwise be read as part of the hex escape.
  EXPECT_EQ(form.substr(0, 9), std::string("\x08" "Caption_", 9));
  EXPECT_EQ(form.find("Width"), std::string::npos);

  TStored target(nullptr);
  target.Width = 7;
  TReader(form).ReadProperties(target);
  EXPECT_EQ(target.Caption, u"Tasks");
  EXPECT_EQ(target.Width, 7);  // not stored, left as it was
}

TEST(TFiler, AnUnknownPropertyNameRaises) {
  std::string form;
  TWriter w(form);
  w.WritePropName(u"Css_");
  // The value is well formed, so only the name can cause the error.
  w.WriteWideString(u"<Css/>\r\n");
  w.WriteListEnd();
  TStored target(nullptr);
  try {
    TReader(form).ReadProperties(target);
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Property Css_ does not exist");
  }
}

}  // namespace
}  // namespace zelqo::platform

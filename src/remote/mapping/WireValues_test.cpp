// The value conversions between wire structs and the model: empty dates, the tick range,
// null and empty texts, IDs and the unit's data type.
#include <gtest/gtest.h>

#include "framework/system/CException.h"
#include "remote/mapping/WireValues.h"

namespace zelqo {
namespace {

Ref<contract::DateTime64> WireDate(int64_t ticks) {
  Ref<contract::DateTime64> wire = MakeRef<contract::DateTime64>();
  wire->set_Ticks(ticks);
  return wire;
}

TEST(WireValues, AnAbsentDateReadsAsTheEmptyDateAndTheEmptyDateWritesNoStruct) {
  EXPECT_EQ(WireDateToDateTime(nullptr).Ticks(), CDateTime::MinValue().Ticks());
  EXPECT_FALSE(DateTimeToWire(CDateTime::MinValue()));
  // An ordinary date must come back with the same ticks, which shows that neither direction rounds
  // or shifts it.
  const CDateTime date = CDateTime::Create(2026, 3, 14);
  Ref<contract::DateTime64> wire = DateTimeToWire(date);
  ASSERT_TRUE(wire);
  EXPECT_EQ(wire->get_Ticks(), date.Ticks());
  EXPECT_EQ(WireDateToDateTime(wire).Ticks(), date.Ticks());
}

TEST(WireValues, TicksOutsideTheFrameworksRangeRaise) {
  // The nearest values beyond each end of the range; MaxTicks itself is converted after the loop,
  // so a bound that is off by one fails on one side or the other.
  const int64_t cases[] = {CDateTime::MaxTicks + 1, -1};
  for (int64_t ticks : cases) {
    SCOPED_TRACE(ticks);
    try {
      WireDateToDateTime(WireDate(ticks));
      // Reached only when the conversion returned normally; it records the failure without leaving
      // the test, so the other value is still tried.
      ADD_FAILURE() << "no exception";
    } catch (const ArgumentOutOfRangeException& e) {
      EXPECT_NE(std::string(e.what()).find("ArgumentOutOfRange_DateTimeBadTicks"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(WireDateToDateTime(WireDate(CDateTime::MaxTicks)).Ticks(), CDateTime::MaxTicks);
}

TEST(WireValues, SpansTravelAsTicksAndAnAbsentSpanIsZero) {
  EXPECT_EQ(WireSpanToTimeSpan(nullptr).Ticks(), 0);
  const CTimeSpan span(-3 * CTimeSpan::TicksPerHour);  // a negative lag
  EXPECT_EQ(WireSpanToTimeSpan(TimeSpanToWire(span)).Ticks(), span.Ticks());
}

TEST(WireValues, OnlyDescriptionTextsTurnEmptyIntoNull) {
  EXPECT_TRUE(ToCString(CString(u"")).IsNull());
  EXPECT_EQ(ToCString(CString(u"a")).ToUtf8(), "a");
  // Null and length are checked separately, because the wire text has to be present as well as
  // empty.
  const CString written = ToWireText(CString());
  EXPECT_FALSE(written.IsNull());
  EXPECT_EQ(written.GetLength(), 0);
}

TEST(WireValues, IdsAreInt64AndNoReferenceIsZero) {
  EXPECT_EQ(ToWireID(CObject()), 0);
  EXPECT_EQ(ToWireID(CObject(int64_t{-12})), -12);
  // An Int32 ID is widened on the way out, so a model ID need not be held as Int64.
  EXPECT_EQ(ToWireID(CObject(int32_t{7})), 7);
  EXPECT_EQ(WireIDOf(nullptr), 0);
  // The kind is checked, not the number: an ID from the wire is held as Int64 even when it is as
  // small as 5.
  EXPECT_EQ(FromWireID(5).GetKind(), System_Int64);
}

TEST(WireValues, TheUnitsDataTypeIsItsTTypesOrdinal) {
  // writtenBack stands apart from ordinal because the last two rows do not return to the number
  // they started from.
  const struct {
    int32_t ordinal;
    TTypes kind;
    int32_t writtenBack;
  } cases[] = {
      {11, System_Double, 11},
      {6, System_Int32, 6},
      {5, System_String, 5},
      {200, System_Unknown, System_Unknown},  // a number the framework does not know
      {-1, System_Unknown, System_Unknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ordinal);
    const Type type = WireDataTypeToType(c.ordinal);
    EXPECT_EQ(type.GetInternalType(), c.kind);
    EXPECT_EQ(TypeToWireDataType(type), c.writtenBack);
  }
  // A default Type takes the branch for a type not set, which the table above does not ask for.
  EXPECT_EQ(TypeToWireDataType(Type()), 0);
}

}  // namespace
}  // namespace zelqo

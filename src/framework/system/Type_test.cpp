/*
 * Tests how Type compares, names and looks up types, and that class records are unique. The
 * fixtures are two empty classes, two enumeration records and two interface ids.
 */
#include "framework/system/Type.h"

#include <gtest/gtest.h>

#include "framework/system/BaseInterface.h"
#include "framework/system/CException.h"

namespace zelqo {
namespace {

class TAlpha : public TObject {};
class TBeta : public TObject {};

constexpr const char16_t* FlagNames[] = {u"Off", u"On"};
// The two records share their member names but have different addresses, so a comparison by
// TypeInfo would tell them apart.
constinit TypeInfo FlagA{u"FlagA", TypeKind::Enumeration, nullptr, FlagNames};
constinit TypeInfo FlagB{u"FlagB", TypeKind::Enumeration, nullptr, FlagNames};

// The ids differ only in the last digit, so equality has to reach the final byte.
constexpr GUID IdOne = Guid("{11111111-2222-3333-4444-555555555555}");
constexpr GUID IdTwo = Guid("{11111111-2222-3333-4444-555555555556}");

TEST(Type, EqualityDependsOnTheKind) {
  // Enumerations compare by kind only.
  EXPECT_TRUE(Type(System_Enum, &FlagA) == Type(System_Enum, &FlagB));
  // Objects compare by class.
  EXPECT_FALSE(Type::FromClass<TAlpha>() == Type::FromClass<TBeta>());
  EXPECT_TRUE(Type::FromClass<TAlpha>() == Type::FromClass<TAlpha>());
  TAlpha a;
  // One side carries an instance and the other does not: the instance plays no part in equality.
  EXPECT_TRUE(Type::FromObject(&a) == Type::FromClass<TAlpha>());
  // Interfaces compare by id.
  EXPECT_TRUE(Type(IdOne) == Type(IdOne));
  EXPECT_FALSE(Type(IdOne) == Type(IdTwo));
  EXPECT_FALSE(Type(System_Int32) == Type(System_Int64));
}

// GetName must throw here as well, since without a TypeInfo it falls back to the kind, which is
// checked.
TEST(Type, NotInitialisedUntilConstructed) {
  Type t;
  EXPECT_TRUE(t == nullptr);
  EXPECT_FALSE(Type(System_Object) == nullptr);
  EXPECT_THROW(t.GetInternalType(), NullReferenceException);
  EXPECT_THROW(t.GetName(), NullReferenceException);
  // Both sides have the same kind and no TypeInfo; only the initialised flag differs.
  EXPECT_FALSE(t == Type(System_Object));
}

TEST(Type, NameComesFromTheTypeInformationOrTheKind) {
  EXPECT_EQ(Type(System_Int32).GetName().ToNativeString(), u"Int32");
  EXPECT_EQ(Type(System_Object).GetName().ToNativeString(), u"[object]");
  // The record's own name wins over the kind's display name, which would be "Enum".
  EXPECT_EQ(Type(System_Enum, &FlagA).GetName().ToNativeString(), u"FlagA");
  EXPECT_EQ(Type::FromClass<TAlpha>().Name().ToNativeString(), u"TAlpha");
  // The hash code is the kind's number, so inserting a kind before System_Double in TTypes breaks
  // this line.
  EXPECT_EQ(Type(System_Double).GetHashCode(), 11);
}

TEST(Type, ByNameIsCaseSensitive) {
  EXPECT_EQ(Type::GetTypeByName(CString(u"Timespan"), false).GetInternalType(), System_TimeSpan);
  // The enumerator is spelt TimeSpan but the display name is "Timespan", so this spelling finds
  // nothing.
  EXPECT_EQ(Type::GetTypeByName(CString(u"TimeSpan"), false).GetInternalType(), System_Unknown);
  EXPECT_THROW(Type::GetTypeByName(CString(u"TimeSpan"), true), ArgumentOutOfRangeException);
  // A null name throws even when throwOnError is false; the flag covers only names that do not
  // match.
  EXPECT_THROW(Type::GetTypeByName(CString(), false), ArgumentNullException);
  EXPECT_EQ(Type::GetTypeByName(CString(u"[array]"), true).GetInternalType(), System_Array);
}

TEST(TypeInfo, ClassNamesAreUnqualifiedAndOneRecordPerClass) {
  EXPECT_EQ(DemangledClassName(typeid(TAlpha)), u"TAlpha");
  // Compares addresses, not contents: a second request must return the same record, because Type
  // equality for objects relies on it.
  EXPECT_EQ(ClassTypeInfoOf<TAlpha>(), ClassTypeInfoOf<TAlpha>());
  EXPECT_NE(ClassTypeInfoOf<TAlpha>(), ClassTypeInfoOf<TBeta>());
  EXPECT_EQ(ClassTypeInfoOf<TAlpha>()->Kind, TypeKind::Class);
}

}  // namespace
}  // namespace zelqo

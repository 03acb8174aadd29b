/*
 * Exercises CObject from boxing to conversion: null handling, cast errors, ownership, equality,
 * ordering, hashing, text, type, identity, arrays and variants. MessageOf captures the text of an
 * expected exception, TTracked counts destructions through a counter in the test, and TItem offers
 * several interfaces on one object so that identity and comparison can be checked through
 * different pointers. Many expectations pin exact messages, kind names or hash numbers, so a
 * change to those in the library shows up here.
 */
#include "framework/system/CObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "framework/system/CException.h"
#include "framework/system/Convert.h"
#include "framework/system/DBNull.h"
#include "framework/system/IComparable.h"
#include "framework/system/Interfaces.h"
#include "framework/system/ObjectArray.h"

namespace zelqo {
namespace {

// Returns the message of an expected E. Another exception type isn't caught and passes through to
// the caller; with no exception, a failure is recorded and the empty result also fails the
// caller's comparison.
template <class E, class F>
std::string MessageOf(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e.what();
  }
  ADD_FAILURE() << "no exception";
  return {};
}

// Counts its destructions, to pin who frees an object.
class TTracked : public TObject {
 public:
  // Keeps a reference, so the counter must be declared before whatever owns the object and outlive
  // it.
  explicit TTracked(int& destroyed) : destroyed_(destroyed) {}
  ~TTracked() override { ++destroyed_; }

 private:
  int& destroyed_;
};

// Virtual inheritance lets a class that implements both INamed and ISized share one IBaseInterface
// part between them.
class INamed : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{2E1D8D0C-4C6E-4D1A-9C57-3B1A2D6F0A11}");
  virtual CString Name() = 0;
};

class ISized : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{7A0E6C7B-5E2B-4C8F-8E4A-6D2F9B1C3E22}");
  virtual int32_t Size() = 0;
};

class TItem : public Implements<TBaseInterfacedObject, INamed, ISized, IComparable> {
 public:
  explicit TItem(int32_t size) : size_(size) {}
  CString Name() override { return CString(u"item"); }
  int32_t Size() override { return size_; }
  // other must hold an interface whose object supports ISized, since s is used without a test. The
  // result is a difference and not just -1, 0 or 1: sizes 1 and 5 give -4.
  int32_t CompareTo(const CObject& other) override {
    Ref<ISized> s;
    Interfaces::Supports(other.ToInterface(), s);
    return size_ - s->Size();
  }

 private:
  int32_t size_;
};

TEST(CObjectNull, DefaultInterfaceNilAndDBNull) {
  CObject unassigned;
  EXPECT_TRUE(unassigned == nullptr);
  // Here the kind is System_Interface and not System_Object; IsNull has a separate arm for it.
  EXPECT_TRUE(CObject::FromInterface(nullptr) == nullptr);
  EXPECT_FALSE(CObject::DBNullValue() == nullptr);
  EXPECT_TRUE(CObject::FromObject(DBNull::Value()).GetKind() == System_DBNull);
  EXPECT_TRUE(CObject::FromCString(CString()) == nullptr);
  CObject empty = CObject::FromString(u"");
  EXPECT_FALSE(empty == nullptr);
  EXPECT_EQ(empty.GetKind(), System_String);
  // Conversions to string and object pass null through, while the numeric one below raises.
  EXPECT_TRUE(Convert::ToString(unassigned) == nullptr);
  EXPECT_THROW(Convert::ToInt32(unassigned), NullReferenceException);
  EXPECT_THROW(unassigned.ToString(), NullReferenceException);
  EXPECT_THROW(unassigned.GetType(), NullReferenceException);
  EXPECT_EQ(Convert::ToObject(unassigned), nullptr);
}

TEST(CObjectCast, WrongKindNamesBothKinds) {
  CObject s(CString(u"abc"));
  const struct {
    std::function<void()> convert;
    // The kind names are pinned as the library spells them, Timespan and [object] included. An
    // Int64 and a time span use the same cell, so just the kind keeps them apart.
    const char* message;
  } cases[] = {
      {[&] { Convert::ToInt32(s); }, "Cannot cast CObject from String to Int32."},
      {[&] { Convert::ToDouble(s); }, "Cannot cast CObject from String to Double."},
      {[&] { Convert::ToInt64(s); }, "Cannot cast CObject from String to Int64."},
      {[&] { Interfaces::ToInterface(s); }, "Cannot cast CObject from String to Interface."},
      {[&] { Convert::ToBoolean(CObject(1.5)); }, "Cannot cast CObject from Double to Boolean."},
      {[&] { Convert::ToString(CObject(5)); }, "Cannot cast CObject from Int32 to String."},
      {[&] { CObject(int64_t{5}).ToTicks(System_TimeSpan); }, "Cannot cast CObject from Int64 to Timespan."},
      {[&] { Convert::ToObject(CObject(true)); }, "Cannot cast CObject from Boolean to [object]."},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageOf<InvalidCastException>(c.convert), c.message);
}

TEST(CObjectBoxing, RoundTripsEveryNativeKind) {
  EXPECT_EQ(CObject(true).ToBoolean(), true);
  EXPECT_EQ(CObject(-7).ToInteger(), -7);
  EXPECT_EQ(CObject(-7).ToInt64(), -7);  // sign-extended
  // 4000000000 is past INT32_MAX; read through a signed cast it would come out as -294967296.
  EXPECT_EQ(CObject(4000000000u).ToUInt32(), 4000000000u);
  EXPECT_EQ(CObject(int64_t{1} << 40).ToInt64(), int64_t{1} << 40);
  EXPECT_EQ(CObject(2.5).ToDouble(), 2.5);
  EXPECT_EQ(CObject(u'x').ToChar(), u'x');
  EXPECT_EQ(CObject::FromTicks(System_DateTime, 42).ToTicks(System_DateTime), 42);
  CString text(u"shared");
  CObject boxed(text);
  // Equal manager addresses show that boxing and unboxing shared the storage and didn't copy the
  // text.
  EXPECT_EQ(boxed.ToCString().Manager().get(), text.Manager().get());
  EXPECT_EQ(boxed.ToNativeString(), u"shared");
  // Missing type information is allowed; it matters for names and not for the ordinal.
  CObject e = CObject::Create(System_Enum, 3, nullptr);
  EXPECT_EQ(Convert::ToInt32(e), 3);
  EXPECT_THROW(CObject::Create(System_Int32, 3, nullptr), EAssertionFailed);
}

TEST(CObjectOwnership, OwnedObjectLivesUntilTheLastCopy) {
  int destroyed = 0;
  {
    CObject a = CObject::Create(new TTracked(destroyed), true);
    {
      CObject b = a;
      EXPECT_TRUE(b.ToObject() == a.ToObject());
    }
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 1);
  // kept is declared after destroyed, so its destructor can still count. That happens when the
  // test ends, after the last check, which is why the count stays 1 there.
  TTracked kept(destroyed);
  { CObject notOwned = CObject::FromObject(&kept); }
  EXPECT_EQ(destroyed, 1);
}

TEST(CObjectEquality, KindsMustMatch) {
  // Int32 5 and Int64 5 hash alike but are not equal.
  EXPECT_EQ(CObject(5).GetHashCode(), CObject(int64_t{5}).GetHashCode());
  EXPECT_FALSE(CObject(5) == CObject(int64_t{5}));
  EXPECT_TRUE(CObject(5) == CObject(5));
  // The strings are built separately, so this equality comes from the text and not from shared
  // storage.
  EXPECT_TRUE(CObject(CString(u"ab")) == CObject(CString(u"ab")));
  EXPECT_FALSE(CObject(CString(u"ab")) == CObject(CString(u"AB")));
  EXPECT_TRUE(CObject::DBNullValue() == CObject::DBNullValue());
  EXPECT_FALSE(CObject() == CObject(0));
  EXPECT_TRUE(CObject() == CObject());
  // A NaN equals every double.
  EXPECT_TRUE(CObject(std::nan("")) == CObject(1.0));
  EXPECT_TRUE(CObject(Type(System_Int32)) == CObject(Type(System_Int32)));
  EXPECT_FALSE(CObject(Type(System_Int32)) == CObject(Type(System_Int64)));
  // Unsigned values and characters compare by value, so they work as keys.
  EXPECT_TRUE(CObject(7u) == CObject(7u));
  EXPECT_TRUE(CObject(u'q') == CObject(u'q'));
  EXPECT_TRUE(CObject::FromArray({CObject(1), CObject(CString(u"a"))}) ==
              CObject::FromArray({CObject(1), CObject(CString(u"a"))}));
}

TEST(CObjectEquality, InterfacesAskTheObject) {
  Ref<TItem> item = MakeRef<TItem>(3);
  Ref<INamed> named = item;
  Ref<ISized> sized = item;
  // The two references may hold different addresses, yet both lead to the one TItem, whose Equals
  // decides.
  EXPECT_TRUE(CObject(named) == CObject(sized));
  // The default object equality is identity through the hash: an Int32 holding the
  // object's hash is equal too.
  EXPECT_TRUE(item->Equals(CObject(item->GetHashCode())));
  EXPECT_FALSE(item->Equals(CObject()));
}

TEST(CObjectOrdering, NullFirstThenByKind) {
  EXPECT_EQ(CObject::CompareTo(CObject(), CObject()), 0);
  EXPECT_EQ(CObject::CompareTo(CObject(), CObject(1)), -1);
  EXPECT_EQ(CObject::CompareTo(CObject(1), CObject()), 1);
  EXPECT_EQ(CObject::CompareTo(CObject(1), CObject(2)), -1);
  // A signed comparison would turn 4000000000 into a negative number and give -1.
  EXPECT_EQ(CObject::CompareTo(CObject(4000000000u), CObject(1u)), 1);
  EXPECT_EQ(CObject::CompareTo(CObject(true), CObject(false)), 1);
  // By code unit 'B' (66) comes before 'a' (97), so -1 shows that strings aren't compared by raw
  // code units.
  EXPECT_EQ(CObject::CompareTo(CObject(CString(u"a")), CObject(CString(u"B"))), -1);
  EXPECT_EQ(CObject::CompareTo(CObject(1.0), CObject(std::nan(""))), -1);
  EXPECT_EQ(CObject::CompareTo(CObject(std::nan("")), CObject(1.0)), -1);
  EXPECT_EQ(CObject::CompareTo(CObject::FromArray({CObject(1)}), CObject::FromArray({CObject(1), CObject(2)})), -1);
  // The greater kind sorts first.
  EXPECT_EQ(CObject::CompareTo(CObject(Type(System_Int64)), CObject(Type(System_Int32))), -1);
  EXPECT_EQ(CObject::CompareTo(CObject::DBNullValue(), CObject::DBNullValue()), 0);
}

TEST(CObjectOrdering, MismatchedKindsRaiseTheirKey) {
  const struct {
    CObject a, b;
    const char* message;
  } cases[] = {
      {CObject(1), CObject(int64_t{1}), "Arg_MustBeInt32"},
      {CObject(int64_t{1}), CObject(1), "Arg_MustBeInt64"},
      {CObject(true), CObject(1), "Arg_MustBeBoolean"},
      {CObject(CString(u"a")), CObject(1), "Arg_MustBeString"},
      {CObject(1.0), CObject(1), "Arg_MustBeDouble"},
      {CObject(1u), CObject(1), "Arg_MustBeUInt32"},
      {CObject::FromTicks(System_DateTime, 1), CObject(1), "Arg_MustBeDateTime"},
      {CObject::FromTicks(System_TimeSpan, 1), CObject(1), "Arg_MustBeTimeSpan"},
      {CObject::DBNullValue(), CObject(1), "Arg_MustBeDBNull"},
  };
  // The left value picks the rule: Int32 against Int64 asks for an Int32, and the same pair
  // swapped asks for an Int64, even though both hold 1.
  for (const auto& c : cases)
    EXPECT_EQ(MessageOf<ArgumentException>([&] { CObject::CompareTo(c.a, c.b); }), c.message);
}

TEST(CObjectOrdering, ComparableInterfacesDecide) {
  Ref<TItem> small = MakeRef<TItem>(1);
  Ref<TItem> big = MakeRef<TItem>(5);
  // TItem::CompareTo returns 1 - 5 = -4, so the test looks at the sign alone. The values are boxed
  // as INamed, and TItem finds ISized again from there.
  EXPECT_LT(CObject::CompareTo(CObject(Ref<INamed>(small)), CObject(Ref<INamed>(big))), 0);
  // Boxed through an interface reference, the manager has kind System_Interface and not
  // System_Array, so the comparison looks for IComparable and finds none.
  Ref<IBaseInterface> plain = MakeRef<ObjectArrayManager>(ObjectArray{});
  EXPECT_EQ(MessageOf<ArgumentException>([&] { CObject::CompareTo(CObject(plain), CObject(plain)); }),
            "Argument_ImplementIComparable");
}

TEST(CObjectHash, FoldsWideValuesAndKeepsSmallOnes) {
  EXPECT_EQ(CObject(true).GetHashCode(), 1);
  EXPECT_EQ(CObject(-3).GetHashCode(), -3);
  // Fits in 32 bits, so the halves aren't folded; it therefore matches the Int32 -3 above.
  EXPECT_EQ(CObject(int64_t{-3}).GetHashCode(), -3);
  EXPECT_EQ(CObject(int64_t{0x100000001}).GetHashCode(), 0);  // 1 xor 1
  EXPECT_EQ(CObject(-2.9).GetHashCode(), -2);                  // truncated toward zero
  // 1e300 is outside Int64, so it takes the path that folds the double's bits; only repeatability
  // is checked.
  EXPECT_EQ(CObject(1e300).GetHashCode(), CObject(1e300).GetHashCode());
  EXPECT_EQ(CObject(CString(u"abc")).GetHashCode(), -891568579);
  EXPECT_EQ(CObject::DBNullValue().GetHashCode(), 0);
  EXPECT_EQ(CObject(Type(System_Double)).GetHashCode(), System_Double);
  EXPECT_EQ(CObject::FromArray({CObject(6), CObject(3)}).GetHashCode(), 6 ^ 3);
  // A time span inside the 32-bit range hashes to its ticks; a date-time xors its halves.
  EXPECT_EQ(CObject::FromTicks(System_TimeSpan, 600000000).GetHashCode(), 600000000);
  // The upper half is 5 and the lower half 3: 101 xor 011 is 110, which is 6.
  EXPECT_EQ(CObject::FromTicks(System_DateTime, int64_t{0x500000003}).GetHashCode(), 6);
}

TEST(CObjectText, ByKind) {
  EXPECT_EQ(CObject(true).ToString().ToNativeString(), u"True");
  EXPECT_EQ(CObject(-12).ToString().ToNativeString(), u"-12");
  EXPECT_EQ(CObject(int64_t{1} << 40).ToString().ToNativeString(), u"1099511627776");
  EXPECT_EQ(CObject::DBNullValue().ToString().ToNativeString(), u"null");
  EXPECT_EQ(CObject(Type(System_TimeSpan)).ToString().ToNativeString(), u"Timespan");
  EXPECT_EQ(CObject::FromArray({CObject(1), CObject(2), CObject(CString(u"abc"))}).ToString().ToNativeString(),
            u"[1,2,abc]");
  int destroyed = 0;
  CObject owned = CObject::Create(new TTracked(destroyed), true);
  EXPECT_EQ(owned.ToString().ToNativeString(), u"TTracked");
  EXPECT_EQ(CObject(Ref<INamed>(MakeRef<TItem>(1))).ToString().ToNativeString(), u"TItem");
}

constexpr const char16_t* ColorNames[] = {u"Red", u"Green", u"Blue"};
// constinit makes both descriptions ready before any code runs, so they don't depend on the order
// in which static objects are initialised.
constinit TypeInfo ColorInfo{u"Color", TypeKind::Enumeration, nullptr, ColorNames};
constinit TypeInfo ColorSetInfo{u"Colors", TypeKind::Set, &ColorInfo};

TEST(CObjectText, EnumerationsAndSetsUseTheirTypeInformation) {
  EXPECT_EQ(CObject::Create(System_Enum, 1, &ColorInfo).ToString().ToNativeString(), u"Green");
  // Bits 0 and 2.
  EXPECT_EQ(CObject::Create(System_Set, 5, &ColorSetInfo).ToString().ToNativeString(), u"Red, Blue");
  // With no bit set the text is empty, where an enumeration without a name would give a number.
  EXPECT_EQ(CObject::Create(System_Set, 0, &ColorSetInfo).ToString().ToNativeString(), u"");
  EXPECT_EQ(CObject::Create(System_Enum, 1, &ColorInfo).GetType().GetName().ToNativeString(), u"Color");
}

TEST(CObjectType, ByKind) {
  int destroyed = 0;
  CObject owned = CObject::Create(new TTracked(destroyed), true);
  Type t = owned.GetType();
  EXPECT_EQ(t.GetInternalType(), System_Object);
  EXPECT_EQ(t.GetName().ToNativeString(), u"TTracked");
  // The type remembers the very object it was asked about, not only its class.
  EXPECT_EQ(t.GetInstance(), owned.ToObject());
  EXPECT_EQ(CObject(5).GetType().GetInternalType(), System_Int32);
  EXPECT_EQ(CObject(5).GetType().GetName().ToNativeString(), u"Int32");
  Type it = CObject(Ref<INamed>(MakeRef<TItem>(1))).GetType();
  EXPECT_EQ(it.GetInternalType(), System_Interface);
  EXPECT_EQ(it.GetName().ToNativeString(), u"TItem");
  EXPECT_EQ(CObject(Type(System_Double)).ToType().GetInternalType(), System_Double);
  // Braces are needed: as a statement, CObject(Type()) would declare a function named Type and
  // construct nothing.
  EXPECT_THROW(CObject{Type()}, NullReferenceException);
}

TEST(CObjectIdentity, ReferenceEqualityAndPointerTests) {
  Ref<TItem> item = MakeRef<TItem>(1);
  // Braces matter here too: with parentheses this line would declare a function with a parameter
  // named item.
  CObject a{Ref<INamed>(item)};
  CObject b{Ref<ISized>(item)};
  EXPECT_TRUE(CObject::ReferenceEquals(a, b));
  CString s(u"x");
  EXPECT_TRUE(CObject::ReferenceEquals(CObject(s), CObject(s)));
  // Same text, different storage: equal under operator== but not the same object.
  EXPECT_FALSE(CObject::ReferenceEquals(CObject(s), CObject(CString(u"x"))));
  // Numbers have no object behind them, so reference equality is false even for equal values.
  EXPECT_FALSE(CObject::ReferenceEquals(CObject(1), CObject(1)));
  EXPECT_TRUE(CObject::ReferenceEquals(CObject(), CObject()));
  int destroyed = 0;
  TTracked obj(destroyed);
  CObject o = CObject::FromObject(&obj);
  EXPECT_TRUE(o.EqualPointer(&obj));
  EXPECT_TRUE(o.EqualObject(&obj));
  EXPECT_FALSE(o.NotEqualObject(&obj));
  EXPECT_TRUE(CObject().EqualPointer(nullptr));
  EXPECT_TRUE(CObject().NotEqualObject(&obj));
  EXPECT_FALSE(CObject().NotEqualObject(nullptr));
  EXPECT_TRUE(CObject::DBNullValue().EqualObject(DBNull::Value()));
}

TEST(CObjectArray, HoldsACopyOfTheElements) {
  ObjectArray values{CObject(1), CObject(CString(u"a"))};
  CObject v = CObject::FromArray(values);
  // Changed after boxing: if the value shared the vector, the check below would read 9.
  values[0] = CObject(9);
  ObjectArray back = Convert::ToArray(v);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].ToInteger(), 1);
  EXPECT_THROW(Convert::ToArray(CObject(1)), InvalidCastException);
}

TEST(CObjectVariant, FromVariantByTypeCode) {
  EXPECT_TRUE(CObject::FromVariant(Variant()) == nullptr);
  EXPECT_TRUE(CObject::FromVariant(Variant::Null()) == nullptr);
  EXPECT_EQ(CObject::FromVariant(Variant::FromInt16(-3)).GetKind(), System_Int32);
  // The unsigned codes must not pick up a sign: as signed numbers of the same width, 200 would be
  // -56 and 60000 would be -5536.
  EXPECT_EQ(CObject::FromVariant(Variant::FromUInt8(200)).ToInteger(), 200);
  EXPECT_EQ(CObject::FromVariant(Variant::FromUInt16(60000)).ToInteger(), 60000);
  // A single keeps its fraction.
  EXPECT_EQ(CObject::FromVariant(Variant::FromSingle(2.5f)).ToDouble(), 2.5);
  EXPECT_EQ(CObject::FromVariant(Variant::FromCurrency(1.25)).ToDouble(), 1.25);
  EXPECT_EQ(CObject::FromVariant(Variant::FromUInt32(4000000000u)).ToInt64(), 4000000000);
  EXPECT_EQ(CObject::FromVariant(Variant::FromInt64(-5)).GetKind(), System_Int64);
  EXPECT_EQ(CObject::FromVariant(Variant::FromBoolean(true)).ToBoolean(), true);
  EXPECT_EQ(CObject::FromVariant(Variant::FromString(CString(u"s"))).ToNativeString(), u"s");
  // Day 1 is 1899-12-31: 693,594 days of 864,000,000,000 ticks; day 0 stays 0 ticks.
  EXPECT_EQ(CObject::FromVariant(Variant::FromDate(1.0)).ToTicks(System_DateTime), 693594 * 864000000000);
  EXPECT_EQ(CObject::FromVariant(Variant::FromDate(0.0)).ToTicks(System_DateTime), 0);
  Ref<TItem> item = MakeRef<TItem>(1);
  EXPECT_EQ(CObject::FromVariant(Variant::FromUnknown(Ref<IInterface>(Ref<INamed>(item)))).GetKind(), System_Interface);
  // The unsigned 64-bit code has no case, so it raises even for 1, which would fit.
  EXPECT_THROW(CObject::FromVariant(Variant::FromUInt64(1)), EVariantError);
  EXPECT_THROW(CObject::FromVariant(Variant::FromArray({})), EVariantError);
}

TEST(CObjectVariant, ToVariantByKind) {
  EXPECT_TRUE(CObject().ToVariant().IsEmpty());
  EXPECT_EQ(CObject(5).ToVariant().GetVarType(), varInteger);
  EXPECT_EQ(CObject(5u).ToVariant().GetVarType(), varLongWord);
  EXPECT_EQ(CObject(int64_t{5}).ToVariant().GetVarType(), varInt64);
  EXPECT_EQ(CObject::DBNullValue().ToVariant().GetVarType(), varNull);
  EXPECT_EQ(CObject(Type(System_Int32)).ToVariant().AsString().ToNativeString(), u"Int32");
  // The ticks go out as a plain Int64, so FromVariant would give back kind System_Int64 and not a
  // time span.
  EXPECT_EQ(CObject::FromTicks(System_TimeSpan, 7).ToVariant().AsInt64(), 7);
  EXPECT_EQ(CObject::FromTicks(System_DateTime, 693594 * 864000000000).ToVariant().AsDouble(), 1.0);
  EXPECT_EQ(CObject::FromTicks(System_DateTime, 5).ToVariant().AsDouble(), 0.0);  // before 1899-12-30
  // Characters have no case in ToVariant and end in its default, the empty variant.
  EXPECT_TRUE(CObject(u'c').ToVariant().IsEmpty());
  int destroyed = 0;
  CObject owned = CObject::Create(new TTracked(destroyed), true);
  EXPECT_EQ(owned.ToVariant().AsString().ToNativeString(), u"[object]");
  Variant array = CObject::FromArray({CObject(1), CObject(CString(u"a"))}).ToVariant();
  ASSERT_EQ(array.AsArray().size(), 2u);
  // The array flag is combined with the element code, so FromVariant's switch matches no case for
  // it.
  EXPECT_EQ(array.GetVarType(), varArray | varVariant);
  EXPECT_EQ(array.AsArray()[1].AsString().ToNativeString(), u"a");
  // Round trip.
  EXPECT_TRUE(CObject::FromVariant(CObject(2.75).ToVariant()) == CObject(2.75));
}

}  // namespace
}  // namespace zelqo

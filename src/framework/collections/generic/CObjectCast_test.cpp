/*
 * Tests the converters that carry native values into a CObject and back, one group of element
 * types per test. Most tests cast a value, check the kind or content of the CObject, then cast it
 * back and compare. The later ones check ownership: which values gain a reference, and which
 * converters are shared or made anew for each request.
 */
#include "framework/collections/generic/CObjectCast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/system/BaseInterface.h"
#include "framework/system/CException.h"
#include "framework/system/Exception.h"

namespace zelqo {
namespace {

class IProbe : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{5B0E8B9C-0C39-4A4F-9E0B-3D8C6B1C2A11}");
};
class TProbe final : public Implements<TBaseInterfacedObject, IProbe> {};

class TPlain : public TObject {};

// B is above 127, so it would come back from a signed byte as -6; 250 shows that the unsigned
// underlying type is followed.
enum class Small : uint8_t { A = 1, B = 250 };

TEST(CObjectCast, SmallIntegersBecomeInt32WithTheirOwnSign) {
  CObject b = CObjectCast<uint8_t>::Default()->Cast(200);
  EXPECT_EQ(b.GetKind(), System_Int32);
  EXPECT_EQ(b.ToInteger(), 200);  // zero-extended, never -56
  CObject sb = CObjectCast<int8_t>::Default()->Cast(-56);
  EXPECT_EQ(sb.ToInteger(), -56);
  // Sign extension would turn this value into -1.
  EXPECT_EQ(CObjectCast<uint16_t>::Default()->Cast(65535).ToInteger(), 65535);
  EXPECT_EQ(CObjectCast<int16_t>::Default()->Cast(-2).ToInteger(), -2);
  EXPECT_EQ(CObjectCast<uint8_t>::Default()->ReverseCast(b), 200);
  EXPECT_EQ(CObjectCast<int8_t>::Default()->ReverseCast(sb), -56);
}

TEST(CObjectCast, SmallIntegersComeBackThroughAVariant) {
  // A Double is rounded half to even on its way to an integer; a Boolean gives 0 or 1.
  EXPECT_EQ(CObjectCast<int16_t>::Default()->ReverseCast(CObject(2.5)), 2);
  EXPECT_EQ(CObjectCast<uint8_t>::Default()->ReverseCast(CObject(true)), 1);
  // A null CObject is an error here and does not count as 0.
  EXPECT_THROW(CObjectCast<uint8_t>::Default()->ReverseCast(CObject()), EVariantError);
}

TEST(CObjectCast, WideIntegersKeepTheirKinds) {
  CObject i = CObjectCast<int32_t>::Default()->Cast(5);
  EXPECT_EQ(i.GetKind(), System_Int32);
  EXPECT_EQ(CObjectCast<int32_t>::Default()->ReverseCast(i), 5);
  EXPECT_EQ(CObjectCast<uint32_t>::Default()->Cast(7u).GetKind(), System_UInt32);
  // Needs more than 32 bits, so a pass through a 32-bit integer would lose it and give 0.
  CObject l = CObjectCast<int64_t>::Default()->Cast(int64_t{1} << 40);
  EXPECT_EQ(l.GetKind(), System_Int64);
  EXPECT_EQ(CObjectCast<int64_t>::Default()->ReverseCast(l), int64_t{1} << 40);
  // An unsigned 64-bit value goes through a variant that CObject does not take.
  EXPECT_THROW(CObjectCast<uint64_t>::Default()->Cast(1u), EVariantError);
}

TEST(CObjectCast, BooleansAndEnumerationsAreUnsignedBytes) {
  CObject t = CObjectCast<bool>::Default()->Cast(true);
  EXPECT_EQ(t.GetKind(), System_Int32);
  EXPECT_EQ(t.ToInteger(), 1);
  EXPECT_TRUE(CObjectCast<bool>::Default()->ReverseCast(t));
  CObject e = CObjectCast<Small>::Default()->Cast(Small::B);
  EXPECT_EQ(e.ToInteger(), 250);
  EXPECT_EQ(CObjectCast<Small>::Default()->ReverseCast(e), Small::B);
}

TEST(CObjectCast, FloatsAreDoubles) {
  // 1.5 is exact in both float and double, so the round trip can be compared with plain equality.
  CObject f = CObjectCast<float>::Default()->Cast(1.5f);
  EXPECT_EQ(f.GetKind(), System_Double);
  EXPECT_EQ(CObjectCast<float>::Default()->ReverseCast(f), 1.5f);
  EXPECT_EQ(CObjectCast<double>::Default()->ReverseCast(CObject(0.25)), 0.25);
}

TEST(CObjectCast, StringsShareTheirText) {
  CString s(u"abc");
  CObject o = CObjectCast<CString>::Default()->Cast(s);
  EXPECT_EQ(o.GetKind(), System_String);
  EXPECT_EQ(CObjectCast<CString>::Default()->ReverseCast(o), s);
  // A null string becomes a null CObject, not a String holding no text.
  EXPECT_TRUE(CObjectCast<CString>::Default()->Cast(CString()).IsNull());
  // A number is not formatted into text on the way back; the kind must already fit.
  EXPECT_THROW(CObjectCast<CString>::Default()->ReverseCast(CObject(5)), InvalidCastException);
}

TEST(CObjectCast, InterfacesComeBackAsTheSameInterface) {
  Ref<IProbe> probe = MakeRef<TProbe>();
  CObject o = CObjectCast<Ref<IProbe>>::Default()->Cast(probe);
  EXPECT_EQ(o.GetKind(), System_Interface);
  // Compares the pointers themselves, so an equal but different object would not pass.
  EXPECT_EQ(CObjectCast<Ref<IProbe>>::Default()->ReverseCast(o).get(), probe.get());
  EXPECT_EQ(CObjectCast<Ref<IProbe>>::Default()->ReverseCast(CObject()), nullptr);
  // The CObject holds a reference of its own, which must go before the count can be back at 1.
  o = CObject();
  EXPECT_EQ(probe->GetRefCount(), 1);
}

TEST(CObjectCast, ObjectsAreHeldWithoutOwnership) {
  // Lives on the stack, so a CObject that freed it would be an error. Declared first, it also
  // outlives the CObject that points to it.
  TPlain plain;
  CObject o = CObjectCast<TPlain*>::Default()->Cast(&plain);
  EXPECT_EQ(o.GetKind(), System_Object);
  EXPECT_EQ(CObjectCast<TPlain*>::Default()->ReverseCast(o), &plain);
}

TEST(CObjectCast, CObjectIsCopiedAndCounted) {
  Ref<IProbe> probe = MakeRef<TProbe>();
  Ref<IObjectCast<CObject>> c = CObjectCast<CObject>::Default();
  {
    // The block ends the life of this copy, so the count below shows that each copy gave its
    // reference back.
    CObject back = c->ReverseCast(c->Cast(CObject(probe)));
    EXPECT_EQ(back, CObject(probe));
  }
  EXPECT_EQ(probe->GetRefCount(), 1);
  // A counted record per request, freed with its last reference (LeakSanitizer checks).
  EXPECT_NE(CObjectCast<CObject>::Default().get(), c.get());
  // The variable c is the only holder, so the count goes from 1 to 2. The release must follow, or
  // the record would never be freed.
  EXPECT_EQ(c->_AddRef(), 2);
  EXPECT_EQ(c->_Release(), 1);
}

TEST(CObjectCast, SharedConvertersIgnoreCounting) {
  Ref<IObjectCast<int32_t>> c = CObjectCast<int32_t>::Default();
  EXPECT_EQ(c.get(), CObjectCast<int32_t>::Default().get());
  EXPECT_EQ(c->_AddRef(), -1);
  EXPECT_EQ(c->_Release(), -1);
  // Converters answer no interface query, not even for the base interface.
  EXPECT_EQ(c->QueryInterface(IInterface::IID), nullptr);
}

TEST(CObjectCast, DynamicArraysAreNotImplemented) {
  // Getting the converter succeeds; only its two conversions throw.
  auto c = CObjectCast<std::vector<int32_t>>::Default();
  EXPECT_THROW(c->Cast({1}), NotImplementedException);
  EXPECT_THROW(c->ReverseCast(CObject(1)), NotImplementedException);
}

}  // namespace
}  // namespace zelqo

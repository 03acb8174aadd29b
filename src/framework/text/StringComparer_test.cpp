/*
 * Tests the two shared string comparers through both their CObject and their CString operations.
 * They cover order, equality and null handling, and the rule hash tables depend on: keys that
 * compare equal must also hash equally.
 */
#include "framework/text/StringComparer.h"

#include <gtest/gtest.h>

#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"

namespace zelqo {
namespace {

TEST(StringComparer, SharedInstances) {
  EXPECT_EQ(StringComparer::OrdinalIgnoreCase(), StringComparer::OrdinalIgnoreCase());
  EXPECT_EQ(StringComparer::Ordinal(), StringComparer::Ordinal());
  EXPECT_FALSE(StringComparer::Ordinal() == StringComparer::OrdinalIgnoreCase());
}

TEST(StringComparer, CaseSensitiveAndIgnoreCase) {
  const CObject title = CString(u"Title"), upper = CString(u"TITLE");
  Ref<StringComparer> exact = StringComparer::Ordinal();
  Ref<StringComparer> loose = StringComparer::OrdinalIgnoreCase();
  EXPECT_FALSE(exact->Equals(title, upper));
  // Only a difference is required; which of the two spellings sorts first is left open.
  EXPECT_NE(exact->Compare(title, upper), 0);
  EXPECT_TRUE(loose->Equals(title, upper));
  EXPECT_EQ(loose->Compare(title, upper), 0);
  // By code unit "B" (66) would come before "a" (97), so this fails if the comparison merely
  // compares raw units.
  EXPECT_LT(loose->Compare(CObject(CString(u"apple")), CObject(CString(u"Banana"))), 0);
}

TEST(StringComparer, NullValuesSortFirst) {
  for (const Ref<StringComparer>& c : {StringComparer::Ordinal(), StringComparer::OrdinalIgnoreCase()}) {
    const CObject a = CString(u"a");
    EXPECT_EQ(c->Compare(CObject(), a), -1);
    EXPECT_EQ(c->Compare(a, CObject()), 1);
    EXPECT_EQ(c->Compare(CObject(), CObject()), 0);
    EXPECT_TRUE(c->Equals(CObject(), CObject()));
    EXPECT_FALSE(c->Equals(CObject(), a));
    EXPECT_FALSE(c->Equals(a, CObject()));
  }
}

// Calls the CString overloads directly, which skips the null handling of the CObject ones. The two
// comparers then differ: one sorts the null string first, the other throws.
TEST(StringComparer, StringOperationsOnNullStrings) {
  EXPECT_EQ(StringComparer::Ordinal()->Compare(CString(), CString(u"a")), -1);
  EXPECT_THROW(StringComparer::OrdinalIgnoreCase()->Compare(CString(), CString(u"a")), NullReferenceException);
}

// The values are neither null nor the same reference, so the comparison gets as far as converting
// them to strings.
TEST(StringComparer, ValuesThatAreNotStringsRaiseTheCastError) {
  try {
    StringComparer::Ordinal()->Compare(CObject(int32_t{1}), CObject(int32_t{2}));
    FAIL();
  } catch (const InvalidCastException& e) {
    EXPECT_STREQ(e.what(), "Cannot cast CObject from Int32 to String.");
  }
}

TEST(StringComparer, ReferenceEqualValuesAreEqualWithoutComparing) {
  const CObject same = CString(u"x");
  EXPECT_EQ(StringComparer::Ordinal()->Compare(same, same), 0);
  EXPECT_TRUE(StringComparer::Ordinal()->Equals(same, same));
}

TEST(StringComparer, IgnoreCaseKeysThatAreEqualHashEqually) {
  Ref<StringComparer> loose = StringComparer::OrdinalIgnoreCase();
  const CObject keys[] = {CString(u"Title"), CString(u"TITLE"), CString(u"title"), CString(u"tItLe")};
  for (const CObject& k : keys) {
    EXPECT_TRUE(loose->Equals(keys[0], k));
    EXPECT_EQ(loose->GetHashCode(k), loose->GetHashCode(keys[0]));
  }
  // Lower and upper case forms with accents: the folding used for the hash must reach beyond
  // ASCII, as the comparison does.
  const CObject accented[] = {CString(u"\u00e9t\u00e9"), CString(u"\u00c9T\u00c9")};
  EXPECT_TRUE(loose->Equals(accented[0], accented[1]));
  EXPECT_EQ(loose->GetHashCode(accented[0]), loose->GetHashCode(accented[1]));
}

TEST(StringComparer, CaseSensitiveHashIsTheValuesHash) {
  const CObject key = CString(u"Key");
  EXPECT_EQ(StringComparer::Ordinal()->GetHashCode(key), key.GetHashCode());
  // Case folding applies to strings alone, so the number 9 keeps its own hash, 9, even in the
  // ignore-case comparer.
  EXPECT_EQ(StringComparer::OrdinalIgnoreCase()->GetHashCode(CObject(int32_t{9})), 9);
}

}  // namespace
}  // namespace zelqo

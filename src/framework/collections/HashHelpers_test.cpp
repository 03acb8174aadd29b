#include "framework/collections/HashHelpers.h"

#include <gtest/gtest.h>

#include "framework/system/CException.h"

namespace zelqo {
namespace {

TEST(HashHelpers, GetPrimeTakesTheFirstTableEntryAtOrAboveMin) {
  const struct {
    int32_t min;
    int32_t expected;
  } cases[] = {
      {0, 3},     {3, 3},     {4, 7},       {11, 11},     {12, 17},
      {138, 163},  // a table made for 100 entries at load factor 1.0
      {22, 23},   {46, 47},   {94, 107},    // the growth steps of a default table
      {7199369, 7199369},                   // the last entry
  };
  for (const auto& c : cases) EXPECT_EQ(HashHelpers::GetPrime(c.min), c.expected) << c.min;
}

TEST(HashHelpers, GetPrimeBeyondTheTableSearchesOddNumbers) {
  EXPECT_EQ(HashHelpers::GetPrime(7199370), 7199371);  // the next prime after the table
  EXPECT_EQ(HashHelpers::GetPrime(14398738), 14398753);  // growing past the table: 2 x 7199369
  // The search stops below the largest Integer; with no candidate left, min itself.
  EXPECT_EQ(HashHelpers::GetPrime(2147483646), 2147483646);
}

TEST(HashHelpers, GetPrimeOfANegativeNumberRaises) {
  try {
    HashHelpers::GetPrime(-1);
    FAIL() << "no exception";
  } catch (const ArgumentException& e) {
    EXPECT_EQ(e.GetMessage(), CString(u"Arg_HTCapacityOverflow"));
  }
}

TEST(HashHelpers, IsPrime) {
  const struct {
    int32_t candidate;
    bool prime;
  } cases[] = {{2, true},      {3, true},       {4, false},         {9, false},
               {25, false},    {49, false},     {7199369, true},    {7199371, true},
               {7199373, false},  // 3 x 2399791
               {-7, false},    {2147483647, true}};
  for (const auto& c : cases) EXPECT_EQ(HashHelpers::IsPrime(c.candidate), c.prime) << c.candidate;
}

}  // namespace
}  // namespace zelqo

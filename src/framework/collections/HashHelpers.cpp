/*
 * Picks prime table sizes: GetPrime scans a sorted table first and falls back to testing odd
 * numbers with IsPrime when min lies beyond its last entry.
 */
#include "framework/collections/HashHelpers.h"

#include <cmath>
#include <cstdint>

#include "framework/system/CException.h"

namespace zelqo {

namespace {
// Roughly doubling primes, so that growing by GetPrime(2 * size) stays near a doubling.
constexpr int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,     353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
static_assert(sizeof(kPrimes) / sizeof(kPrimes[0]) == 72);
}  // namespace

bool HashHelpers::IsPrime(int32_t candidate) {
  if ((candidate & 1) == 0) return candidate == 2;
  if (candidate < 0) return false;  // keeps sqrt defined
  // A composite number has a divisor no larger than its root, so 49 is settled by trying 3, 5 and
  // 7.
  const int32_t limit = static_cast<int32_t>(std::sqrt(static_cast<double>(candidate)));
  for (int32_t divisor = 3; divisor <= limit; divisor += 2)
    if (candidate % divisor == 0) return false;
  return true;
}

int32_t HashHelpers::GetPrime(int32_t min) {
  if (min < 0) throw ArgumentException(CString(u"Arg_HTCapacityOverflow"));
  for (int32_t prime : kPrimes)
    if (prime >= min) return prime;
  // Setting the lowest bit starts at an odd number: 7199370 becomes 7199371, which is prime and is
  // returned at once.
  for (int64_t i = min | 1; i <= 2147483646; i += 2)
    if (IsPrime(static_cast<int32_t>(i))) return static_cast<int32_t>(i);
  // Reached when no prime is left below the bound, so the result need not be prime.
  return min;
}

}  // namespace zelqo

#include "framework/system/HugePageHeap.h"

#include <gtest/gtest.h>

namespace zelqo {
namespace {

TEST(HugePageHeap, TunableIsAddedUnlessAlreadyGiven) {
  const struct {
    const char* Current;
    std::optional<std::string> Expected;
  } cases[] = {
      {nullptr, "glibc.malloc.hugetlb=1"},
      {"", "glibc.malloc.hugetlb=1"},
      {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
      {"glibc.malloc.hugetlb=1", std::nullopt},
      // The user's own choice stands, wherever it is in the list.
      {"glibc.malloc.hugetlb=0", std::nullopt},
      {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", std::nullopt},
      // A longer name that begins like it is another tunable.
      {"glibc.malloc.hugetlbx=1", "glibc.malloc.hugetlbx=1:glibc.malloc.hugetlb=1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HugePageTunables(c.Current), c.Expected) << (c.Current ? c.Current : "(unset)");
}

TEST(HugePageHeap, OnlyTheMadviseModeAsksForTheTunable) {
  const struct {
    const char* Setting;
    bool OnRequest;
  } cases[] = {
      {"always [madvise] never\n", true},
      {"[always] madvise never\n", false},
      {"always madvise [never]\n", false},
      {"", false},  // no such file: a kernel without transparent huge pages
  };
  for (const auto& c : cases) EXPECT_EQ(HugePagesOnRequest(c.Setting), c.OnRequest) << c.Setting;
}

}  // namespace
}  // namespace zelqo

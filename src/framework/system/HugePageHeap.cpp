#include "framework/system/HugePageHeap.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace zelqo {

namespace {

constexpr std::string_view HugePageTunable = "glibc.malloc.hugetlb";

// GCC's names for the sanitizers whose allocators replace glibc's.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool OwnAllocator = true;
#else
constexpr bool OwnAllocator = false;
#endif

// The huge-page tunable's value in a GLIBC_TUNABLES text (colon-separated name=value pairs).
std::optional<std::string_view> HugePageTunableValue(std::string_view tunables) {
  for (size_t at = 0; at <= tunables.size();) {
    const size_t end = std::min(tunables.find(':', at), tunables.size());
    const std::string_view pair = tunables.substr(at, end - at);
    const size_t equals = pair.find('=');
    if (pair.substr(0, equals) == HugePageTunable) return equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    at = end + 1;
  }
  return std::nullopt;
}

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::optional<std::string> HugePageTunables(const char* current) {
  const std::string_view now = current ? current : "";
  if (HugePageTunableValue(now)) return std::nullopt;
  std::string tunables(now);
  if (!tunables.empty()) tunables += ':';
  return tunables.append(HugePageTunable).append("=1");
}

bool HeapAsksForHugePages() noexcept {
  if (OwnAllocator) return false;
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  return tunables && HugePageTunableValue(tunables) == "1";
}

bool HugePagesOnRequest(std::string_view setting) noexcept { return setting.find("[madvise]") != std::string_view::npos; }

void UseHugePageHeap() noexcept {
  if (OwnAllocator) return;
  try {
    if (!HugePagesOnRequest(ReadFile("/sys/kernel/mm/transparent_hugepage/enabled"))) return;
    const char* current = std::getenv("GLIBC_TUNABLES");
    const std::optional<std::string> tunables = HugePageTunables(current);
    if (!tunables) return;
    // The arguments as the process received them, each ended by a NUL.
    std::string arguments = ReadFile("/proc/self/cmdline");
    std::vector<char*> argv;
    for (size_t at = 0; at < arguments.size(); at = arguments.find('\0', at) + 1) argv.push_back(&arguments[at]);
    if (argv.empty() || arguments.back() != '\0') return;
    argv.push_back(nullptr);
    const std::optional<std::string> before = current ? std::optional<std::string>(current) : std::nullopt;
    setenv("GLIBC_TUNABLES", tunables->c_str(), 1);
    execv("/proc/self/exe", argv.data());
    // Still here: the process goes on as it is, with its environment as it was.
    if (before)
      setenv("GLIBC_TUNABLES", before->c_str(), 1);
    else
      unsetenv("GLIBC_TUNABLES");
  } catch (...) {
    // Without huge pages the program is only slower.
  }
}

}  // namespace zelqo

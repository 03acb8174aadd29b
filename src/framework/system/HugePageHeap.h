// HugePageHeap: the program's heap on the kernel's transparent huge pages. Where the kernel
// gives huge pages only to memory that asks for them (its "madvise" mode), glibc's allocator
// asks only when the process starts with the tunable glibc.malloc.hugetlb=1. Each program
// (the client and its unattended run, the local service, and the benchmarks that stand for
// them) calls UseHugePageHeap first thing, and the process starts itself once more with the
// tunable added to GLIBC_TUNABLES; its children inherit the setting.
//
//   int main(int argc, char** argv) {
//     zelqo::UseHugePageHeap();  // returns at once in the restarted process
//
// Why: a walk over a large project's objects (tens of megabytes, some twenty allocations per
// task) missed the TLB at almost every object with 4 KB pages; with 2 MB pages the encoding
// of a 10,000-task project took a third of the time. Call it before any thread starts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelqo {

// Starts the process again with the huge-page tunable (same executable, same arguments, same
// environment otherwise) and then does not return. Returns without restarting when nothing
// would change: the tunable already given (either value: the user's choice stands), a kernel
// that hands out huge pages to all memory or to none, a sanitizer's allocator in place of
// glibc's, or a restart that failed.
void UseHugePageHeap() noexcept;

// The GLIBC_TUNABLES value to start with, given the current one (null: unset); nothing when
// the current one names the huge-page tunable already.
std::optional<std::string> HugePageTunables(const char* current);

// Whether glibc's allocator asks the kernel for huge pages in this process: the tunable set
// to 1, and glibc's allocator not replaced by a sanitizer's.
bool HeapAsksForHugePages() noexcept;

// Whether the kernel's transparent huge pages setting (the text of
// /sys/kernel/mm/transparent_hugepage/enabled, the mode in brackets) gives huge pages only
// to memory that asks for them.
bool HugePagesOnRequest(std::string_view setting) noexcept;

}  // namespace zelqo

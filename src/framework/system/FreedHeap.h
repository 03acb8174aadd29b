// ReturnFreedHeap: hands the pages the heap holds free back to the system. glibc keeps what a
// large structure freed (a closed project of tens of thousands of tasks: hundreds of
// megabytes) inside the process, where it counts as the program's memory until the heap
// reuses it; this gives back every page no live block still touches.
//
//   HeapOnHugePagesAgain();   // before a project window reads its data
//   ReturnFreedHeap();        // after a project window and its data have gone
//
// A heap on huge pages (HugePageHeap.h) goes to ordinary pages as it gives back: the kernel's
// collector would otherwise fill each given-back page again as part of a huge page around a
// live block, and the heap grew back to its whole size within minutes of the close.
// HeapOnHugePagesAgain puts it back on huge pages for the next large piece of work. Both take
// a few milliseconds per hundred megabytes of heap; any thread.
#pragma once

namespace zelqo {

void ReturnFreedHeap() noexcept;
void HeapOnHugePagesAgain() noexcept;

// Fixes the allocator's two thresholds for the whole process: a block of 4 MB or more is
// mapped on its own and unmapped when freed, and a heap whose free end passes 8 MB gives that
// end back at the next free. glibc otherwise raises both after each large block freed (up to
// 32 and 64 MB), and the heaps of the program's other threads (the service client's and the
// import's) each kept 25-45 MB of freed memory after a 50,000-task project closed:
// ReturnFreedHeap gives back the free pages inside a heap, never the free end of another
// thread's heap. Call it first thing in main, before any thread starts.
void KeepLittleFreedHeap() noexcept;

}  // namespace zelqo

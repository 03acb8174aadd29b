// ReturnFreedHeap: hands the pages the heap holds free back to the system. glibc keeps what a
// large structure freed (a closed project of tens of thousands of tasks: hundreds of
// megabytes) inside the process, where it counts as the program's memory until the heap
// reuses it; this gives back every page no live block still touches.
//
//   ReturnFreedHeap();   // after a project window and its data have gone
//
// Takes a few milliseconds per hundred megabytes of heap; any thread.
#pragma once

namespace zelqo {

void ReturnFreedHeap() noexcept;

}  // namespace zelqo

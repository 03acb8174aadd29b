// ReadWriteLock: many readers or one writer, where the writing thread may take the write
// lock and the read lock again while it holds the write lock (the data modules send updates
// and merge the answer while they hold their own write lock).
//
//   lock.BeginWrite();
//   lock.BeginRead();    // the writer reads without blocking
//   lock.EndRead();
//   lock.EndWrite();     // the outermost EndWrite lets readers and writers in
//
// A reader may take the read lock again; a thread that holds only the read lock and asks for
// the write lock would wait for itself, so that raises EReadWriteLockError, as does an End
// without its Begin.
//
// Thread rules: any thread; each Begin is matched by its End on the same thread. The lock
// must outlive every hold of it.
#pragma once

#include <atomic>
#include <shared_mutex>
#include <stdexcept>
#include <thread>

namespace zelqo::platform {

// Misuse of a ReadWriteLock: a programming error.
class EReadWriteLockError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ReadWriteLock {
 public:
  ReadWriteLock() = default;
  ReadWriteLock(const ReadWriteLock&) = delete;
  ReadWriteLock& operator=(const ReadWriteLock&) = delete;

  void BeginRead();
  // BeginRead without waiting: false, holding nothing, while another thread writes (or a
  // writer waits).
  bool TryBeginRead();
  void EndRead();
  void BeginWrite();
  void EndWrite();

  // True when the calling thread holds the write lock.
  bool IsWriter() const noexcept { return Writer_.load(std::memory_order_acquire) == std::this_thread::get_id(); }

 private:
  std::shared_mutex Mutex_;
  std::atomic<std::thread::id> Writer_{};
  // Write and read holds of the writing thread; touched only by the writer.
  int WriteDepth_ = 0;
};

}  // namespace zelqo::platform

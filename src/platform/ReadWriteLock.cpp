#include "platform/ReadWriteLock.h"

#include <unordered_map>

namespace zelqo::platform {

namespace {

// Per thread and lock: a reader that takes the read lock again must not queue behind a
// waiting writer, which would wait for the reader. Entries go when their depth is 0.
thread_local std::unordered_map<const ReadWriteLock*, int> ReadDepths;

}  // namespace

void ReadWriteLock::BeginRead() {
  if (IsWriter()) {
    ++WriteDepth_;
    return;
  }
  if (!ReadDepths.contains(this)) Mutex_.lock_shared();
  ++ReadDepths[this];
}

bool ReadWriteLock::TryBeginRead() {
  if (IsWriter()) {
    ++WriteDepth_;
    return true;
  }
  if (!ReadDepths.contains(this) && !Mutex_.try_lock_shared()) return false;
  ++ReadDepths[this];
  return true;
}

void ReadWriteLock::EndRead() {
  if (IsWriter()) {
    if (WriteDepth_ <= 1) throw EReadWriteLockError("EndRead without BeginRead");
    --WriteDepth_;
    return;
  }
  auto held = ReadDepths.find(this);
  if (held == ReadDepths.end()) throw EReadWriteLockError("EndRead without BeginRead");
  if (--held->second > 0) return;
  ReadDepths.erase(held);
  Mutex_.unlock_shared();
}

void ReadWriteLock::BeginWrite() {
  if (IsWriter()) {
    ++WriteDepth_;
    return;
  }
  if (ReadDepths.contains(this)) throw EReadWriteLockError("BeginWrite while the thread holds the read lock");
  Mutex_.lock();
  Writer_.store(std::this_thread::get_id(), std::memory_order_release);
  WriteDepth_ = 1;
}

void ReadWriteLock::EndWrite() {
  if (!IsWriter()) throw EReadWriteLockError("EndWrite without BeginWrite");
  if (--WriteDepth_ > 0) return;
  Writer_.store(std::thread::id(), std::memory_order_release);
  Mutex_.unlock();
}

}  // namespace zelqo::platform

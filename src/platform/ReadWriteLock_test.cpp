/*
 * Checks that holds nest on one thread, that a write hold keeps other threads out until its
 * outermost end, and that misuse raises EReadWriteLockError. The single-threaded cases pair Begin
 * and End calls, so a miscounted hold shows up as an exception, a wrong IsWriter or a hang. The
 * threaded cases use a mutex, a condition variable and flags to bring both threads to a known
 * point before the lock is tried.
 */
#include "platform/ReadWriteLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zelqo::platform {
namespace {

TEST(ReadWriteLock, TheWriterTakesTheWriteAndTheReadLockAgainWithoutBlocking) {
  ReadWriteLock lock;
  lock.BeginWrite();
  lock.BeginWrite();
  lock.BeginRead();
  EXPECT_TRUE(lock.IsWriter());
  lock.EndRead();
  lock.EndWrite();
  EXPECT_TRUE(lock.IsWriter());
  lock.EndWrite();
  EXPECT_FALSE(lock.IsWriter());
}

TEST(ReadWriteLock, AReaderTakesTheReadLockAgain) {
  ReadWriteLock lock;
  lock.BeginRead();
  lock.BeginRead();
  lock.EndRead();
  lock.EndRead();
  lock.BeginWrite();  // every read hold is gone
  lock.EndWrite();
}

TEST(ReadWriteLock, TryBeginReadFailsWithoutWaitingWhileAnotherThreadWrites) {
  ReadWriteLock lock;
  std::mutex m;
  std::condition_variable cv;
  bool written = false, done = false;
  std::thread writer([&] {
    lock.BeginWrite();
    std::unique_lock held(m);
    written = true;
    cv.notify_all();
    // Waiting gives up m but not the write lock, so the main thread makes its try while this
    // thread still writes.
    cv.wait(held, [&] { return done; });
    lock.EndWrite();
  });
  {
    std::unique_lock held(m);
    cv.wait(held, [&] { return written; });
  }
  EXPECT_FALSE(lock.TryBeginRead());
  {
    std::lock_guard held(m);
    done = true;
  }
  cv.notify_all();
  writer.join();
  // The join guarantees that EndWrite has run; before it, this try could still meet the writer.
  ASSERT_TRUE(lock.TryBeginRead());
  EXPECT_TRUE(lock.TryBeginRead());  // again, as a reader may
  lock.EndRead();
  lock.EndRead();
  lock.BeginWrite();
  EXPECT_TRUE(lock.TryBeginRead());  // the writer reads
  lock.EndRead();
  lock.EndWrite();
}

TEST(ReadWriteLock, AReaderAskingForTheWriteLockIsAProgrammingError) {
  ReadWriteLock lock;
  lock.BeginRead();
  EXPECT_THROW(lock.BeginWrite(), EReadWriteLockError);
  // The refused BeginWrite must leave the read hold in place, or this EndRead would raise.
  lock.EndRead();
}

TEST(ReadWriteLock, AnEndWithoutItsBeginRaises) {
  ReadWriteLock lock;
  EXPECT_THROW(lock.EndRead(), EReadWriteLockError);
  EXPECT_THROW(lock.EndWrite(), EReadWriteLockError);
  lock.BeginWrite();
  EXPECT_THROW(lock.EndRead(), EReadWriteLockError);
  // Succeeds only if the refused EndRead did not use up the write hold.
  lock.EndWrite();
}

TEST(ReadWriteLock, AnotherThreadsReadWaitsUntilTheOutermostEndWrite) {
  ReadWriteLock lock;
  std::atomic<bool> released{false};
  std::atomic<bool> sawReleased{false};
  std::mutex m;
  std::condition_variable cv;
  bool readerStarted = false;

  lock.BeginWrite();
  lock.BeginWrite();
  lock.BeginRead();
  // The reader signals before it asks for the lock, so it may arrive early or late; it reads
  // released as true either way, provided the lock stays closed until the last EndWrite.
  std::thread reader([&] {
    {
      std::lock_guard<std::mutex> guard(m);
      readerStarted = true;
    }
    cv.notify_one();
    lock.BeginRead();
    sawReleased = released.load();
    lock.EndRead();
  });
  {
    std::unique_lock<std::mutex> guard(m);
    cv.wait(guard, [&] { return readerStarted; });
  }
  lock.EndRead();
  lock.EndWrite();
  released = true;  // only the outermost EndWrite below may let the reader in
  lock.EndWrite();
  reader.join();
  EXPECT_TRUE(sawReleased.load());
}

}  // namespace
}  // namespace zelqo::platform

// IReadWriteSync: the lock of a data module, as the modules and their readers on other
// threads (the resource-load window's profiler) take it. TMultiReadExclusiveWriteSynchronizer
// is the platform's ReadWriteLock behind it: many readers or one writer, and the writing
// thread may take the write and the read lock again.
//
//   Ref<IReadWriteSync> lock = MakeRef<TMultiReadExclusiveWriteSynchronizer>();
//   lock->BeginWrite();  lock->BeginRead();  lock->EndRead();  lock->EndWrite();
//
// A thread that holds only the read lock and asks for the write lock raises
// platform::EReadWriteLockError (a programming error). Thread rules: any thread; each Begin
// is matched by its End on the same thread.
#pragma once

#include "framework/system/BaseInterface.h"
#include "platform/ReadWriteLock.h"

namespace zelqo {

class IReadWriteSync : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{7B6C2E41-95D3-4F0A-8C1E-2D4B6A8F9E13}");

  virtual void BeginRead() = 0;
  // BeginRead without waiting; false, holding nothing, while another thread writes.
  virtual bool TryBeginRead() = 0;
  virtual void EndRead() = 0;
  virtual void BeginWrite() = 0;
  virtual void EndWrite() = 0;

 protected:
  ~IReadWriteSync() = default;
};

class TMultiReadExclusiveWriteSynchronizer : public Implements<TBaseInterfacedObject, IReadWriteSync> {
 public:
  void BeginRead() override { Lock_.BeginRead(); }
  bool TryBeginRead() override { return Lock_.TryBeginRead(); }
  void EndRead() override { Lock_.EndRead(); }
  void BeginWrite() override { Lock_.BeginWrite(); }
  void EndWrite() override { Lock_.EndWrite(); }

 private:
  platform::ReadWriteLock Lock_;
};

// Holds a module's lock for one scope, released also on an exception.
class ReadLock {
 public:
  explicit ReadLock(IReadWriteSync& sync) : Sync_(sync) { Sync_.BeginRead(); }
  ~ReadLock() { Sync_.EndRead(); }
  ReadLock(const ReadLock&) = delete;
  ReadLock& operator=(const ReadLock&) = delete;

 private:
  IReadWriteSync& Sync_;
};

class WriteLock {
 public:
  explicit WriteLock(IReadWriteSync& sync) : Sync_(sync) { Sync_.BeginWrite(); }
  ~WriteLock() { Sync_.EndWrite(); }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

 private:
  IReadWriteSync& Sync_;
};

}  // namespace zelqo

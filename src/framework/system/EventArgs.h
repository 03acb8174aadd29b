// EventArgs: the base of every event-argument class. A plain object, not counted: the raiser
// creates it, every handler sees it in turn, and the raiser frees it after the last one.
// It implements IDisposable with counting switched off — its query answers nothing, not even
// IDisposable, so interface references never free it.
//
// A handler that needs the arguments later keeps a Clone, a value that owns its copy.
#pragma once

#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"

namespace zelqo {

class IDisposable : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{06309E32-0F78-48E2-9000-841891CE9D1A}");

  virtual void Dispose() = 0;

 protected:
  ~IDisposable() = default;
};

class EventArgs : public TObject, public virtual IDisposable {
 public:
  EventArgs() = default;

  // Always null: event arguments are reached as objects, never by query.
  Ref<IInterface> QueryInterface(const GUID&) override { return nullptr; }
  int _AddRef() noexcept override { return -1; }
  int _Release() noexcept override { return -1; }
  // Frees the object (it must have been created with new).
  void Dispose() override { delete this; }

  // A new plain EventArgs, owned by the returned value.
  virtual CObject Clone();

  // The shared instance for events that carry no data; it lives until the process ends.
  static EventArgs* Empty();
};

}  // namespace zelqo

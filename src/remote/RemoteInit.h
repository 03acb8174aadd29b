// The service client's start-up and shut-down, after the project model it stands on. The
// start-up registers the service contract's types with the remoting layer, installs the
// factory of the extended model classes (TInterfaceExtendersFactory), so every model object
// created afterwards carries the service's version and extra fields, and registers their
// published properties; the shut-down puts the default factory back and withdraws the
// contract's registrations.
//
//   int main() {
//     RemoteScope remote;   // ProjectModelStartup, the factory, the registrations … and back
//   }
//
// Calls are counted like the project model's: only the first start-up and the matching last
// shut-down act. Both run on the main thread before any model object exists and after the
// last one is gone.
#pragma once

namespace zelqo {

void RemoteStartup();
void RemoteShutdown();

class RemoteScope {
 public:
  RemoteScope() { RemoteStartup(); }
  ~RemoteScope() { RemoteShutdown(); }
  RemoteScope(const RemoteScope&) = delete;
  RemoteScope& operator=(const RemoteScope&) = delete;
};

}  // namespace zelqo

// TLocalService: the local service zelqo-service, a peer that speaks the service protocol
// over HTTP on 127.0.0.1, for tests and the quick start. It answers POST /handler.ashx/bin
// and the links of its invitation mails (GET /confirm/<token>), keeps its data in SQLite and
// its sessions in memory.
//
//   TLocalService service({.DbPath = ":memory:", .SeedPath = "seed.xml"});
//   int port = service.Start();             // port 0: a free port
//   service.FailNext(1, FailMode::Unavailable);
//   ...
//   service.Stop();                          // also wakes every held poll
//
// The control seam (FailNext, the injections, the logs, the outbox) is this C++ API only;
// nothing of it is reachable over HTTP.
//
// Thread rules: requests run on the service's worker pool; the control seam may be called
// from any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "service/core/RequestLog.h"
#include "service/core/ServiceOptions.h"
#include "service/ops/RefusalLog.h"
#include "service/store/ServiceStore.h"

namespace httplib {
class Server;
}

namespace zelqo {
class TROBinMessage;
}

namespace zelqo::contract {
class TServerUpdateSink_Writer;
}

namespace zelqo::service {

struct ServiceState;

class TLocalService {
 public:
  // Opens the store and seeds it when a seed file is named and the store holds no data.
  explicit TLocalService(const ServiceOptions& options);
  ~TLocalService();
  TLocalService(const TLocalService&) = delete;
  TLocalService& operator=(const TLocalService&) = delete;

  // Binds 127.0.0.1 and starts answering; returns the port. Raises when the port is taken.
  int Start();
  void Stop();
  int Port() const noexcept { return Port_; }
  // "http://127.0.0.1:<port>/handler.ashx/bin"
  std::string Url() const;
  // True when a seed file was named but the store already held data.
  bool SeedSkipped() const noexcept { return SeedSkipped_; }

  // --- Control seam ---
  // The next n requests fail in the given way; Stall answers after the delay.
  void FailNext(int n, FailMode mode, std::chrono::milliseconds stall = std::chrono::milliseconds(0));
  // Pushes to every session of the user.
  void InjectServerUpdates(int64_t userId, const Ref<contract::UpdateableObjectArray>& updates);
  void InjectHello(int64_t userId, const std::string& sessionId);
  // The "Imports" of the next "Project" call for the project.
  void SetNextImports(int64_t projectId, const Ref<contract::UpdateableObjectArray>& imports);
  // Keeps the request log and the decoded calls from now on; nothing is kept before (memory
  // stays bounded in a service that runs for long).
  void KeepRequests(bool on);
  std::vector<RequestLogEntry> RequestLog() const;
  std::vector<ReceivedCall> ReceivedCalls() const;
  std::vector<StoredMail> Outbox() const;
  // How many sessions the user has (each with its queue of events).
  size_t SessionCountOf(int64_t userId) const;
  // Keeps every refused object from now on (standard error gets them always).
  void KeepRefusals(bool on);
  std::vector<RefusedObject> Refusals() const;
  // Block until the condition holds, for tests that must not sleep: a poll is held; a
  // logged request matches.
  void WaitForHeldPoll() const;
  RequestLogEntry WaitForLogEntry(const std::function<bool(const RequestLogEntry&)>& matches) const;

 private:
  struct HttpAnswer;
  struct PendingFailure {
    FailMode Mode;
    std::chrono::milliseconds Stall;
  };

  HttpAnswer Handle(const std::string& body, int socket);
  HttpAnswer Call(TROBinMessage& request, RequestLogEntry& entry);
  HttpAnswer Poll(TROBinMessage& request, RequestLogEntry& entry, int socket);
  bool TakeFailure(PendingFailure& failure);
  // Waits out a stall unless the service stops first.
  void WaitStall(std::chrono::milliseconds stall);
  void Log(RequestLogEntry entry);
  void Publish(int64_t userId, const std::function<void(contract::TServerUpdateSink_Writer&)>& write);

  std::unique_ptr<ServiceState> State_;
  std::unique_ptr<httplib::Server> Server_;
  std::thread Listener_;
  std::atomic<bool> ListenEnded_{false};
  int Port_ = 0;
  bool SeedSkipped_ = false;

  mutable std::mutex ControlLock_;
  std::condition_variable StopWake_;
  mutable std::condition_variable ControlChanged_;
  bool Stopping_ = false;
  std::deque<PendingFailure> Failures_;
  bool KeepingRequests_ = false;
  std::vector<RequestLogEntry> Log_;
  int HeldPolls_ = 0;
};

}  // namespace zelqo::service

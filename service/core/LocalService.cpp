/*
 * Answers the binary protocol over HTTP on the loopback address. A POST goes to Handle, which
 * takes a queued failure if there is one, decodes the envelope, passes it to Call or Poll by its
 * kind and logs the outcome before SendBody hands the bytes to the HTTP server. Calls run against
 * the shared ServiceState, while held polls wait in its session table. ControlLock_ guards the
 * failure queue, the log, the count of held polls and the stop flag; State_->Lock guards what the
 * control seam shares with the operations. Stop wakes stalled and held requests before it stops
 * the server and joins the listener.
 */
#include "service/core/LocalService.h"

#include <dirent.h>
#include <malloc.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <httplib.h>

#include <algorithm>
#include <memory>

#include "framework/system/CDateTime.h"
#include "remote/contract/ServerUpdateSink.h"
#include "remote/contract/ZelqoServiceException.h"
#include "remote/contract/remoting/EROException.h"
#include "remote/contract/remoting/TROBinMessage.h"
#include "service/core/ServiceState.h"
#include "service/ops/Invitations.h"
#include "service/ops/Operations.h"
#include "service/seed/SeedReader.h"

namespace zelqo::service {

namespace {

constexpr const char* kPath = "/handler.ashx/bin";
constexpr const char* kContentType = "application/octet-stream";
constexpr const char* kTextType = "text/plain; charset=utf-8";
constexpr int kStatusOK = 200, kStatusBadRequest = 400, kStatusNotFound = 404, kStatusUnavailable = 503;
// A request body is an envelope and at most the reader's raw cap (deflate never grows a
// body past that by more than a little).
constexpr size_t kMaxRequestBytes = TROBinMessage::EnvelopeSize + (64u << 20) + (1u << 16);
// Workers kept free of held polls, so calls are answered while polls wait.
constexpr int kWorkersForCalls = 2;
// Said instead of what went wrong inside: internals are no business of the client.
constexpr const char16_t* kGenericFailure = u"The service could not handle the request";

std::string ClientPrefix(const TROClientID& id) { return ClientIDText(id).substr(0, 8); }

// The worker's own connection socket, found by its two addresses, so a held poll can notice
// that its client gave up. -1 when it cannot be found (the poll then just waits).
int FindConnectionSocket(const std::string& remoteAddr, int remotePort, int localPort) {
  // Linux lists the process's open descriptors here, one entry named by its number for each.
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return -1;
  int found = -1;
  while (dirent* entry = readdir(dir)) {
    const int fd = std::atoi(entry->d_name);
    // Skips the standard streams and the directory's own descriptor. The entries "." and ".." go
    // here too, since atoi reads them as 0.
    if (fd <= 2 || fd == dirfd(dir)) continue;
    sockaddr_in local{}, peer{};
    socklen_t localLength = sizeof local, peerLength = sizeof peer;
    // getsockname fails on files and pipes, which drops every descriptor that is not a socket.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 || local.sin_family != AF_INET) continue;
    // A listening socket has no peer, so it drops out here.
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) continue;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
    // Both ports must match in this direction: a client in the same process has a socket with the
    // same two ports, but swapped.
    if (ntohs(local.sin_port) == localPort && ntohs(peer.sin_port) == remotePort && remoteAddr == text) {
      found = fd;
      break;
    }
  }
  // Closes the directory's descriptor alone; the socket found stays the HTTP server's, so the
  // caller must not close it.
  closedir(dir);
  return found;
}

// The raw and stored lengths an encoded envelope announces (little-endian, after the client
// id); 0 for a body shorter than an envelope.
uint32_t EnvelopeLength(const ByteArray& body, size_t offset) {
  if (body.size() < TROBinMessage::EnvelopeSize) return 0;
  uint32_t value = 0;
  // The bytes 10 27 00 00 give 0x10 | 0x27 << 8 = 0x2710, which is 10000. The cast comes before
  // the shift so that a top byte of 0x80 or more does not run into the sign of an int.
  for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(body[offset + i]) << (8 * i);
  return value;
}
// The envelope ends with two lengths of 4 bytes each: the raw one 8 bytes before its end, the
// stored one 4 bytes before it.
uint32_t AnswerRawLength(const ByteArray& body) { return EnvelopeLength(body, TROBinMessage::EnvelopeSize - 8); }

void NoteAnswerLengths(const ByteArray& body, RequestLogEntry& entry) {
  if (body.size() < TROBinMessage::EnvelopeSize) return;
  entry.AnswerRawLength = AnswerRawLength(body);
  entry.AnswerStoredLength = EnvelopeLength(body, TROBinMessage::EnvelopeSize - 4);
}

// An answer this large (a whole project of some thousand tasks) was built from many times its
// size in rows, objects and buffers on one worker thread's heap arena.
constexpr uint32_t kLargeRawAnswer = 1u << 20;

// The answer goes out from its own bytes, not from a copy. Once it is sent and freed, a large
// answer's pages go back to the system: glibc keeps what a worker's arena freed, so the
// service's memory grew to its largest answers times the workers that ever built one.
void SendBody(httplib::Response& res, ByteArray body) {
  if (body.empty()) {
    res.set_content("", kContentType);
    return;
  }
  // Read before the move below gives the bytes away. It is the raw length that counts, since a
  // compressed answer can be small on the wire and still have been large to build.
  const bool large = AnswerRawLength(body) >= kLargeRawAnswer;
  auto owned = std::make_shared<ByteArray>(std::move(body));
  // The provider borrows the bytes through a plain pointer; the shared_ptr in the release callback
  // keeps them alive until the response is done.
  const ByteArray* bytes = owned.get();
  res.set_content_provider(
      bytes->size(), kContentType,
      [bytes](size_t offset, size_t length, httplib::DataSink& sink) {
        return sink.write(reinterpret_cast<const char*>(bytes->data()) + offset, length);
      },
      // Called once the response is written (or given up); the provider above no longer runs.
      [owned, large](bool) mutable {
        // The bytes must be freed before the trim, which can give back only pages that are already
        // free.
        owned.reset();
        if (large) malloc_trim(0);
      });
}

// Looks without waiting, as the timeout is 0. An unknown socket (-1) counts as still open, so its
// poll runs its full time.
bool PeerClosed(int socket) {
  if (socket < 0) return false;
  // POLLRDHUP reports that the peer shut down its sending side; POLLHUP and POLLERR are reported
  // without being asked for.
  pollfd p{socket, POLLRDHUP, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

}  // namespace

// One HTTP answer. An exception of the protocol travels with status 200 and a body, while 400 and
// 503 go out with an empty body.
struct TLocalService::HttpAnswer {
  int Status = kStatusOK;
  ByteArray Body;
};

TLocalService::TLocalService(const ServiceOptions& options)
    : State_(std::make_unique<ServiceState>(options)), Server_(std::make_unique<httplib::Server>()) {
  // Seeding ends before Start can be called, so no request meets a half-filled store.
  if (!options.SeedPath.empty())
    SeedSkipped_ = !SeedStore(State_->Store, options.SeedPath,
                              options.SeedFromToday ? std::optional(CDateTime::Now()) : std::nullopt);
}

// Joins the listener if Stop was not called before; destroying a thread that is still joinable
// would end the process.
TLocalService::~TLocalService() { Stop(); }

// Registers the handlers, binds, and only then starts the listener thread, so Port_ is set before
// the first request reads it.
int TLocalService::Start() {
  const int workers = std::max(State_->Options.Workers, kWorkersForCalls + 1);
  // The HTTP server takes ownership of the pool returned here.
  Server_->new_task_queue = [workers] { return new httplib::ThreadPool(static_cast<size_t>(workers)); };
  // A longer body is refused by the HTTP server itself and does not reach Handle.
  Server_->set_payload_max_length(kMaxRequestBytes);
  Server_->Post(kPath, [this](const httplib::Request& req, httplib::Response& res) {
    const int socket = FindConnectionSocket(req.remote_addr, req.remote_port, Port_);
    HttpAnswer answer = Handle(req.body, socket);
    res.status = answer.Status;
    SendBody(res, std::move(answer.Body));
  });
  // The link of an invitation mail: plain text for a browser, the same answer for every
  // link that opens nothing.
  Server_->Get("/confirm/([0-9A-Za-z]*)", [this](const httplib::Request& req, httplib::Response& res) {
    if (ClaimInvitation(State_->Store, req.matches[1].str(), CDateTime::UtcNow().Ticks())) {
      res.set_content("Your invitation is accepted. Log in to Zelqo to work with the others.\n", kTextType);
    } else {
      res.status = kStatusNotFound;
      res.set_content("This invitation link is unknown, used already or expired.\n", kTextType);
    }
  });
  const int requested = State_->Options.Port;
  if (requested == 0) {
    Port_ = Server_->bind_to_any_port("127.0.0.1");
  } else if (Server_->bind_to_port("127.0.0.1", requested)) {
    Port_ = requested;
  } else {
    Port_ = -1;
  }
  // Covers both ways of binding: each leaves a port of 0 or less when it fails.
  if (Port_ <= 0) throw Exception(CString("Could not listen on 127.0.0.1 port " + std::to_string(requested)));
  State_->Port = Port_;
  Listener_ = std::thread([this] {
    Server_->listen_after_bind();
    // Ends the wait below when listening fails at once and the server never reports that it runs.
    ListenEnded_ = true;
  });
  // A Stop that came before the server runs would find nothing to stop.
  while (!Server_->is_running() && !ListenEnded_) std::this_thread::yield();
  return Port_;
}

// The order matters: stalls and held polls occupy workers, and the listener ends only after the
// pool has finished its requests, so they are woken before the join. A second call, such as the
// destructor's, finds nothing left to join.
void TLocalService::Stop() {
  {
    std::lock_guard guard(ControlLock_);
    // Set under the lock, or a worker between its check of the flag and its wait would miss the
    // wake-up.
    Stopping_ = true;
  }
  StopWake_.notify_all();
  State_->SessionTable.Stop();
  Server_->stop();
  if (Listener_.joinable()) Listener_.join();
}

std::string TLocalService::Url() const { return "http://127.0.0.1:" + std::to_string(Port_) + kPath; }

// Runs on a worker thread. A queued failure is used up by whichever request comes next, polls and
// unreadable requests included.
TLocalService::HttpAnswer TLocalService::Handle(const std::string& body, int socket) {
  // The steady clock measures the duration, so a change of the system time cannot distort it; the
  // log's time stamp comes from the wall clock.
  const auto started = std::chrono::steady_clock::now();
  RequestLogEntry entry;
  entry.TimeTicks = CDateTime::Now().Ticks();
  PendingFailure failure{};
  const bool failing = TakeFailure(failure);
  if (failing && failure.Mode == FailMode::Unavailable) {
    entry.Status = kStatusUnavailable;
    entry.Outcome = "not processed";
    Log(std::move(entry));
    return {kStatusUnavailable, {}};
  }
  TROBinMessage request;
  try {
    request.ReadFromBytes(std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
  } catch (const EROFormatError&) {
    entry.Status = kStatusBadRequest;
    entry.Outcome = "unreadable";
    Log(std::move(entry));
    return {kStatusBadRequest, {}};
  }
  entry.ClientPrefix = ClientPrefix(request.ClientID());
  entry.Kind = static_cast<int>(request.Kind());
  entry.Service = request.InterfaceName();
  entry.Operation = request.MessageName();
  entry.RawLength = request.RawLength();
  entry.StoredLength = request.StoredLength();
  entry.Flags = request.Flags();
  ++State_->RequestsHandled;

  HttpAnswer answer;
  if (request.Kind() == TROMessageKind::Request) {
    answer = Call(request, entry);
  } else if (request.Kind() == TROMessageKind::Poll) {
    answer = Poll(request, entry, socket);
  } else {
    // The envelope was readable, but its kind is not one that a client may send.
    answer.Status = kStatusBadRequest;
    entry.Outcome = "unreadable";
  }
  // Taken before a garbage answer replaces the body, so the log keeps the lengths of the real one.
  NoteAnswerLengths(answer.Body, entry);
  // Measured before a stall begins. For a poll it includes the time the poll was held.
  entry.HandleMicros =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
  if (failing && failure.Mode == FailMode::Stall) {
    // The operation has already run, so its changes stand even if the client gives up during the
    // delay.
    WaitStall(failure.Stall);
    entry.Outcome = "stalled";
  } else if (failing && failure.Mode == FailMode::Garbage) {
    // An envelope that announces more body than follows.
    answer = {kStatusOK, {'Z', 'Q', 'B', '1', 2, 0, 0, 0}};
    entry.Outcome = "garbage";
  }
  entry.Status = answer.Status;
  // Logged before the answer goes out, so a thread in WaitForLogEntry may wake before the client
  // has its response.
  Log(std::move(entry));
  return answer;
}

// Runs one operation and turns its failures into answers. A refusal meant for the user keeps its
// message, any other error is replaced by a general text, and unreadable parameters give status
// 400.
TLocalService::HttpAnswer TLocalService::Call(TROBinMessage& request, RequestLogEntry& entry) {
  TROBinMessage answer;
  answer.Initialize(TROMessageKind::Response, request.ClientID(), request.LibraryName(), request.InterfaceName(),
                    request.MessageName());
  CallContext call{*State_, request.ClientID(), request, answer};
  CString refusal;
  try {
    RunOperation(call);
    entry.Outcome = "ok";
    return {kStatusOK, answer.ToBytes()};
  } catch (const EROFormatError&) {
    // Parameters are decoded while the operation runs, so a malformed one shows up here and not in
    // Handle.
    entry.Outcome = "unreadable";
    return {kStatusBadRequest, {}};
  } catch (const contract::ZelqoServiceException& e) {
    refusal = e.GetMessage();
    entry.Outcome = "exception";
  } catch (const std::exception&) {
    refusal = CString(kGenericFailure);
    entry.Outcome = "failed";
  }
  // The answer is set up anew as an exception, since the operation may have failed after writing
  // part of its results.
  answer.Initialize(TROMessageKind::Exception, request.ClientID(), request.LibraryName(), request.InterfaceName(),
                    request.MessageName());
  answer.WriteException("ZelqoServiceException", refusal);
  return {kStatusOK, answer.ToBytes()};
}

// Holds the request until the session table has something to report or the time runs out. Without
// a valid session it is answered at once with an exception.
TLocalService::HttpAnswer TLocalService::Poll(TROBinMessage& request, RequestLogEntry& entry, int socket) {
  TROBinMessage answer;
  try {
    RequireSession(*State_, request.ClientID());
  } catch (const contract::ZelqoServiceException& e) {
    answer.Initialize(TROMessageKind::Exception, request.ClientID(), request.LibraryName(), request.InterfaceName(),
                      request.MessageName());
    answer.WriteException("ZelqoServiceException", e.GetMessage());
    entry.Outcome = "exception";
    return {kStatusOK, answer.ToBytes()};
  }
  // With 8 workers up to 6 polls are held and 2 workers stay free. A poll beyond that is not
  // refused: it gets an empty list of events at once, without asking the session table.
  bool hold = false;
  {
    std::lock_guard guard(ControlLock_);
    // Never let polls take the workers that calls need.
    if (HeldPolls_ < State_->Options.Workers - kWorkersForCalls) {
      ++HeldPolls_;
      hold = true;
    }
  }
  // Wakes WaitForHeldPoll.
  ControlChanged_.notify_all();
  std::vector<ByteArray> events;
  Sessions::WaitEnd end = Sessions::WaitEnd::Expired;
  if (hold) {
    // ControlLock_ is not held during this wait, so other requests can log and the control seam
    // stays usable.
    end = State_->SessionTable.WaitForEvents(request.ClientID(), std::chrono::seconds(State_->Options.PollHoldSeconds),
                                             [socket] { return PeerClosed(socket); }, events);
    std::lock_guard guard(ControlLock_);
    --HeldPolls_;
  }
  if (end == Sessions::WaitEnd::Overflowed) {
    answer.Initialize(TROMessageKind::Exception, request.ClientID(), request.LibraryName(), request.InterfaceName(),
                      request.MessageName());
    answer.WriteException("ZelqoServiceException",
                          CString(u"Too many updates waited for this session: log in again to reload the space"));
    entry.Outcome = "exception";
    return {kStatusOK, answer.ToBytes()};
  }
  // An abandoned poll is still given an answer below; only the log tells it apart.
  entry.Outcome = end == Sessions::WaitEnd::Abandoned ? "aborted" : events.empty() ? "no events" : "events";
  answer.Initialize(TROMessageKind::PollAnswer, request.ClientID(), request.LibraryName(), request.InterfaceName(), "");
  answer.WritePollAnswer(events);
  return {kStatusOK, answer.ToBytes()};
}

// Failures are taken in the order they were queued, one for each request. When it returns false,
// the argument is left as it was.
bool TLocalService::TakeFailure(PendingFailure& failure) {
  std::lock_guard guard(ControlLock_);
  if (Failures_.empty()) return false;
  failure = Failures_.front();
  Failures_.pop_front();
  return true;
}

void TLocalService::WaitStall(std::chrono::milliseconds stall) {
  std::unique_lock lock(ControlLock_);
  // The wait releases the lock, so other requests go on meanwhile. If the service is already
  // stopping, it returns at once.
  StopWake_.wait_for(lock, stall, [this] { return Stopping_; });
}

void TLocalService::Log(RequestLogEntry entry) {
  {
    std::lock_guard guard(ControlLock_);
    if (KeepingRequests_) Log_.push_back(std::move(entry));
  }
  ControlChanged_.notify_all();
}

// The two flags have separate locks, taken one after the other and not nested, so no lock order
// arises. Switching off leaves the entries kept so far.
void TLocalService::KeepRequests(bool on) {
  {
    std::lock_guard guard(ControlLock_);
    KeepingRequests_ = on;
  }
  std::lock_guard guard(State_->Lock);
  State_->KeepingRequests = on;
}

void TLocalService::WaitForHeldPoll() const {
  std::unique_lock lock(ControlLock_);
  ControlChanged_.wait(lock, [this] { return HeldPolls_ > 0; });
}

// Entries logged before the call count too, and the first match in log order wins. The predicate
// runs under ControlLock_, so it must not call members that take that lock, such as RequestLog.
// Without KeepRequests(true) nothing is logged and the wait has no end.
RequestLogEntry TLocalService::WaitForLogEntry(const std::function<bool(const RequestLogEntry&)>& matches) const {
  std::unique_lock lock(ControlLock_);
  const RequestLogEntry* found = nullptr;
  ControlChanged_.wait(lock, [&] {
    auto it = std::find_if(Log_.begin(), Log_.end(), matches);
    found = it == Log_.end() ? nullptr : &*it;
    return found != nullptr;
  });
  // Copied while the lock is still held, since a later entry may move the vector's elements.
  return *found;
}

void TLocalService::FailNext(int n, FailMode mode, std::chrono::milliseconds stall) {
  std::lock_guard guard(ControlLock_);
  for (int i = 0; i < n; ++i) Failures_.push_back({mode, stall});
}

// Sends one message to all sessions of a user by naming them in a comma-separated list: two
// sessions give "id1,id2".
void TLocalService::Publish(int64_t userId, const std::function<void(contract::TServerUpdateSink_Writer&)>& write) {
  auto writer = MakeRef<contract::TServerUpdateSink_Writer>();
  writer->Bind(&State_->SessionTable);
  writer->ExcludeSender = false;
  for (const TROClientID& client : State_->SessionTable.ClientsOf(userId)) {
    if (!writer->SessionList.empty()) writer->SessionList += ",";
    writer->SessionList += ClientIDText(client);
  }
  // No session: nothing to send to (an empty list would mean none rather than all).
  if (writer->SessionList.empty()) return;
  write(*writer);
}

void TLocalService::InjectServerUpdates(int64_t userId, const Ref<contract::UpdateableObjectArray>& updates) {
  Publish(userId, [&](contract::TServerUpdateSink_Writer& w) { w.ServerUpdates(TROClientID{}, updates); });
}

void TLocalService::InjectHello(int64_t userId, const std::string& sessionId) {
  Publish(userId, [&](contract::TServerUpdateSink_Writer& w) { w.Hello(TROClientID{}, sessionId); });
}

void TLocalService::SetNextImports(int64_t projectId, const Ref<contract::UpdateableObjectArray>& imports) {
  std::lock_guard guard(State_->Lock);
  // A second call for the same project replaces imports that are still waiting.
  State_->NextImports[projectId] = imports;
}

std::vector<RequestLogEntry> TLocalService::RequestLog() const {
  std::lock_guard guard(ControlLock_);
  return Log_;
}

std::vector<ReceivedCall> TLocalService::ReceivedCalls() const {
  std::lock_guard guard(State_->Lock);
  return State_->ReceivedCalls;
}

std::vector<StoredMail> TLocalService::Outbox() const { return State_->Store.Outbox(); }

size_t TLocalService::SessionCountOf(int64_t userId) const { return State_->SessionTable.ClientsOf(userId).size(); }

void TLocalService::KeepRefusals(bool on) { State_->Refusals.SetKeeping(on); }

std::vector<RefusedObject> TLocalService::Refusals() const { return State_->Refusals.Kept(); }

}  // namespace zelqo::service

// The local service's settings and its command line:
//   zelqo-service [--port N] [--db FILE] [--seed FILE] [--seed-from-today] [--poll-hold SECONDS]
//                 [--session-idle HOURS]
//   zelqo-service [--db FILE] --outbox
// --port 0 picks a free port (printed at start); the service binds to 127.0.0.1 only.
// --seed-from-today moves a seed's relative dates to the day the database is seeded
// (SeedReader.h); without it the file's dates stand.
// --outbox prints the mails the service has sent (its invitation links among them) and ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/system/Exception.h"
#include "service/core/Sessions.h"

namespace zelqo::service {

struct ServiceOptions {
  int Port = 0;
  // ":memory:" keeps the data only while the service runs.
  std::string DbPath = "zelqo-service.db";
  std::string SeedPath;
  bool SeedFromToday = false;
  // How long a poll is held open waiting for events.
  int PollHoldSeconds = 25;
  // Workers answering requests; always more than the polls held at once.
  int Workers = 16;
  // A session unused for this long ends (its next call answers "Not logged in").
  int SessionIdleHours = 12;
  // Events one session's queue holds before it is dropped and the session told to reload.
  size_t MaxQueuedEvents = SessionLimits{}.MaxQueuedEvents;
  // Print the outbox of the database instead of serving.
  bool PrintOutbox = false;
};

// A bad command line: the text says which argument and why.
class ServiceOptionsError : public Exception {
 public:
  explicit ServiceOptionsError(const std::string& message) : Exception(CString(message)) {}
};

ServiceOptions ParseServiceOptions(const std::vector<std::string>& args);

}  // namespace zelqo::service

// What the local service records of each request, for tests and diagnosis. Never parameter
// values: a login's digest must not end up in a log.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "framework/system/CString.h"
#include "remote/contract/remoting/TROComplexType.h"

namespace zelqo::service {

// How the control seam makes the next requests fail.
enum class FailMode {
  // HTTP 503 before anything is processed.
  Unavailable,
  // Processed, then answered only after a delay.
  Stall,
  // Processed, then answered 200 with a broken envelope.
  Garbage,
};

struct RequestLogEntry {
  int64_t TimeTicks = 0;
  // The first 8 hexadecimal digits of the client id.
  std::string ClientPrefix;
  int Kind = 0;
  std::string Service, Operation;
  uint32_t RawLength = 0, StoredLength = 0;
  uint8_t Flags = 0;
  // The answer's envelope lengths; 0 when nothing was encoded.
  uint32_t AnswerRawLength = 0, AnswerStoredLength = 0;
  // Time spent reading, running and answering, without a stall.
  int64_t HandleMicros = 0;
  int Status = 0;
  // "ok", "exception", "unreadable", "not processed", "stalled", "garbage", "aborted",
  // "events", "no events".
  std::string Outcome;
};

// A decoded in parameter of a "ZelqoService" request: an integer (Int64, Boolean and
// enumeration ordinals), a text, or a struct or array.
using ReceivedValue = std::variant<int64_t, CString, Ref<TROComplexType>>;

struct ReceivedCall {
  std::string Operation;
  std::vector<ReceivedValue> Ins;
};

}  // namespace zelqo::service

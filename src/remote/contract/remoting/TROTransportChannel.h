// TROTransportChannel: what a proxy sends its request through. The message holds the
// request's headers (Initialize); Dispatch has writeValues write the request's values after
// them, sends it and places the answer in the same message, headers read; an exception
// answer is raised as its registered class. writeValues writes into a message of the
// channel's and readValues reads a normal answer's values before it is placed, both on the
// thread that sends and awaits (maybe not the caller's: the message itself is touched on the
// caller's thread only); what they raise reaches the caller. The HTTP channel
// (remote/channel/TROHttpChannel.h) is the one implementation.
#pragma once

#include <functional>

namespace zelqo {

class TROBinMessage;

class TROTransportChannel {
 public:
  virtual ~TROTransportChannel() = default;
  virtual void Dispatch(TROBinMessage& message, const std::function<void(TROBinMessage& request)>& writeValues,
                        const std::function<void(TROBinMessage& answer)>& readValues) = 0;
};

}  // namespace zelqo

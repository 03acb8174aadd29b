// TROTransportChannel: what a proxy sends its request through. Dispatch sends the request the
// message holds and places the answer in the same message, headers read; an exception
// answer is raised as its registered class. The HTTP channel (remote/channel/TROHttpChannel.h)
// is the one implementation.
#pragma once

namespace zelqo {

class TROBinMessage;

class TROTransportChannel {
 public:
  virtual ~TROTransportChannel() = default;
  virtual void Dispatch(TROBinMessage& message) = 0;
};

}  // namespace zelqo

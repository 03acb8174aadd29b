#include "remote/channel/TROHttpChannel.h"

#include "remote/contract/remoting/EROException.h"
#include "remote/contract/remoting/TROBinMessage.h"

namespace zelqo {

namespace {
// The service's answer for a request it did not process.
constexpr long kStatusUnavailable = 503;
constexpr long kStatusOK = 200;
}  // namespace

std::string TROHttpChannel::ReadAnswer(TROBinMessage& message, const ByteArray& body) {
  try {
    message.ReadFromBytes(body);
  } catch (const EROFormatError& e) {
    return std::string("Unreadable answer: ") + e.what();
  }
  if (message.Kind() != TROMessageKind::Response && message.Kind() != TROMessageKind::Exception)
    return "Unreadable answer: message kind " + std::to_string(static_cast<int>(message.Kind())) + " is no answer";
  return {};
}

void TROHttpChannel::Dispatch(TROBinMessage& message) {
  Active = true;
  const ByteArray request = message.ToBytes();
  const THttpLimits limits{ConnectTimeout, RequestTimeout, MaxAnswerSize};
  for (;;) {
    THttpResult result;
    const auto send = [&] {
      std::lock_guard<std::mutex> one(RequestLock_);
      result = ClientRequest.Post(TargetUrl, request, limits);
    };
    if (SendAside)
      SendAside(send);
    else
      send();
    TROChannelFailure failure;
    if (!result.Answered) {
      failure.Message = CString(result.Error);
      failure.MayHaveReached = result.Connected;
    } else if (result.Status != kStatusOK) {
      failure.Message = CString("The service answered HTTP status " + std::to_string(result.Status));
      failure.MayHaveReached = result.Status != kStatusUnavailable;
    } else {
      const std::string unreadable = ReadAnswer(message, result.Body);
      if (unreadable.empty()) {
        if (message.Kind() == TROMessageKind::Exception) message.RaiseException();
        return;
      }
      failure.Message = CString(unreadable);
    }
    if (OnFailure) OnFailure(*this, failure);
    if (!failure.Retry) throw EROException(failure.Message);
  }
}

}  // namespace zelqo

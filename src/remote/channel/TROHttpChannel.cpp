#include "remote/channel/TROHttpChannel.h"

#include <utility>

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

void TROHttpChannel::Dispatch(TROBinMessage& message, const std::function<void(TROBinMessage& request)>& writeValues,
                              const std::function<void(TROBinMessage& answer)>& readValues) {
  Active = true;
  // The request is written (a large body deflated) and the answer read (inflated, its values
  // too) with the send, wherever it runs, in messages of the send's own; the message itself
  // is touched on this thread only, where a call made while this one's answer is awaited
  // may use it.
  const TROMessageKind kind = message.Kind();
  const TROClientID clientID = message.ClientID();
  const std::string library = message.LibraryName(), service = message.InterfaceName(),
                    operation = message.MessageName();
  const TROBinMessageOptions options = message.Options();
  ByteArray request;
  const THttpLimits limits{ConnectTimeout, RequestTimeout, MaxAnswerSize};
  for (;;) {
    THttpResult result;
    TROBinMessage answer(options);
    std::string unreadable;
    const auto send = [&] {
      // Once: a retry sends the same bytes.
      if (request.empty()) {
        TROBinMessage written(options);
        written.Initialize(kind, clientID, library, service, operation);
        writeValues(written);
        request = written.ToBytes();
      }
      {
        std::lock_guard<std::mutex> one(RequestLock_);
        result = ClientRequest.Post(TargetUrl, request, limits);
      }
      if (!result.Answered || result.Status != kStatusOK) return;
      unreadable = ReadAnswer(answer, result.Body);
      if (unreadable.empty() && answer.Kind() == TROMessageKind::Response) readValues(answer);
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
    } else if (unreadable.empty()) {
      message.TakeAnswer(std::move(answer));
      if (message.Kind() == TROMessageKind::Exception) message.RaiseException();
      return;
    } else {
      failure.Message = CString(unreadable);
    }
    if (OnFailure) OnFailure(*this, failure);
    if (!failure.Retry) throw EROException(failure.Message);
  }
}

}  // namespace zelqo

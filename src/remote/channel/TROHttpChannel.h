// TROHttpChannel: the client's channel to the service: binary messages POSTed over HTTP(S)
// with libcurl, as application/octet-stream, to TargetUrl.
//
//   TROHttpChannel channel;
//   channel.TargetUrl = "https://host/handler.ashx/bin";
//   channel.OnFailure = [&](TROHttpChannel&, TROChannelFailure& f) { f.Retry = retries++ == 0; };
//   proxy.Bind(&message, &channel, "");
//
// Two HTTP clients carry the proxy settings: ClientRequest sends the requests, ClientWait the
// held polls of the event receiver. Certificate checks are always on, redirects are never
// followed, and an answer larger than MaxAnswerSize is refused.
//
// One failure event reports every status other than 200, every transport error and every
// unreadable envelope; when its handler sets Retry the same bytes go again (not a new
// message), else EROException reaches the caller. An exception answer of the service is no
// failure: it is raised as its registered class.
//
// Thread rules: Dispatch runs on one thread (the GUI thread); the event receiver uses
// ClientWait from its own thread. Settings are made before the receiver starts.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "framework/system/CString.h"
#include "remote/channel/HttpClient.h"
#include "remote/contract/remoting/TROTransportChannel.h"

namespace zelqo {

struct TROChannelFailure {
  CString Message;
  // Set by the handler: send the same request again.
  bool Retry = false;
  // False when the request cannot have reached the service: no connection was made, or the
  // service answered 503 (not processed).
  bool MayHaveReached = true;
};

class TROHttpChannel : public TROTransportChannel {
 public:
  std::string TargetUrl;
  // Opened by the first call.
  bool Active = false;
  int64_t RequestTimeout = 60000;  // ms, the whole request
  int64_t ConnectTimeout = 15000;  // ms, until connected
  // The envelope plus the largest body the message reader accepts (64 MiB raw), with room
  // for deflate's overhead on data that does not compress.
  uint64_t MaxAnswerSize = 32 + (64u << 20) + (1u << 16);

  THttpClient ClientRequest;
  THttpClient ClientWait;

  std::function<void(TROHttpChannel& channel, TROChannelFailure& failure)> OnFailure;
  // When set, each request is sent through it: it runs send and returns when send has
  // ended, wherever it runs it (the client lets the GUI thread handle its events meanwhile).
  // send writes the request's values and its bytes, deflating a large body, and reads the
  // answer, inflating it, and its values; it does not touch the message, which a call made
  // meanwhile may use.
  std::function<void(const std::function<void()>& send)> SendAside;

  void Dispatch(TROBinMessage& message, const std::function<void(TROBinMessage& request)>& writeValues,
                const std::function<void(TROBinMessage& answer)>& readValues) override;

 private:
  // Reads a 200 answer into the message; the failure text when the envelope is unreadable.
  static std::string ReadAnswer(TROBinMessage& message, const ByteArray& body);

  // One request at a time on ClientRequest, also when a call starts while another one's
  // answer is awaited aside.
  std::mutex RequestLock_;
};

}  // namespace zelqo

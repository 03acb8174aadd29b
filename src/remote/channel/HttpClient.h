// THttpClient: one HTTP client of the service channel, a blocking POST over libcurl.
//
//   THttpClient client;
//   client.SetProxy({u"proxy", u"8080", u"", u""});
//   THttpResult r = client.Post(url, body, limits, &abortFlag);
//
// Certificate checks are always on, redirects are never followed and an answer larger than
// the limit is refused. An empty proxy host means "direct": no proxy from the environment
// (http_proxy) is ever used behind the caller's back. A loopback address (127.0.0.0/8, ::1,
// localhost) is always reached directly, whatever proxy is set.
//
// Thread rules: Post may run on one thread while another sets the proxy; the settings are
// copied under a lock when a request starts. One client sends one request at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "framework/io/ByteArray.h"
#include "framework/system/CString.h"

namespace zelqo {

struct THttpProxy {
  CString Host;
  CString Port;
  CString User;
  CString Pass;
};

struct THttpLimits {
  int64_t ConnectTimeoutMs = 15000;
  // 0: no limit on the whole request (a held poll brings its own).
  int64_t RequestTimeoutMs = 60000;
  uint64_t MaxAnswerBytes = 0;
};

struct THttpResult {
  // A complete HTTP answer arrived (whatever its status).
  bool Answered = false;
  long Status = 0;
  ByteArray Body;
  // Why no complete answer arrived: transport error text.
  std::string Error;
  // False when no connection was made, so the request cannot have reached the service.
  bool Connected = false;
  // The request was given up because the caller's abort flag was raised.
  bool Aborted = false;
};

class THttpClient {
 public:
  THttpProxy GetProxy() const;
  void SetProxy(const THttpProxy& proxy);

  CString GetProxyHost() const { return GetProxy().Host; }
  CString GetProxyPort() const { return GetProxy().Port; }
  CString GetProxyUser() const { return GetProxy().User; }
  CString GetProxyPass() const { return GetProxy().Pass; }
  void SetProxyHost(const CString& v);
  void SetProxyPort(const CString& v);
  void SetProxyUser(const CString& v);
  void SetProxyPass(const CString& v);

  // POSTs body as application/octet-stream; never raises for transport failures. abort
  // (may be null) is polled by libcurl's progress callback while the request runs.
  THttpResult Post(const std::string& url, const ByteArray& body, const THttpLimits& limits,
                   const std::atomic<bool>* abort = nullptr) const;

 private:
  mutable std::mutex Lock_;
  THttpProxy Proxy_;
};

}  // namespace zelqo

#include "remote/channel/HttpClient.h"

#include <curl/curl.h>

#include <mutex>

namespace zelqo {

namespace {

// libcurl's no-proxy list: the loopback network, the IPv6 loopback address and "localhost"
// (with the names below it).
constexpr const char* kLoopbackHosts = "localhost,127.0.0.0/8,::1";

void EnsureCurlStarted() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TransferState {
  ByteArray* Body;
  uint64_t MaxBytes;
  bool TooLarge = false;
  const std::atomic<bool>* Abort;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<TransferState*>(user);
  const size_t n = size * count;
  if (state->MaxBytes != 0 && state->Body->size() + n > state->MaxBytes) {
    state->TooLarge = true;
    return 0;  // makes libcurl stop with a write error
  }
  state->Body->insert(state->Body->end(), data, data + n);
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* state = static_cast<TransferState*>(user);
  return state->Abort != nullptr && state->Abort->load() ? 1 : 0;
}

// Errors that happen before any byte of the request left this machine.
bool FailedBeforeConnecting(CURLcode code) {
  return code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY ||
         code == CURLE_COULDNT_CONNECT || code == CURLE_PROXY;
}

struct CurlHandle {
  CURL* Handle = curl_easy_init();
  curl_slist* Headers = nullptr;
  ~CurlHandle() {
    curl_slist_free_all(Headers);
    curl_easy_cleanup(Handle);
  }
};

}  // namespace

THttpProxy THttpClient::GetProxy() const {
  std::lock_guard guard(Lock_);
  return Proxy_;
}

void THttpClient::SetProxy(const THttpProxy& proxy) {
  std::lock_guard guard(Lock_);
  Proxy_ = proxy;
}

void THttpClient::SetProxyHost(const CString& v) {
  std::lock_guard guard(Lock_);
  Proxy_.Host = v;
}
void THttpClient::SetProxyPort(const CString& v) {
  std::lock_guard guard(Lock_);
  Proxy_.Port = v;
}
void THttpClient::SetProxyUser(const CString& v) {
  std::lock_guard guard(Lock_);
  Proxy_.User = v;
}
void THttpClient::SetProxyPass(const CString& v) {
  std::lock_guard guard(Lock_);
  Proxy_.Pass = v;
}

THttpResult THttpClient::Post(const std::string& url, const ByteArray& body, const THttpLimits& limits,
                              const std::atomic<bool>* abort) const {
  EnsureCurlStarted();
  const THttpProxy proxy = GetProxy();
  THttpResult result;
  CurlHandle curl;
  if (curl.Handle == nullptr) {
    result.Error = "Could not start an HTTP request";
    return result;
  }
  CURL* h = curl.Handle;
  TransferState state{&result.Body, limits.MaxAnswerBytes, false, abort};
  curl.Headers = curl_slist_append(curl.Headers, "Content-Type: application/octet-stream");
  // No "Expect: 100-continue" round trip for larger bodies.
  curl.Headers = curl_slist_append(curl.Headers, "Expect:");

  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_POST, 1L);
  curl_easy_setopt(h, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(body.data()));
  curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, curl.Headers);
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.ConnectTimeoutMs));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.RequestTimeoutMs));
  if (limits.MaxAnswerBytes != 0)
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.MaxAnswerBytes));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &state);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &state);

  const std::string host = Utf16ToUtf8(proxy.Host.View());
  std::string proxyAddress;
  if (!host.empty()) {
    proxyAddress = host;
    const std::string port = Utf16ToUtf8(proxy.Port.View());
    if (!port.empty()) proxyAddress += ":" + port;
  }
  // "" disables every proxy, including one named by the environment.
  curl_easy_setopt(h, CURLOPT_PROXY, proxyAddress.c_str());
  // This computer is never reached through a proxy, whatever the settings or the environment
  // (no_proxy) say: a proxy would see the login digest and the session key of a service
  // that is plain http because it is local.
  curl_easy_setopt(h, CURLOPT_NOPROXY, kLoopbackHosts);
  // Name and password go separately, so a colon in either cannot move the split.
  const std::string user = Utf16ToUtf8(proxy.User.View());
  const std::string pass = Utf16ToUtf8(proxy.Pass.View());
  if (!host.empty() && !user.empty()) {
    curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, user.c_str());
    curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, pass.c_str());
  }

  const CURLcode code = curl_easy_perform(h);
  long requestSize = 0;
  curl_easy_getinfo(h, CURLINFO_REQUEST_SIZE, &requestSize);
  if (code == CURLE_OK) {
    result.Answered = true;
    result.Connected = true;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.Status);
    return result;
  }
  result.Body.clear();
  result.Aborted = code == CURLE_ABORTED_BY_CALLBACK;
  // A request whose bytes were never sent cannot have reached the service.
  result.Connected = !FailedBeforeConnecting(code) && requestSize > 0;
  if (state.TooLarge || code == CURLE_FILESIZE_EXCEEDED)
    result.Error = "The answer is larger than " + std::to_string(limits.MaxAnswerBytes) + " bytes";
  else
    result.Error = curl_easy_strerror(code);
  return result;
}

}  // namespace zelqo

/*
 * Decides which addresses may be used for transfers and prepares libcurl handles with common
 * limits. The address check only parses text and contacts nothing. A CurlEasy does not run that
 * check itself, so callers make it before they set an address on the handle.
 */
#include "app/update/WebAddress.h"

#include <filesystem>
#include <mutex>
#include <system_error>

namespace zelqo {

namespace {

// The text is allocated by libcurl, so it is copied and then released with curl_free. A part that
// the address lacks gives an empty string.
std::string UrlPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return {};
  std::string value(text);
  curl_free(text);
  return value;
}

const std::string& UserAgent() {
  static const std::string agent = [] {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("zelqo") : executable.filename().string();
  }();
  return agent;
}

}  // namespace

bool IsSecureWebAddress(const std::string& url) {
  CURLU* parsed = curl_url();
  if (parsed == nullptr) return false;
  bool secure = false;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    const std::string scheme = UrlPart(parsed, CURLUPART_SCHEME);
    const std::string host = UrlPart(parsed, CURLUPART_HOST);
    secure = scheme == "https" ||
             (scheme == "http" && (host == "127.0.0.1" || host == "[::1]" || host == "localhost"));
  }
  curl_url_cleanup(parsed);
  return secure;
}

CurlEasy::CurlEasy() {
  static std::once_flag started;
  std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  Handle_ = curl_easy_init();
  if (Handle_ == nullptr) throw std::bad_alloc();
  curl_easy_setopt(Handle_, CURLOPT_PROTOCOLS_STR, "https,http");
  curl_easy_setopt(Handle_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(Handle_, CURLOPT_SSL_VERIFYHOST, 2L);
  // A redirect comes back as its own 3xx status, so a transfer cannot move on to an address that
  // was not checked.
  curl_easy_setopt(Handle_, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(Handle_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(Handle_, CURLOPT_CONNECTTIMEOUT_MS, 15000L);
  // A transfer that moves less than one byte a second for a minute has stalled.
  curl_easy_setopt(Handle_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(Handle_, CURLOPT_LOW_SPEED_TIME, 60L);
  curl_easy_setopt(Handle_, CURLOPT_USERAGENT, UserAgent().c_str());
}

CurlEasy::~CurlEasy() { curl_easy_cleanup(Handle_); }

long CurlEasy::Status() const {
  long status = 0;
  curl_easy_getinfo(Handle_, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

}  // namespace zelqo

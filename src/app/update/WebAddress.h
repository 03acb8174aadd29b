// What the program's own downloads and uploads (the self-update, the crash report) accept
// as an address, and the libcurl set-up they share.
//
//   if (!IsSecureWebAddress(url)) refuse();   // https, or http to this machine only
//   CurlEasy curl;                            // started libcurl, cleaned up at scope end
//
// Thread rules: any thread.
#pragma once

#include <curl/curl.h>

#include <string>

namespace zelqo {

// True for an https address, and for an http address whose host is the loopback host
// (127.0.0.1, ::1 or localhost: the tests' local servers). Anything else, or text that is
// no address, is refused.
bool IsSecureWebAddress(const std::string& url);

// One libcurl easy handle with the settings every transfer of the program keeps: https and
// http only, certificate checks on, no redirects, a connect time-out and a stall limit, and
// the running executable's file name as user agent.
class CurlEasy {
 public:
  CurlEasy();
  ~CurlEasy();
  CurlEasy(const CurlEasy&) = delete;
  CurlEasy& operator=(const CurlEasy&) = delete;

  CURL* Handle() const noexcept { return Handle_; }
  // The answer's status, 0 before one arrived.
  long Status() const;

 private:
  CURL* Handle_;
};

}  // namespace zelqo

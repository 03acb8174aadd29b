// THttpDownload: one synchronous HTTP download into a file over libcurl, with a progress
// callback after every block of at most 1024 bytes that may cancel it.
//
//   THttpDownload download;
//   download.SetSource(u"https://download.zelqo.example/ZarnVersion.xml");
//   download.SetDestination(u"/home/ann/.cache/Zarn/ZarnVersion.xml");
//   download.ExecuteTarget();
//   if (!download.Result()) show(download.ErrorMessage());
//
// Only https addresses are fetched (http only to the loopback host, for tests), certificate
// checks are always on, redirects are not followed, and the proxy is the environment's
// (http_proxy, https_proxy). The destination is created only after a 200 answer, and it is
// deleted again when the download fails or is cancelled. A destination that cannot be
// created raises IOException.
//
// Lifetime: a plain object of its user. Thread rules: one thread.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/system/CString.h"

namespace zelqo {

class THttpDownload {
 public:
  // Progress: bytes so far; progressMax: the announced length, 0 when none was sent.
  using ProgressHandler =
      std::function<void(THttpDownload& sender, uint32_t progress, uint32_t progressMax, bool& cancel)>;

  const CString& Source() const noexcept { return Source_; }
  void SetSource(const CString& value) { Source_ = value; }
  const CString& Destination() const noexcept { return Destination_; }
  void SetDestination(const CString& value) { Destination_ = value; }
  void SetProgressEvent(ProgressHandler handler) { ProgressEvent_ = std::move(handler); }

  // Runs the download; afterwards Result, ErrorCode, ErrorMessage and IsHttpError tell how
  // it went.
  void ExecuteTarget();

  // The callback's Cancel answer.
  bool Abort() const noexcept { return Abort_; }
  // The whole body was written.
  bool Result() const noexcept { return Result_; }
  // The server answered with a status other than 200.
  bool IsHttpError() const noexcept { return IsHttpError_; }
  // The transport's error code (libcurl's CURLcode), or the status when IsHttpError; 0 when
  // no error.
  uint32_t ErrorCode() const noexcept { return ErrorCode_; }
  const CString& ErrorMessage() const noexcept { return ErrorMessage_; }
  uint32_t Progress() const noexcept { return Progress_; }
  uint32_t ProgressMax() const noexcept { return ProgressMax_; }

 private:
  struct Transfer;
  static size_t OnData(char* data, size_t size, size_t count, void* transfer);
  bool WriteBlocks(Transfer& transfer, const char* data, size_t size);
  void SetTransportError(uint32_t code);
  void SetHttpError(uint32_t status);

  bool Abort_ = false;
  CString Source_;
  CString Destination_;
  ProgressHandler ProgressEvent_;
  uint32_t ProgressMax_ = 0;
  uint32_t Progress_ = 0;
  bool Result_ = false;
  bool IsHttpError_ = false;
  uint32_t ErrorCode_ = 0;
  CString ErrorMessage_;
};

}  // namespace zelqo

/*
 * Streams one libcurl transfer into a file. ExecuteTarget clears the last run's state, checks the
 * address and gives libcurl a Transfer; libcurl calls OnData for each piece of the body, which
 * opens the file at the first piece of a 200 answer and lets WriteBlocks write and report.
 * Exceptions must not cross libcurl's C frames, so OnData keeps them in the Transfer and
 * ExecuteTarget raises them after the clean-up.
 */
#include "app/update/THttpDownload.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>

#include "app/update/WebAddress.h"
#include "framework/io/IOException.h"

namespace zelqo {

namespace {

// The size of one block: one callback each.
constexpr size_t BlockSize = 1024;

// Bytes are counted in 64 bits but reported in 32: a 5 GiB body shows as 4294967295 instead of
// wrapping round to 1 GiB.
uint32_t Clamped(uint64_t value) { return static_cast<uint32_t>(std::min<uint64_t>(value, UINT32_MAX)); }

}  // namespace

// Lives on ExecuteTarget's stack; libcurl reaches it through the WRITEDATA pointer, which is valid
// only during that call.
struct THttpDownload::Transfer {
  Transfer(THttpDownload* self, CURL* handle, std::string path) : Self(self), Handle(handle), Path(std::move(path)) {}

  THttpDownload* Self;
  CURL* Handle;
  std::string Path;
  FILE* File = nullptr;
  // Stays true once File is closed, so the clean-up still knows that this run opened the
  // destination.
  bool Created = false;
  uint64_t Total = 0;
  // The answer's status was not 200: the body is not wanted.
  long RejectedStatus = 0;
  // An error of the file or of the progress handler, raised again once libcurl is done.
  std::exception_ptr Error;

  ~Transfer() {
    if (File != nullptr) std::fclose(File);
  }

  void Create() {
    // "wb" empties a file that is already there, so this has to wait until the answer is known to
    // be 200.
    File = std::fopen(Path.c_str(), "wb");
    if (File == nullptr)
      throw IOException(CString("Cannot create file \"" + Path + "\". " + std::strerror(errno)));
    Created = true;
  }
};

size_t THttpDownload::OnData(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  try {
    // File is null only before the first accepted piece, so status and length are read before any
    // byte is written.
    if (transfer.File == nullptr) {
      long status = 0;
      curl_easy_getinfo(transfer.Handle, CURLINFO_RESPONSE_CODE, &status);
      if (status != 200) {
        transfer.RejectedStatus = status;
        // Taking 0 bytes makes curl_easy_perform fail with a write error, 23; RejectedStatus keeps
        // the real cause for ExecuteTarget.
        return 0;
      }
      curl_off_t length = -1;
      curl_easy_getinfo(transfer.Handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
      // An unknown length is -1 in libcurl and becomes 0 here.
      transfer.Self->ProgressMax_ = length > 0 ? Clamped(static_cast<uint64_t>(length)) : 0;
      transfer.Create();
    }
    // Returning less than was given makes libcurl stop.
    return transfer.Self->WriteBlocks(transfer, data, size * count) ? size * count : 0;
  } catch (...) {
    transfer.Error = std::current_exception();
    return 0;
  }
}

// Splits a piece into blocks, so 2500 bytes give 1024, 1024 and 452 with a progress call after
// each. False means cancelled; a short write throws.
bool THttpDownload::WriteBlocks(Transfer& transfer, const char* data, size_t size) {
  for (size_t done = 0; done < size;) {
    const size_t block = std::min(BlockSize, size - done);
    if (std::fwrite(data + done, 1, block, transfer.File) != block)
      throw IOException(CString("Cannot write file \"" + transfer.Path + "\". " + std::strerror(errno)));
    done += block;
    transfer.Total += block;
    if (ProgressEvent_) {
      Progress_ = Clamped(transfer.Total);
      bool cancel = false;
      ProgressEvent_(*this, Progress_, ProgressMax_, cancel);
      if (cancel) {
        Abort_ = true;
        return false;
      }
    }
  }
  return true;
}

void THttpDownload::SetTransportError(uint32_t code) {
  ErrorCode_ = code;
  ErrorMessage_ = CString("Download failed, error: " + std::to_string(code));
}

void THttpDownload::SetHttpError(uint32_t status) {
  IsHttpError_ = true;
  ErrorCode_ = status;
  ErrorMessage_ = CString("HTTP error while downloading: " + std::to_string(status));
}

void THttpDownload::ExecuteTarget() {
  Result_ = false;
  ErrorCode_ = 0;
  Abort_ = false;
  IsHttpError_ = false;
  ErrorMessage_ = CString::Empty();
  Progress_ = 0;
  ProgressMax_ = 0;
  const std::string url = Source_.ToUtf8();
  if (!IsSecureWebAddress(url)) {
    SetTransportError(CURLE_UNSUPPORTED_PROTOCOL);
    return;
  }
  CurlEasy curl;
  Transfer transfer(this, curl.Handle(), Destination_.ToUtf8());
  curl_easy_setopt(curl.Handle(), CURLOPT_URL, url.c_str());
  // libcurl takes this size as a request only, so WriteBlocks still does its own splitting.
  curl_easy_setopt(curl.Handle(), CURLOPT_BUFFERSIZE, static_cast<long>(BlockSize));
  curl_easy_setopt(curl.Handle(), CURLOPT_WRITEFUNCTION, &THttpDownload::OnData);
  curl_easy_setopt(curl.Handle(), CURLOPT_WRITEDATA, &transfer);
  const CURLcode code = curl_easy_perform(curl.Handle());
  std::exception_ptr error = transfer.Error;
  if (!error) {
    try {
      // The order matters: a cancel and a rejected status both end the transfer with a write
      // error, so they are tested before code.
      if (Abort_) {
        // Cancelled: no result and no error.
      } else if (transfer.RejectedStatus != 0) {
        SetHttpError(static_cast<uint32_t>(transfer.RejectedStatus));
      } else if (code != CURLE_OK) {
        SetTransportError(static_cast<uint32_t>(code));
      } else if (curl.Status() != 200) {
        // An answer without a body never reaches OnData, so a bare 404 is caught only here.
        SetHttpError(static_cast<uint32_t>(curl.Status()));
      } else {
        if (!transfer.Created) transfer.Create();  // an empty body
        // Closing flushes buffered bytes, so a full disk may show only now; Result_ is set after
        // it. The pointer is cleared first to keep the destructor from closing twice.
        if (std::fclose(std::exchange(transfer.File, nullptr)) != 0)
          throw IOException(CString("Cannot write file \"" + transfer.Path + "\". " + std::strerror(errno)));
        Result_ = true;
      }
    } catch (...) {
      error = std::current_exception();
    }
  }
  // Half a file is worse than none; a file this download did not create stays.
  if (!Result_ && transfer.Created) {
    if (transfer.File != nullptr) std::fclose(std::exchange(transfer.File, nullptr));
    std::error_code ignored;
    std::filesystem::remove(transfer.Path, ignored);
  }
  if (error) std::rethrow_exception(error);
}

}  // namespace zelqo

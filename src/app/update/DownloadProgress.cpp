/*
 * Runs one THttpDownload to its end and turns each outcome into a bool. HTTP errors, transport
 * errors and a cancel come back through the download's fields, while an exception is caught here
 * and becomes splash lines.
 */
#include "app/update/DownloadProgress.h"

#include <exception>

#include "app/update/THttpDownload.h"
#include "remote/SplashLog.h"

namespace zelqo {

bool DownloadFile(const CString& source, const CString& destination, IDownloadProgress* progress) {
  try {
    THttpDownload download;
    download.SetSource(source);
    download.SetDestination(destination);
    if (progress != nullptr)
      download.SetProgressEvent([progress](THttpDownload&, uint32_t done, uint32_t total, bool& cancel) {
        // cancel goes through by reference, so the panel's answer reaches the block loop that
        // stops the transfer.
        progress->DownloadProgress(done, total, cancel);
      });
    download.ExecuteTarget();
    if (progress != nullptr) progress->DownloadComplete();
    // A cancelled download has no error code but no file either: it is no success.
    return download.ErrorCode() == 0 && download.Result();
  } catch (const std::exception& error) {
    if (progress != nullptr) progress->DownloadComplete();
    AddSplashMessage(CString(u"Download failed:"));
    AddSplashMessage(CString("   " + std::string(error.what())));
    return false;
  }
}

}  // namespace zelqo

// IDownloadProgress: what shows a running download (the splash window's progress panel).
//
//   DownloadFile(source, destination, &splashProgress);
//
// Thread rules: the GUI thread, during the download.
#pragma once

#include <cstdint>

#include "framework/system/CString.h"

namespace zelqo {

class IDownloadProgress {
 public:
  // After every block; cancel stops the download.
  virtual void DownloadProgress(uint32_t progress, uint32_t progressMax, bool& cancel) = 0;
  // The download ended; the panel hides.
  virtual void DownloadComplete() = 0;

 protected:
  ~IDownloadProgress() = default;
};

// The settings module's download routine: downloads source into destination with progress
// shown by progress (may be null), hides the progress when done, and answers whether the
// whole file arrived. An error raised meanwhile adds the splash lines "Download failed:"
// and three blanks before the error's message, and answers false.
bool DownloadFile(const CString& source, const CString& destination, IDownloadProgress* progress);

}  // namespace zelqo

// Sends a crash report to the maker: an HTTPS POST of a multipart form with the part
// "report" (the text) and, when there is one, "screenshot" (a PNG). Only https addresses
// are used (http only to this machine, for tests); certificate checks are always on.
//
//   if (!UploadCrashReport(url, report, png)) AppendBugReport(file, report);
//
// Thread rules: any thread; blocks until the answer.
#pragma once

#include <string>

namespace zelqo {

// True when the address took the report (a 2xx answer).
bool UploadCrashReport(const std::string& url, const std::string& report, const std::string& screenshotPng);

}  // namespace zelqo

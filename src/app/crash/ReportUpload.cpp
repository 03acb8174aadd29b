/*
 * Posts the report text, and a PNG when one is given, as a multipart form and reduces the outcome
 * to a bool. A refused address, a failed transfer and a status outside 2xx all give false, so the
 * caller cannot tell them apart.
 */
#include "app/crash/ReportUpload.h"

#include "app/update/WebAddress.h"

namespace zelqo {

namespace {

// A report upload gives up sooner than a download: the user waits for it in the box.
constexpr long UploadTimeoutMs = 60000;

// Frees the form on every return path. It is declared after the curl handle, so it is destroyed
// before it, and only once the transfer is over.
struct MimeFree {
  curl_mime* Mime;
  ~MimeFree() { curl_mime_free(Mime); }
};

// Claims the whole block as consumed; any other count would make libcurl abort the transfer with a
// write error.
size_t IgnoreAnswer(char*, size_t size, size_t count, void*) { return size * count; }

}  // namespace

bool UploadCrashReport(const std::string& url, const std::string& report, const std::string& screenshotPng) {
  if (!IsSecureWebAddress(url)) return false;
  CurlEasy curl;
  MimeFree form{curl_mime_init(curl.Handle())};
  curl_mimepart* text = curl_mime_addpart(form.Mime);
  curl_mime_name(text, "report");
  // The explicit size keeps bytes after an embedded zero in the report.
  curl_mime_data(text, report.data(), report.size());
  curl_mime_type(text, "text/plain; charset=utf-8");
  if (!screenshotPng.empty()) {
    curl_mimepart* picture = curl_mime_addpart(form.Mime);
    curl_mime_name(picture, "screenshot");
    curl_mime_filename(picture, "screenshot.png");
    curl_mime_data(picture, screenshotPng.data(), screenshotPng.size());
    curl_mime_type(picture, "image/png");
  }
  curl_easy_setopt(curl.Handle(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.Handle(), CURLOPT_MIMEPOST, form.Mime);
  curl_easy_setopt(curl.Handle(), CURLOPT_TIMEOUT_MS, UploadTimeoutMs);
  curl_easy_setopt(curl.Handle(), CURLOPT_WRITEFUNCTION, &IgnoreAnswer);
  if (curl_easy_perform(curl.Handle()) != CURLE_OK) return false;
  // A completed transfer may still carry a refusal: 204 gives true, 404 false.
  const long status = curl.Status();
  return status >= 200 && status < 300;
}

}  // namespace zelqo

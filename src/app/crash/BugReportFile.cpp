/*
 * Adds a report to the bug report file by reading all of it, appending in memory, cutting whole
 * reports off the front and replacing the file in one write.
 */
#include "app/crash/BugReportFile.h"

#include <fstream>
#include <iterator>

#include "remote/settings/SettingsLocation.h"

namespace zelqo {

namespace {

// A file that does not exist reads as empty, so the first report needs no special case.
std::string ContentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where the second report of text starts, or npos when it holds one report or less.
size_t SecondReport(const std::string& text) {
  // The added 1 skips the line feed, so that after the erase the text starts with the marker
  // itself.
  const size_t at = text.find("\n" + std::string(ReportMarker), 1);
  return at == std::string::npos ? at : at + 1;
}

}  // namespace

void AppendBugReport(const std::filesystem::path& file, const std::string& report) {
  std::string content = ContentOf(file);
  if (!content.empty() && content.back() != '\n') content += '\n';
  content += report;
  if (content.back() != '\n') content += '\n';
  while (content.size() > BugReportLimit) {
    const size_t next = SecondReport(content);
    if (next == std::string::npos) {
      content.resize(BugReportLimit);
      break;
    }
    content.erase(0, next);
  }
  WriteFileAtomically(file, content);
}

}  // namespace zelqo

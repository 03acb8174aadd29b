// "bugreport.txt": where crash reports that were not sent are kept, the newest last, at most
// BugReportLimit bytes. Each report starts with a line that begins with "==== ", so whole
// reports can be told apart and the oldest dropped.
//
//   AppendBugReport(folder / BugReportFileName, report);
//
// The file is private (0600) and replaced at once (a temporary file renamed over it), so a
// crash while writing never leaves half a file. Thread rules: one writer at a time.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace zelqo {

inline constexpr const char* BugReportFileName = "bugreport.txt";
inline constexpr size_t BugReportLimit = 100000;
// What every report's first line starts with.
inline constexpr std::string_view ReportMarker = "==== ";

// Appends report (which starts with ReportMarker) and drops the oldest whole reports until
// the file is at most BugReportLimit bytes; a report larger than that alone is cut at the
// limit. ESettingsError naming the file when it cannot be written.
void AppendBugReport(const std::filesystem::path& file, const std::string& report);

}  // namespace zelqo

// The project of the whole-process comparison: a layered random network of N tasks on 20
// single-unit resources in time that runs around the clock, written both as a Microsoft
// Project XML file and as a TaskJuggler 3 project with the same tasks, efforts, links with
// lags and resources; and the check of a schedule read back as "id;start;end" rows.
//
//   WholeProcessProject p = WholeProcessProject::Generate(10'000);
//   WriteFile(path, p.MspdiXml());
//   ScheduleCheck c = p.Check(ReadScheduleRows(out), /*splitsAllowed=*/false);
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zelqo::bench {

struct GeneratedTask {
  int32_t Hours = 0;
  int32_t Resource = 0;  // 1 to WholeProcessProject::Resources
  // Finish-to-start predecessors (indexes of earlier tasks) with their lags in hours.
  std::vector<std::pair<int32_t, int32_t>> Predecessors;
};

// A task's schedule as hours from the project start.
struct ScheduledSpan {
  int64_t Start = 0;
  int64_t End = 0;
};

struct ScheduleCheck {
  int64_t Missing = 0;         // tasks without a row
  int64_t WrongLength = 0;     // shorter than the effort, or (unsplit schedules) not equal to it
  int64_t Split = 0;           // longer than the effort: worked in pieces
  int64_t BrokenLinks = 0;     // a successor starting before its predecessor's end plus lag
  int64_t Overbooked = 0;      // two unsplit tasks of one resource overlapping
  int64_t MakespanHours = 0;
  bool Holds() const { return Missing == 0 && WrongLength == 0 && BrokenLinks == 0 && Overbooked == 0; }
  std::string Describe() const;
};

class WholeProcessProject {
 public:
  static constexpr int32_t Resources = 20;
  // Monday 5 January 2026, 00:00.
  static constexpr const char* StartText = "2026-01-05T00:00:00";

  static WholeProcessProject Generate(int32_t tasks);

  std::string MspdiXml() const;
  std::string TaskJugglerProject(const std::string& csvReportName) const;

  // The longest path through the links with their lags, and the busiest resource's hours:
  // no schedule is shorter than either.
  int64_t LowerBoundHours() const;

  // rows: the id of each task ("t1", "t2", ...) to its span. A task longer than its effort
  // counts as split when splitsAllowed, else as of the wrong length.
  ScheduleCheck Check(const std::map<std::string, ScheduledSpan>& rows, bool splitsAllowed) const;

  const std::vector<GeneratedTask>& Tasks() const { return Tasks_; }

 private:
  std::vector<GeneratedTask> Tasks_;
};

// "id;start;end" rows (quotes around fields allowed, dates "YYYY-MM-DD HH:MM" or
// "YYYY-MM-DDTHH:MM:SS") as hours from the project start; a first row of headings is skipped.
std::map<std::string, ScheduledSpan> ReadScheduleRows(const std::string& path);

// Hours from the project start of a date "YYYY-MM-DD[T ]HH:MM[:SS]"; -1 when unreadable.
int64_t HoursFromStart(const std::string& date);

}  // namespace zelqo::bench

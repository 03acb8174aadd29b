/*
 * Generates a reproducible network of tasks, writes it in two project file formats, and judges the
 * schedules that come back as rows of dates. The generated task list feeds both writers, the lower
 * bound and the check, so two schedulers can be compared on the same work. Tasks are known by
 * index inside and by the text of Id outside; Check finds a task's row by that same text. Times
 * are whole hours counted from StartDay: DateText turns them into dates, and HoursFromStart turns
 * dates back when ReadScheduleRows parses a result.
 */
#include "WholeProcessProject.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace zelqo::bench {

namespace {

// A fixed pseudo-random sequence (the LCG of Numerical Recipes): the same project on every
// machine.
class Sequence {
 public:
  int32_t Next(int32_t bound) {
    // Unsigned arithmetic wraps modulo 2^32, which is the generator's modulus.
    State_ = State_ * 1664525U + 1013904223U;
    // The low bits of such a generator repeat after short periods, so they are shifted out before
    // the remainder is taken. The bound must be positive; the result runs from 0 to bound - 1.
    return static_cast<int32_t>((State_ >> 8) % static_cast<uint32_t>(bound));
  }

 private:
  uint32_t State_ = 2026;
};

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, so a leap day falls at the end of its year and needs no special
  // case. January 2026 therefore belongs to year 2025.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Must stay the same day as StartText and the dates written in TaskJugglerProject, or the hours
// read back would be shifted. It is day 20458.
const int64_t StartDay = DaysFromCivil(2026, 1, 5);

// "YYYY-MM-DDTHH:00:00" of hours after the project start.
std::string DateText(int64_t hours) {
  // The reverse of DaysFromCivil, for hours of 0 or more: 719468 moves day 0 from 1970-01-01 to
  // 0000-03-01. 175200 hours are 7300 days and give 2045-12-31T00:00:00.
  int64_t z = StartDay + hours / 24 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts months from March as 0, so 10 and 11 are January and February, which belong to the
  // next civil year.
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2);
  char text[96];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:00:00", static_cast<long long>(y),
                static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(hours % 24));
  return text;
}

std::string Id(size_t index) {
  std::string id(1, 't');
  id += std::to_string(index + 1);
  return id;
}

}  // namespace

std::string ScheduleCheck::Describe() const {
  return "missing " + std::to_string(Missing) + ", wrong length " + std::to_string(WrongLength) + ", split " +
         std::to_string(Split) + ", broken links " + std::to_string(BrokenLinks) + ", overbooked " +
         std::to_string(Overbooked) + ", makespan " + std::to_string(MakespanHours) + " h";
}

int64_t HoursFromStart(const std::string& date) {
  int y = 0, m = 0, d = 0, hh = 0, mm = 0;
  char sep = 0;
  // Six values must be read, so a heading, an empty field or a date without a time gives -1. The
  // %c accepts either a T or a space between date and time.
  if (std::sscanf(date.c_str(), "%d-%d-%d%c%d:%d", &y, &m, &d, &sep, &hh, &mm) < 6) return -1;
  // Whole hours only: minutes must be present but do not count. "2026-01-06T03:00:00" gives 27,
  // and a date before the start day gives a negative number.
  return (DaysFromCivil(y, m, d) - StartDay) * 24 + hh;
}

WholeProcessProject WholeProcessProject::Generate(int32_t tasks) {
  WholeProcessProject project;
  // A new sequence for each project, so the same number of tasks gives the same project. Adding,
  // removing or reordering draws changes everything generated after them.
  Sequence random;
  // About fifty layers; every task after the first layer follows one or two of the layer
  // before it, with a lag of 0 to 2 hours.
  const int32_t width = std::max(10, tasks / 50);
  project.Tasks_.resize(static_cast<size_t>(tasks));
  for (int32_t i = 0; i < tasks; ++i) {
    GeneratedTask& task = project.Tasks_[static_cast<size_t>(i)];
    task.Hours = 1 + random.Next(8);
    task.Resource = 1 + random.Next(Resources);
    const int32_t layer = i / width;
    if (layer == 0) continue;
    const int32_t links = 1 + random.Next(2);
    for (int32_t k = 0; k < links; ++k) {
      // The layer before is full whenever this one has begun, so the index exists and is lower
      // than i. With 500 tasks the width is 10, and task 25 in layer 2 draws from 10 to 19.
      const int32_t predecessor = (layer - 1) * width + random.Next(width);
      const bool known = std::any_of(task.Predecessors.begin(), task.Predecessors.end(),
                                     [&](const auto& p) { return p.first == predecessor; });
      // A second draw of the same predecessor is dropped, along with its lag draw, so the task
      // keeps one link.
      if (!known) task.Predecessors.emplace_back(predecessor, random.Next(3));
    }
  }
  return project;
}

std::string WholeProcessProject::MspdiXml() const {
  std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<Project xmlns=\"http://schemas.microsoft.com/project\"><Name>Whole process</Name>"
                                "<StartDate>") +
                    StartText + "</StartDate><FinishDate>" + DateText(24 * 365 * 20) +
                    "</FinishDate><Resources>";
  for (int32_t r = 1; r <= Resources; ++r)
    xml += "<Resource><UID>" + std::to_string(r) + "</UID><Name>R" + std::to_string(r) + "</Name></Resource>";
  xml += "</Resources><Tasks>";
  for (size_t i = 0; i < Tasks_.size(); ++i) {
    const GeneratedTask& t = Tasks_[i];
    // Every task is written as starting at the project start, whatever its links say; finding the
    // real dates is left to the scheduler. UIDs are the index plus 1, and the links and
    // assignments below use the same numbering.
    xml += "<Task><UID>" + std::to_string(i + 1) + "</UID><Name>" + Id(i) +
           "</Name><OutlineLevel>1</OutlineLevel><Start>" + StartText + "</Start><Finish>" + DateText(t.Hours) +
           "</Finish><PercentComplete>0</PercentComplete><Duration>PT" + std::to_string(t.Hours) +
           "H0M0S</Duration><Priority>500</Priority>";
    // LinkLag in tenths of a minute.
    for (const auto& [predecessor, lag] : t.Predecessors)
      xml += "<PredecessorLink><PredecessorUID>" + std::to_string(predecessor + 1) +
             "</PredecessorUID><Type>1</Type><CrossProject>0</CrossProject><LinkLag>" + std::to_string(lag * 600) +
             "</LinkLag><LagFormat>5</LagFormat></PredecessorLink>";
    xml += "</Task>";
  }
  xml += "</Tasks><Assignments>";
  for (size_t i = 0; i < Tasks_.size(); ++i)
    xml += "<Assignment><UID>" + std::to_string(i + 1) + "</UID><TaskUID>" + std::to_string(i + 1) +
           "</TaskUID><ResourceUID>" + std::to_string(Tasks_[i].Resource) + "</ResourceUID><Units>1</Units></Assignment>";
  return xml + "</Assignments></Project>\n";
}

std::string WholeProcessProject::TaskJugglerProject(const std::string& csvReportName) const {
  std::string tjp =
      "project wp \"Whole process\" 2026-01-05-00:00 +20y {\n"
      "  timezone \"UTC\"\n  timingresolution 60min\n  dailyworkinghours 24\n"
      "  workinghours mon - sun 0:00 - 24:00\n}\n";
  for (int32_t r = 1; r <= Resources; ++r) tjp += "resource r" + std::to_string(r) + " \"R" + std::to_string(r) + "\"\n";
  for (size_t i = 0; i < Tasks_.size(); ++i) {
    const GeneratedTask& t = Tasks_[i];
    tjp += "task " + Id(i) + " \"" + Id(i) + "\" {\n  effort " + std::to_string(t.Hours) + "h\n  allocate r" +
           std::to_string(t.Resource) + "\n";
    // Tasks without predecessors have no link to take a start from, so they are tied to the
    // project start.
    if (t.Predecessors.empty()) tjp += "  start 2026-01-05-00:00\n";
    // A gap of 0 is refused; no gap is the same.
    for (const auto& [predecessor, lag] : t.Predecessors)
      tjp += "  depends " + Id(static_cast<size_t>(predecessor)) +
             (lag > 0 ? " { gapduration " + std::to_string(lag) + "h }\n" : "\n");
    tjp += "}\n";
  }
  // The columns and the time format must remain readable by ReadScheduleRows, which takes id,
  // start and end by position.
  tjp += "taskreport \"" + csvReportName +
         "\" {\n  formats csv\n  columns id, start, end\n  timeformat \"%Y-%m-%d %H:%M\"\n}\n";
  return tjp;
}

int64_t WholeProcessProject::LowerBoundHours() const {
  // Predecessors always come earlier, so index order is an order of the network.
  std::vector<int64_t> finish(Tasks_.size(), 0);
  int64_t longest = 0;
  // Resources are numbered from 1, so slot 0 stays 0. It also does no harm to the maximum, and an
  // empty project gives a bound of 0.
  std::vector<int64_t> busy(Resources + 1, 0);
  for (size_t i = 0; i < Tasks_.size(); ++i) {
    int64_t start = 0;
    for (const auto& [predecessor, lag] : Tasks_[i].Predecessors)
      start = std::max(start, finish[static_cast<size_t>(predecessor)] + lag);
    // Resources are ignored here. A 3 hour task, a lag of 2 and a 4 hour task finish at 3 and 9.
    finish[i] = start + Tasks_[i].Hours;
    longest = std::max(longest, finish[i]);
    busy[static_cast<size_t>(Tasks_[i].Resource)] += Tasks_[i].Hours;
  }
  return std::max(longest, *std::max_element(busy.begin(), busy.end()));
}

ScheduleCheck WholeProcessProject::Check(const std::map<std::string, ScheduledSpan>& rows, bool splitsAllowed) const {
  ScheduleCheck check;
  std::vector<const ScheduledSpan*> spans(Tasks_.size(), nullptr);
  for (size_t i = 0; i < Tasks_.size(); ++i) {
    const auto found = rows.find(Id(i));
    if (found == rows.end()) {
      ++check.Missing;
      continue;
    }
    spans[i] = &found->second;
    const int64_t length = found->second.End - found->second.Start;
    if (length < Tasks_[i].Hours || (length > Tasks_[i].Hours && !splitsAllowed)) ++check.WrongLength;
    if (length > Tasks_[i].Hours && splitsAllowed) ++check.Split;
    check.MakespanHours = std::max(check.MakespanHours, found->second.End);
  }
  std::vector<std::vector<ScheduledSpan>> byResource(Resources + 1);
  for (size_t i = 0; i < Tasks_.size(); ++i) {
    if (!spans[i]) continue;
    for (const auto& [predecessor, lag] : Tasks_[i].Predecessors) {
      // A link whose predecessor has no row is not judged, as that task already counts as missing.
      const ScheduledSpan* before = spans[static_cast<size_t>(predecessor)];
      if (before && spans[i]->Start < before->End + lag) ++check.BrokenLinks;
    }
    // A split task's span includes its pauses, when the resource may work elsewhere, so only spans
    // of exactly the effort are tested for overlap.
    if (spans[i]->End - spans[i]->Start == Tasks_[i].Hours)
      byResource[static_cast<size_t>(Tasks_[i].Resource)].push_back(*spans[i]);
  }
  for (auto& list : byResource) {
    std::sort(list.begin(), list.end(), [](const ScheduledSpan& a, const ScheduledSpan& b) { return a.Start < b.Start; });
    int64_t busyUntil = INT64_MIN;
    for (const ScheduledSpan& s : list) {
      if (s.Start < busyUntil) ++check.Overbooked;
      // The latest end so far is kept, not the last one: with 0-8, 2-3 and 4-6, the third span
      // still counts against the first. A span starting exactly at that end is no overlap.
      busyUntil = std::max(busyUntil, s.End);
    }
  }
  return check;
}

std::map<std::string, ScheduledSpan> ReadScheduleRows(const std::string& path) {
  std::map<std::string, ScheduledSpan> rows;
  // A file that cannot be opened yields no rows, so Check reports every task missing.
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
      if (c == ';') {
        fields.emplace_back();
      } else if (c != '"' && c != '\r') {
        fields.back().push_back(c);
      }
    }
    if (fields.size() < 3) continue;
    const int64_t start = HoursFromStart(fields[1]), end = HoursFromStart(fields[2]);
    if (start < 0 || end < 0) continue;  // the headings
    // When an id occurs twice, the later row wins.
    rows[fields[0]] = ScheduledSpan{start, end};
  }
  return rows;
}

}  // namespace zelqo::bench

// A Microsoft Project XML file of any size for the import tests: project "gen" with one
// calendar, 20 resources and taskCount tasks in groups of ten (a summary task over nine
// children), each child after the first linked to the one before it, the four link types and
// lags of 0 to 3 hours in turn, and each child assigned to one of the resources. Flat, the
// summaries are plain tasks beside the others: every task is a row of its own.
//
//   TempFile file("gen-500.xml", GeneratedMspdiFile(500));
#pragma once

#include <string>

namespace zelqo::testing {

enum class GeneratedOutline { Summaries, Flat };

inline std::string GeneratedMspdiFile(int taskCount, GeneratedOutline outline = GeneratedOutline::Summaries) {
  constexpr int Resources = 20;
  constexpr int GroupSize = 10;
  std::string text =
      "<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\"><Name>gen</Name>"
      "<StartDate>2026-04-06T08:00:00</StartDate><FinishDate>2026-12-30T17:00:00</FinishDate>"
      "<MinutesPerDay>480</MinutesPerDay><MinutesPerWeek>2400</MinutesPerWeek><DaysPerMonth>20</DaysPerMonth>"
      "<CalendarUID>1</CalendarUID><Calendars><Calendar><UID>1</UID><Name>gen shifts</Name>"
      "<BaseCalendarUID>-1</BaseCalendarUID></Calendar></Calendars><Resources>";
  for (int r = 1; r <= Resources; ++r)
    text += "<Resource><UID>" + std::to_string(r) + "</UID><Name>Machine " + std::to_string(r) +
            "</Name><CalendarUID>1</CalendarUID></Resource>";
  text += "</Resources><Tasks>";
  std::string assignments;
  for (int uid = 1; uid <= taskCount; ++uid) {
    const int place = (uid - 1) % GroupSize;
    const bool summary = place == 0;
    text += "<Task><UID>" + std::to_string(uid) + "</UID><Name>Task " + std::to_string(uid) +
            "</Name><OutlineLevel>" + (summary || outline == GeneratedOutline::Flat ? "1" : "2") +
            "</OutlineLevel><Priority>500</Priority><Start>2026-04-06T08:00:00</Start>"
            "<Finish>2026-04-06T17:00:00</Finish><Duration>PT8H0M0S</Duration><DurationFormat>7</DurationFormat>"
            "<FixedCostAccrual>3</FixedCostAccrual><PercentComplete>0</PercentComplete>";
    if (place >= 2) {
      // Types 0 to 3 (finish-finish, finish-start, start-finish, start-start); lags in tenths of minutes.
      text += "<PredecessorLink><PredecessorUID>" + std::to_string(uid - 1) + "</PredecessorUID><Type>" +
              std::to_string(uid % 4) + "</Type><CrossProject>0</CrossProject><LinkLag>" +
              std::to_string(uid % 4 * 600) + "</LinkLag><LagFormat>7</LagFormat></PredecessorLink>";
    }
    text += "</Task>";
    if (!summary)
      assignments += "<Assignment><UID>" + std::to_string(uid) + "</UID><TaskUID>" + std::to_string(uid) +
                     "</TaskUID><ResourceUID>" + std::to_string(uid % Resources + 1) +
                     "</ResourceUID><Units>1</Units></Assignment>";
  }
  return text + "</Tasks><Assignments>" + assignments + "</Assignments></Project>";
}

}  // namespace zelqo::testing

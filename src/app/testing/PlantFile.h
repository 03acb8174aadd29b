// The small Microsoft Project XML file of the import tests: project "Plant" with 7 h 30 min
// a day (450 minutes), 37 h 30 min a week (2250 minutes) and 21 days a month, one calendar,
// one resource and three tasks, one of them with the notes "check tooling". Variants leave
// out the name, break the finish date or give other days per month.
//
//   TempFile file("plant.xml", PlantFile());
#pragma once

#include <string>

namespace zelqo::testing {

struct PlantFileOptions {
  bool Name = true;
  std::string FinishDate = "2026-04-30T17:00:00";
  std::string DaysPerMonth = "21";
};

inline std::string PlantTask(int uid, const std::string& name, const std::string& more = "") {
  return "<Task><UID>" + std::to_string(uid) + "</UID><Name>" + name +
         "</Name><OutlineLevel>1</OutlineLevel><Start>2026-04-06T08:00:00</Start>"
         "<Finish>2026-04-06T17:00:00</Finish><PercentComplete>0</PercentComplete>"
         "<Duration>PT7H30M0S</Duration><Priority>500</Priority>" +
         more + "</Task>";
}

inline std::string PlantFile(const PlantFileOptions& options = {}) {
  return "<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\">" +
         std::string(options.Name ? "<Name>Plant</Name>" : "") +
         "<StartDate>2026-04-06T08:00:00</StartDate><FinishDate>" + options.FinishDate +
         "</FinishDate><MinutesPerDay>450</MinutesPerDay><MinutesPerWeek>2250</MinutesPerWeek>"
         "<DaysPerMonth>" + options.DaysPerMonth + "</DaysPerMonth><CalendarUID>1</CalendarUID><Calendars><Calendar><UID>1</UID>"
         "<Name>Plant shifts</Name><BaseCalendarUID>-1</BaseCalendarUID></Calendar></Calendars>"
         "<Resources><Resource><UID>1</UID><Name>Press</Name><CalendarUID>1</CalendarUID></Resource></Resources>"
         "<Tasks>" +
         PlantTask(1, "Set up press") + PlantTask(2, "Change tools", "<Notes>check tooling</Notes>") +
         PlantTask(3, "First run") + "</Tasks></Project>";
}

}  // namespace zelqo::testing

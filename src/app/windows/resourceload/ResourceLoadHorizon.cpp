/*
 * Turns a horizon choice into a time interval and back again; the way back tries the calendar
 * choices through the forward function, so both directions agree on where a period stops.
 */
#include "app/windows/resourceload/ResourceLoadHorizon.h"

namespace zelqo {

TimeInterval HorizonRange(HorizonChoice choice, const CDateTime& today, const TimeInterval& projectSpan,
                          const TimeInterval& other) {
  switch (choice) {
    case HorizonChoice::Project: return projectSpan;
    case HorizonChoice::Week: return TimeInterval::Create(today, today.AddDays(7));
    case HorizonChoice::FourWeeks: return TimeInterval::Create(today, today.AddDays(28));
    case HorizonChoice::Quarter: return TimeInterval::Create(today, today.AddMonths(3));
    case HorizonChoice::Year: return TimeInterval::Create(today, today.AddYears(1));
    case HorizonChoice::Other: break;
  }
  return other;
}

HorizonChoice HorizonChoiceFor(const TimeInterval& value, const CDateTime& today, bool hasProject,
                               const TimeInterval& projectWindow) {
  if (value.Start() == today) {
    // The two empty intervals are placeholders, since the loop never asks for Project or Other.
    // With today at 1 March, a stop on 29 March fails Week (8 March) and matches FourWeeks.
    for (HorizonChoice choice :
         {HorizonChoice::Week, HorizonChoice::FourWeeks, HorizonChoice::Quarter, HorizonChoice::Year})
      if (HorizonRange(choice, today, {}, {}).Stop() == value.Stop()) return choice;
    return HorizonChoice::Other;
  }
  if (hasProject && projectWindow == value) return HorizonChoice::Project;
  return HorizonChoice::Other;
}

}  // namespace zelqo

// The horizon of the resource-load window: the period over which profile statistics are
// computed, chosen by one of six radio actions. Project is the profiled project's scheduled
// span; Week, 4 weeks, Quarter and Year run from today (midnight) for 7 days, 28 days, three
// calendar months and one calendar year; Other is a range of its own.
//
//   TimeInterval range = HorizonRange(HorizonChoice::Quarter, today, projectSpan, otherRange);
//   HorizonChoice choice = HorizonChoiceFor(value, today, projectWindow);
//
// GUI-free; any thread.
#pragma once

#include <cstdint>

#include "framework/system/CDateTime.h"
#include "projectmodel/TimeInterval.h"

namespace zelqo {

// In the order of the horizon tool bar.
enum class HorizonChoice : int32_t { Project, Week, FourWeeks, Quarter, Year, Other };

// The range a choice stands for; today is a date without time of day.
TimeInterval HorizonRange(HorizonChoice choice, const CDateTime& today, const TimeInterval& projectSpan,
                          const TimeInterval& other);

// The choice that reproduces value: from today, the first of Week, 4 weeks, Quarter, Year
// whose stop is value's stop, else Other; from another day, Project when hasProject and the
// project's window equals value, else Other.
HorizonChoice HorizonChoiceFor(const TimeInterval& value, const CDateTime& today, bool hasProject,
                               const TimeInterval& projectWindow);

// The longest horizon the window shows, in years. Its statistics read every profiled
// resource's working time over the whole horizon, and a resource keeps what it read: from 1752
// to 9999 that was 9 s at full CPU and 4 GB kept until the program ended.
constexpr int32_t MaxHorizonYears = 20;

}  // namespace zelqo

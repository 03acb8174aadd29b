// Test helper: what a project holds within the subset of Microsoft Project XML that the
// exchange reads and writes, as lines of text that name no model ID, so that a project and
// its re-import after an export compare equal. Left out, as the format subset leaves them
// out by design: lag below a tenth of a minute, durations below a second, times below a
// second, and the project calendar (the export does not write it).
//
//   EXPECT_EQ(ProjectSnapshot(imported), ProjectSnapshot(reimported));
#pragma once

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/IDataModel.h"
#include "framework/system/IFormatProvider.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo::testing {

inline std::vector<std::string> ProjectSnapshot(const Ref<IProject>& project) {
  auto date = [](const CDateTime& d) { return d.ToString(u"s", nullptr).ToUtf8(); };
  // A null text (no name in the file) differs from an empty one.
  auto name = [](const CString& text) { return text.IsNull() ? std::string("(none)") : "'" + text.ToUtf8() + "'"; };
  std::vector<std::string> lines;
  const TimeInterval window = project->get_Window();
  lines.push_back("window " + date(window.Start()) + " " + date(window.Stop()));

  const Ref<ITaskList> tasks = project->get_Tasks();
  std::unordered_map<ITask*, int32_t> rows;
  for (int32_t i = 0; i < tasks->Count(); ++i) {
    const Ref<ITask> t = tasks->get_Item_task(i);
    rows[t.get()] = i;
    const Ref<IDataRow> row = t->get_Row();
    lines.push_back("task " + std::to_string(i) + " " + name(t->get_Description()) + " level " +
                    std::to_string(row ? row->get_Level() : -1) + " " + date(t->get_Start()) + " " +
                    date(t->get_Stop()) + " duration " +
                    std::to_string(t->get_Duration().Ticks() / CTimeSpan::TicksPerSecond) + "s priority " +
                    std::to_string(t->get_Priority()) + " progress " + std::to_string(t->get_Progress()));
  }
  auto rowOf = [&](const CObject& key) {
    const Ref<ITask> t = Query<ITask>(key.ToInterface());
    const auto found = t ? rows.find(t.get()) : rows.end();
    return found == rows.end() ? std::string("?") : std::to_string(found->second);
  };

  std::vector<std::string> links;
  const Ref<ITaskDependencyList> dependencies = project->get_Dependencies();
  for (int32_t i = 0; i < dependencies->Count(); ++i) {
    const Ref<ITaskDependency> d = dependencies->get_Item_dependency(i);
    // A tenth of a minute is six seconds.
    links.push_back("link " + rowOf(d->get_PredecessorID()) + " > " + rowOf(d->get_SuccessorID()) + " type " +
                    std::to_string(d->get_Relation().ToInteger()) + " lag " +
                    std::to_string(d->get_Lag().Ticks() / (6 * CTimeSpan::TicksPerSecond)));
  }
  std::sort(links.begin(), links.end());
  lines.insert(lines.end(), links.begin(), links.end());

  // The resources the tasks use, with their calendars and those calendars' bases.
  std::vector<std::string> used;
  std::unordered_set<IResource*> resources;
  std::unordered_set<ICalendar*> calendars;
  const Ref<IResourceRequirementList> requirements = project->get_ResourceRequirements();
  for (int32_t i = 0; i < requirements->Count(); ++i) {
    const Ref<IResourceRequirement> r = requirements->get_Item_requirement(i);
    const Ref<IResource> resource = r->get_Resource();
    used.push_back("assignment " + rowOf(r->get_TaskID()) + " " +
                   (resource ? name(resource->get_Description()) : std::string("-")) + " units " +
                   CObject(r->get_Units()).ToString().ToUtf8());
    if (!resource || !resources.insert(resource.get()).second) continue;
    const Ref<ICalendar> calendar = resource->get_Calendar();
    used.push_back("resource " + name(resource->get_Description()) + " calendar " +
                   (calendar ? name(calendar->get_Description()) : std::string("-")));
    for (Ref<ICalendar> c = calendar; c && calendars.insert(c.get()).second; c = c->get_Parent()) {
      const Ref<ICalendar> base = c->get_Parent();
      used.push_back("calendar " + name(c->get_Description()) + " base " +
                     (base ? name(base->get_Description()) : std::string("-")));
    }
  }
  std::sort(used.begin(), used.end());
  lines.insert(lines.end(), used.begin(), used.end());
  return lines;
}

}  // namespace zelqo::testing

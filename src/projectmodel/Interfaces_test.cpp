// The interface table: components ask each other for interfaces by GUID, so the identifiers
// are a contract. Only the pairs the model declares as sharing one GUID may collide.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/CCRInterfaces.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/CriticalChainInterfaces.h"
#include "projectmodel/DBRInterfaces.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/IInterfaceWithID.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/ScheduleInformationInterfaces.h"
#include "projectmodel/SchedulerInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {
namespace {

// One row of the table: the interface's name as written in the source and its identifier. The name
// points at a string literal, so it needs no owner.
struct Entry {
  const char* name;
  GUID iid;
};

// Takes name and identifier from the same token, so a row cannot pair one interface's name with
// another's GUID.
#define ZELQO_ENTRY(I) Entry{#I, I::IID}

// Lists the interfaces the tests check. Nothing registers them automatically: an interface left
// out of this list escapes the collision and null checks. Row order matters too, because a shared
// pair is reported in the order of its rows.
const std::vector<Entry>& Table() {
  static const std::vector<Entry> table = {
      ZELQO_ENTRY(IInterfaceWithID), ZELQO_ENTRY(ITimeInterval), ZELQO_ENTRY(IScheduledInterval),
      ZELQO_ENTRY(ITimeIntervalList), ZELQO_ENTRY(IScheduledIntervalList), ZELQO_ENTRY(IScheduledIntervalsDictionary),
      ZELQO_ENTRY(ICalendarRule), ZELQO_ENTRY(ICalendar), ZELQO_ENTRY(ICalendarList), ZELQO_ENTRY(ICalendarRuleList),
      ZELQO_ENTRY(IAvailabilityPoint), ZELQO_ENTRY(IGraphLine), ZELQO_ENTRY(IAvailabilityProfile),
      ZELQO_ENTRY(IAvailabilityPointList), ZELQO_ENTRY(IAvailabilityProfileList), ZELQO_ENTRY(IScheduleApplication),
      ZELQO_ENTRY(IProjectList), ZELQO_ENTRY(IProjectStatistics), ZELQO_ENTRY(IUpdatable), ZELQO_ENTRY(IProject),
      ZELQO_ENTRY(IProjectDataModel), ZELQO_ENTRY(ITask), ZELQO_ENTRY(ITaskList), ZELQO_ENTRY(ITaskDictionary),
      ZELQO_ENTRY(ITaskDependency), ZELQO_ENTRY(ITaskDependencyList), ZELQO_ENTRY(IDependenciesManager),
      ZELQO_ENTRY(IResource), ZELQO_ENTRY(IResourceList), ZELQO_ENTRY(IResourceAnalyse),
      ZELQO_ENTRY(IResourceAnalyseDictionary), ZELQO_ENTRY(IResourceRequirement), ZELQO_ENTRY(IResourceRequirementList),
      ZELQO_ENTRY(ISortedResourceRequirementList), ZELQO_ENTRY(IS95Application), ZELQO_ENTRY(IUnitOfMeasure),
      ZELQO_ENTRY(IUnitOfMeasureList), ZELQO_ENTRY(IS95Resource), ZELQO_ENTRY(IS95ResourceClass),
      ZELQO_ENTRY(IS95ResourceClassList), ZELQO_ENTRY(IS95PropertyClass), ZELQO_ENTRY(IS95PropertyClassList),
      ZELQO_ENTRY(IS95PropertyValue), ZELQO_ENTRY(IS95PropertyValueList), ZELQO_ENTRY(IS95ProjectStatistics),
      ZELQO_ENTRY(IS95ResourceRequirement), ZELQO_ENTRY(IS95ResourceRequirementByClass),
      ZELQO_ENTRY(IS95ResourceRequirementProperty), ZELQO_ENTRY(IS95ResourceRequirementPropertyList),
      ZELQO_ENTRY(IResourceRequirementListList), ZELQO_ENTRY(IS95ScheduledInterval), ZELQO_ENTRY(IDBRResource),
      ZELQO_ENTRY(IDBRTaskInformation), ZELQO_ENTRY(IDBRTask_Loader), ZELQO_ENTRY(IDBRTask_Sorter),
      ZELQO_ENTRY(IScheduler), ZELQO_ENTRY(ITaskLoader), ZELQO_ENTRY(ITaskSorter), ZELQO_ENTRY(ITaskScheduler),
      ZELQO_ENTRY(ITaskScheduleInformation), ZELQO_ENTRY(ITaskScheduleInformationList),
      ZELQO_ENTRY(ITaskScheduleInformationDictionary), ZELQO_ENTRY(IProjectScheduleInformation),
      ZELQO_ENTRY(IProjectScheduleInformationDictionary), ZELQO_ENTRY(ILoadFactorTaskInformation),
      ZELQO_ENTRY(IScheduleMessage), ZELQO_ENTRY(IScheduleMessageList), ZELQO_ENTRY(ICCRTask),
      ZELQO_ENTRY(ICCRPoint), ZELQO_ENTRY(ICCRPointList), ZELQO_ENTRY(ICCRProfile), ZELQO_ENTRY(ICCRProfileList),
      ZELQO_ENTRY(ICCRProfileDictionary), ZELQO_ENTRY(ITaskLoadFactor), ZELQO_ENTRY(ITaskLoadFactorList),
      ZELQO_ENTRY(ITaskLoadFactorDictionary), ZELQO_ENTRY(ICCRValue), ZELQO_ENTRY(ICCRValueList),
      ZELQO_ENTRY(IProfileStatistics), ZELQO_ENTRY(ICCUpdateScheduleFase), ZELQO_ENTRY(ICCBufferManager),
  };
  return table;
}

// Turns a GUID into a string of its raw bytes, giving std::map a key it can order. Passing the
// length keeps zero bytes in the key; a read up to the first zero would cut it short and could
// merge different GUIDs.
std::string Key(const GUID& g) {
  std::string s;
  s.append(reinterpret_cast<const char*>(&g), sizeof g);
  return s;
}

TEST(InterfaceTable, OnlyTheDeclaredPairsShareAnIdentifier) {
  // Each pair names the interface with the earlier row first, for example IProjectList before
  // ITaskList. The reversed pair would not compare equal.
  const std::set<std::pair<std::string, std::string>> sharing = {
      {"IProjectList", "ITaskList"},
      {"IUnitOfMeasureList", "IS95ResourceClassList"},
      {"IS95PropertyClassList", "IS95PropertyValueList"},
      {"IS95ResourceRequirementPropertyList", "IResourceRequirementListList"},
  };
  std::map<std::string, std::vector<std::string>> byIid;
  // Null GUIDs are skipped: the five interfaces without identifier would otherwise gather under
  // one key and break the limit of two names.
  for (const Entry& e : Table())
    if (!(e.iid == GUID{})) byIid[Key(e.iid)].push_back(e.name);
  std::set<std::pair<std::string, std::string>> found;
  for (const auto& [iid, names] : byIid) {
    // Three names under one GUID must stop the test here, since the next line looks at groups of
    // exactly two and would pass over them.
    ASSERT_LE(names.size(), 2u) << names[0];
    if (names.size() == 2) found.insert({names[0], names[1]});
  }
  // Set equality works both ways: a new collision fails, and so does a declared pair whose GUIDs
  // have become different.
  EXPECT_EQ(found, sharing);
}

TEST(InterfaceTable, InterfacesWithoutIdentifierCarryTheNullGuid) {
  std::set<std::string> unnamed;
  for (const Entry& e : Table())
    if (e.iid == GUID{}) unnamed.insert(e.name);
  const std::set<std::string> expected = {"IAvailabilityProfileList", "ITaskScheduleInformationDictionary",
                                          "IProjectScheduleInformationDictionary", "ICCRProfileDictionary",
                                          "ITaskLoadFactorDictionary"};
  // An interface that gains an identifier must leave the expected list, and one that loses its own
  // shows up here as an extra name.
  EXPECT_EQ(unnamed, expected);
}

TEST(InterfaceTable, IdentifiersAsWritten) {
  // Spot checks of the parse: a first field, a middle field and the last byte.
  EXPECT_EQ(IProject::IID.Data1, 0x78FA6520u);
  // Data2 is the second group of the written form; a parse that swapped its bytes would give
  // 0x1E36.
  EXPECT_EQ(ITask::IID.Data2, 0x361Eu);
  // Data4 has eight bytes, so index 7 holds the last two hex digits.
  EXPECT_EQ(IDBRResource::IID.Data4[7], 0xB8u);
}

}  // namespace
}  // namespace zelqo

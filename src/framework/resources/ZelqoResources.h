// ZelqoResources: the program's message catalogue. One function per key, named after it,
// answering the key's text from the embedded blob ZELQO_RESOURCES through one shared
// resource manager of base name "Zelqo_Resources".
//
//   throw ECalculate(CString::Format(ZelqoResources::BraceError(), expression));
//
// The texts are composite format strings ("{0}" … "{5}"), English for every culture. A key
// without an entry answers the null string. The three insert images answer a new CBitmap
// on every call (null when absent).
//
// Thread rules: the shared manager is made once under the process-wide lock and lives until
// the process ends; lookups are serialised inside the resource set.
#pragma once

#include "framework/resources/CBitmap.h"
#include "framework/resources/ResourceManager.h"
#include "framework/system/CString.h"

namespace zelqo {

class ZelqoResources {
 public:
  ZelqoResources() = delete;

  static CString LoadingOffsetGreaterThanDuration();
  static CString KeyFieldNotSet();
  static CString LocateFailed();
  static CString NoDatasetToConnect();
  static CString NoKey();
  static CString RecursiveDataset();
  static CString EveryText();
  static CString FeedingBuffer();
  static CString DataModelViewDatasetColumnNotFound();
  static CString DataModelViewDatasetNoDataModel();
  static CString DaterangeRequired();
  static CString DayNumberNames();
  static CString DayOfMonthNames();
  static CString DurationNotSetIgnoreTask();
  static CString InvalidCombinationOfRequirements();
  static CString And();
  static CString BetweenText();
  static CString CantAddSelf();
  static CString BraceError();
  static CString CircularDependency();
  static CString FunctionError();
  static CString InvalidString();
  static CString SyntaxError();
  static CString WrongParamCount();
  static CString CircularDependencies();
  static CString ConstraintAfterProjectEnd();
  static CString ConstraintBeforeProjectStart();
  static CString EndAtText();
  static Ref<CBitmap> InsertAfter();
  static Ref<CBitmap> InsertBefore();
  static Ref<CBitmap> InsertChild();
  static CString ConstraintRequiresADate();
  static CString ConstraintViolation();
  static CString NoDataToCopy();
  static CString NonWorkingText();
  static CString NoCapableResourcesFound();
  static CString NoRequirementDuration();
  static CString NoResourceAssignedToTask();
  static CString OccurrenceText();
  static CString PeriodDay();
  static CString PeriodDayTime();
  static CString PredecessorDuplicate();
  static CString PredecessorNotFound();
  static CString ProjectDataModelMissingColumnMap();
  static CString ProjectDatesAreInvalid();
  static CString ProjectEndDateInvalid();
  static CString ProjectBuffer();
  static CString ProjectsDoNotMatch();
  static CString ProjectStartDateInvalid();
  static CString PushOutStart();
  static CString PushOutEnd();
  static CString PeriodDayDay();
  static CString RecurringDayOfWeek();
  static CString RecurringDayOfMonth();
  static CString RecurringDayPerMonth();
  static CString RecurringDayOfYear();
  static CString RecurringDayPerYear();
  static CString ResourceBuffer();
  static CString RelationMustBeFinishStart();
  static CString ResourceRequirementScheduleFailed();
  static CString ResourceMustBeSet();
  static CString ResourceResourceClassNotSet();
  static CString RulesRequired();
  static CString TaskHasNoEndDate();
  static CString StartAtText();
  static CString StartMustBeBeforeStop();
  static CString TaskNotFoundInDataModel();
  static CString CannotUpdateTaskStatusCode();
  static CString TaskScheduleFailed();
  static CString TaskScheduledOutsideWindow();
  static CString The();
  static CString UnitsMustBeSet();
  static CString TaskDurationTooLong();
  static CString NegativeTaskDuration();
  static CString PredecessorNotScheduled();
  static CString SuccessorNotScheduled();
  static CString WorkingHourText();
  static CString WorkingText();
};

// The catalogue's shared manager, made on the first call.
ResourceManager* GetResourceManager();

}  // namespace zelqo

/*
 * Looks up the program's texts and images by key in one shared resource manager. A catalogue
 * function hands its key to Text or Image, which both fetch the manager through GetResourceManager
 * and pass no culture. The manager is made by whichever call comes first and is kept in an atomic
 * pointer, so later calls read it without taking the lock. Texts come back as stored, with their
 * placeholders unfilled; formatting is left to the caller.
 */
#include "framework/resources/ZelqoResources.h"

#include <atomic>

#include "framework/threading/Lock.h"

namespace zelqo {

namespace {

// Never freed: the catalogue serves until the process ends.
std::atomic<ResourceManager*> SharedManager_{nullptr};

// The catalogue asks for no culture of its own, so the manager takes the current UI culture.
CString Text(const char16_t* key) { return GetResourceManager()->GetString(CString(key), nullptr); }

// Looks the key up as an object and narrows it to a bitmap in two steps, so that a missing key or
// an entry of another type ends in a null reference instead of an exception.
Ref<CBitmap> Image(const char16_t* key) {
  CObject value = GetResourceManager()->GetObject(CString(key), nullptr);
  // This test has to come first, because ToInterface below is meant for values of the interface
  // kind.
  if (value.GetKind() != System_Interface) return nullptr;
  // The local value goes away when the function returns, so the result has to hold a reference of
  // its own to the bitmap.
  return Ref<CBitmap>::Retain(dynamic_cast<CBitmap*>(value.ToInterface().get()));
}

}  // namespace

// Double-checked creation: a first look without the lock, then a second look under it. Callers get
// a plain pointer to an object that is not freed, so they must not delete it.
ResourceManager* GetResourceManager() {
  // Acquire pairs with the release store below: a thread that sees the pointer here also sees the
  // fully constructed manager behind it.
  ResourceManager* manager = SharedManager_.load(std::memory_order_acquire);
  if (!manager) {
    // Held to the end of this block, so that two threads which both saw null cannot both create a
    // manager.
    Ref<IInterface> guard = Lock();
    // Another thread may have stored the manager while this one waited. Relaxed order is enough
    // here because the lock already orders this load after that store.
    manager = SharedManager_.load(std::memory_order_relaxed);
    if (!manager) {
      manager = new ResourceManager(CString(u"Zelqo_Resources"), nullptr);
      // The pointer is published only after the constructor has finished. If the constructor
      // throws, nothing is stored and the next call tries again.
      SharedManager_.store(manager, std::memory_order_release);
    }
  }
  return manager;
}

// The key literal has to match the blob's entry exactly. A misspelt key still compiles and shows
// up only as a null string at run time.
CString ZelqoResources::LoadingOffsetGreaterThanDuration() { return Text(u"LoadingOffsetGreaterThanDuration"); }
CString ZelqoResources::KeyFieldNotSet() { return Text(u"KeyFieldNotSet"); }
CString ZelqoResources::LocateFailed() { return Text(u"LocateFailed"); }
CString ZelqoResources::NoDatasetToConnect() { return Text(u"NoDatasetToConnect"); }
CString ZelqoResources::NoKey() { return Text(u"NoKey"); }
CString ZelqoResources::RecursiveDataset() { return Text(u"RecursiveDataset"); }
// The stored text is "every {0} " with a blank at its end, so a caller that joins it to another
// piece must not add a second one.
CString ZelqoResources::EveryText() { return Text(u"EveryText"); }
CString ZelqoResources::FeedingBuffer() { return Text(u"FeedingBuffer"); }
// This key and the next one have no entry in the blob, so both functions answer the null string;
// check for that before formatting.
CString ZelqoResources::DataModelViewDatasetColumnNotFound() { return Text(u"DataModelViewDatasetColumnNotFound"); }
CString ZelqoResources::DataModelViewDatasetNoDataModel() { return Text(u"DataModelViewDatasetNoDataModel"); }
CString ZelqoResources::DaterangeRequired() { return Text(u"DaterangeRequired"); }
// One string with 31 names separated by commas, not a format string. After splitting, day n is at
// index n - 1, so day 22 is at index 21.
CString ZelqoResources::DayNumberNames() { return Text(u"DayNumberNames"); }
// Also a comma-separated list, but of five names: "1st" to "4th" and then "last".
CString ZelqoResources::DayOfMonthNames() { return Text(u"DayOfMonthNames"); }
CString ZelqoResources::DurationNotSetIgnoreTask() { return Text(u"DurationNotSetIgnoreTask"); }
CString ZelqoResources::InvalidCombinationOfRequirements() { return Text(u"InvalidCombinationOfRequirements"); }
CString ZelqoResources::And() { return Text(u"And"); }
CString ZelqoResources::BetweenText() { return Text(u"BetweenText"); }
CString ZelqoResources::CantAddSelf() { return Text(u"CantAddSelf"); }
CString ZelqoResources::BraceError() { return Text(u"BraceError"); }
CString ZelqoResources::CircularDependency() { return Text(u"CircularDependency"); }
CString ZelqoResources::FunctionError() { return Text(u"FunctionError"); }
CString ZelqoResources::InvalidString() { return Text(u"InvalidString"); }
CString ZelqoResources::SyntaxError() { return Text(u"SyntaxError"); }
CString ZelqoResources::WrongParamCount() { return Text(u"WrongParamCount"); }
// Takes two arguments, the task and the relation, whereas CircularDependency above is about
// formulas and takes one. The two are easily swapped.
CString ZelqoResources::CircularDependencies() { return Text(u"CircularDependencies"); }
CString ZelqoResources::ConstraintAfterProjectEnd() { return Text(u"ConstraintAfterProjectEnd"); }
CString ZelqoResources::ConstraintBeforeProjectStart() { return Text(u"ConstraintBeforeProjectStart"); }
CString ZelqoResources::EndAtText() { return Text(u"EndAtText"); }
// The three insert images go through Image and can be null, so test the reference before using it.
Ref<CBitmap> ZelqoResources::InsertAfter() { return Image(u"InsertAfter"); }
Ref<CBitmap> ZelqoResources::InsertBefore() { return Image(u"InsertBefore"); }
Ref<CBitmap> ZelqoResources::InsertChild() { return Image(u"InsertChild"); }
CString ZelqoResources::ConstraintRequiresADate() { return Text(u"ConstraintRequiresADate"); }
CString ZelqoResources::ConstraintViolation() { return Text(u"ConstraintViolation"); }
CString ZelqoResources::NoDataToCopy() { return Text(u"NoDataToCopy"); }
CString ZelqoResources::NonWorkingText() { return Text(u"NonWorkingText"); }
CString ZelqoResources::NoCapableResourcesFound() { return Text(u"NoCapableResourcesFound"); }
CString ZelqoResources::NoRequirementDuration() { return Text(u"NoRequirementDuration"); }
CString ZelqoResources::NoResourceAssignedToTask() { return Text(u"NoResourceAssignedToTask"); }
CString ZelqoResources::OccurrenceText() { return Text(u"OccurrenceText"); }
CString ZelqoResources::PeriodDay() { return Text(u"PeriodDay"); }
CString ZelqoResources::PeriodDayTime() { return Text(u"PeriodDayTime"); }
CString ZelqoResources::PredecessorDuplicate() { return Text(u"PredecessorDuplicate"); }
CString ZelqoResources::PredecessorNotFound() { return Text(u"PredecessorNotFound"); }
CString ZelqoResources::ProjectDataModelMissingColumnMap() { return Text(u"ProjectDataModelMissingColumnMap"); }
CString ZelqoResources::ProjectDatesAreInvalid() { return Text(u"ProjectDatesAreInvalid"); }
CString ZelqoResources::ProjectEndDateInvalid() { return Text(u"ProjectEndDateInvalid"); }
CString ZelqoResources::ProjectBuffer() { return Text(u"ProjectBuffer"); }
CString ZelqoResources::ProjectsDoNotMatch() { return Text(u"ProjectsDoNotMatch"); }
CString ZelqoResources::ProjectStartDateInvalid() { return Text(u"ProjectStartDateInvalid"); }
CString ZelqoResources::PushOutStart() { return Text(u"PushOutStart"); }
CString ZelqoResources::PushOutEnd() { return Text(u"PushOutEnd"); }
CString ZelqoResources::PeriodDayDay() { return Text(u"PeriodDayDay"); }
// In the recurring texts some placeholders stand side by side without blanks, as in "{1}{2}{3}{4}"
// here. The inserted pieces must bring their own blanks or commas, and an unused piece has to be
// passed as an empty string.
CString ZelqoResources::RecurringDayOfWeek() { return Text(u"RecurringDayOfWeek"); }
CString ZelqoResources::RecurringDayOfMonth() { return Text(u"RecurringDayOfMonth"); }
CString ZelqoResources::RecurringDayPerMonth() { return Text(u"RecurringDayPerMonth"); }
CString ZelqoResources::RecurringDayOfYear() { return Text(u"RecurringDayOfYear"); }
CString ZelqoResources::RecurringDayPerYear() { return Text(u"RecurringDayPerYear"); }
CString ZelqoResources::ResourceBuffer() { return Text(u"ResourceBuffer"); }
CString ZelqoResources::RelationMustBeFinishStart() { return Text(u"RelationMustBeFinishStart"); }
CString ZelqoResources::ResourceRequirementScheduleFailed() { return Text(u"ResourceRequirementScheduleFailed"); }
CString ZelqoResources::ResourceMustBeSet() { return Text(u"ResourceMustBeSet"); }
CString ZelqoResources::ResourceResourceClassNotSet() { return Text(u"ResourceResourceClassNotSet"); }
CString ZelqoResources::RulesRequired() { return Text(u"RulesRequired"); }
CString ZelqoResources::TaskHasNoEndDate() { return Text(u"TaskHasNoEndDate"); }
CString ZelqoResources::StartAtText() { return Text(u"StartAtText"); }
CString ZelqoResources::StartMustBeBeforeStop() { return Text(u"StartMustBeBeforeStop"); }
CString ZelqoResources::TaskNotFoundInDataModel() { return Text(u"TaskNotFoundInDataModel"); }
CString ZelqoResources::CannotUpdateTaskStatusCode() { return Text(u"CannotUpdateTaskStatusCode"); }
CString ZelqoResources::TaskScheduleFailed() { return Text(u"TaskScheduleFailed"); }
CString ZelqoResources::TaskScheduledOutsideWindow() { return Text(u"TaskScheduledOutsideWindow"); }
// Stored as "the " with a blank at its end, unlike And, which is stored without one.
CString ZelqoResources::The() { return Text(u"The"); }
CString ZelqoResources::UnitsMustBeSet() { return Text(u"UnitsMustBeSet"); }
CString ZelqoResources::TaskDurationTooLong() { return Text(u"TaskDurationTooLong"); }
CString ZelqoResources::NegativeTaskDuration() { return Text(u"NegativeTaskDuration"); }
CString ZelqoResources::PredecessorNotScheduled() { return Text(u"PredecessorNotScheduled"); }
CString ZelqoResources::SuccessorNotScheduled() { return Text(u"SuccessorNotScheduled"); }
CString ZelqoResources::WorkingHourText() { return Text(u"WorkingHourText"); }
CString ZelqoResources::WorkingText() { return Text(u"WorkingText"); }

}  // namespace zelqo

/*
 * Checks the message catalogue against literal copies of its texts and against the embedded blob
 * itself. A table pairs the text functions with the exact strings they must answer, and a separate
 * walk through the blob counts its entries, so a changed text and an added entry both make a test
 * fail. The remaining tests switch the UI culture, compare two copies of one image and ask for the
 * manager from eight threads. The shared manager outlives the single tests, so none of them may
 * count on finding it not yet made.
 */
#include "framework/resources/ZelqoResources.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "framework/FrameworkInit.h"
#include "framework/globalization/CultureInfo.h"
#include "framework/resources/ResourceReader.h"
#include "framework/threading/Thread.h"

namespace zelqo {
namespace {

// Common base of the tests below. GoogleTest builds a new fixture object for each test, so the
// scope it holds is entered and left once per test.
class ZelqoResourcesTest : public ::testing::Test {
 protected:
  // As a member it is constructed before the test body runs and destroyed after it, which puts the
  // body's local strings, bitmaps and readers inside its lifetime.
  FrameworkScope Framework_;
};

// Copies the characters into a standard string, which the EXPECT macros can compare by content
// with a UTF-16 literal. Test IsNull separately where it matters, since the copy is no longer a
// CString and cannot tell null from empty.
std::u16string Text(const CString& s) { return std::u16string(s.View()); }

// Every text exactly as the catalogue has it, blanks and spelling included; keys without
// an entry answer the null string.
TEST_F(ZelqoResourcesTest, EveryKeyAnswersItsExactText) {
  // One row for each of the 75 functions that answer a text; the three image functions have
  // another return type and are tested further down. A new text function needs a row here, and its
  // entry raises the counts in BlobHoldsExactlyTheCatalogue.
  const struct {
    // Used only to name the row in a failure message. The lookup itself goes through the function,
    // which has its own copy of the key.
    const char16_t* key;
    // The catalogue functions are static members, so an ordinary function pointer holds them and
    // no object is needed for the call.
    CString (*function)();
    const char16_t* text;  // null: no entry
  } cases[] = {
      {u"LoadingOffsetGreaterThanDuration", &ZelqoResources::LoadingOffsetGreaterThanDuration, u"Loading offset + duration is greater than longest duration set for this task in resource assignment {0}"},
      {u"KeyFieldNotSet", &ZelqoResources::KeyFieldNotSet, u"Name of key field not set in datalink '{0}'."},
      {u"LocateFailed", &ZelqoResources::LocateFailed, u"Failed to locate record in dataset '{0}' using key '{1}'."},
      {u"NoDatasetToConnect", &ZelqoResources::NoDatasetToConnect, u"There is no dataset to connect to."},
      {u"NoKey", &ZelqoResources::NoKey, u"Key may not be null."},
      {u"RecursiveDataset", &ZelqoResources::RecursiveDataset, u"Detail dataset may not be the same as this this dataset."},
      {u"EveryText", &ZelqoResources::EveryText, u"every {0} "},
      {u"FeedingBuffer", &ZelqoResources::FeedingBuffer, u"Feeding buffer"},
      {u"DataModelViewDatasetColumnNotFound", &ZelqoResources::DataModelViewDatasetColumnNotFound, nullptr},
      {u"DataModelViewDatasetNoDataModel", &ZelqoResources::DataModelViewDatasetNoDataModel, nullptr},
      {u"DaterangeRequired", &ZelqoResources::DaterangeRequired, u"Prepare range cannot be unlimited when rules are set."},
      {u"DayNumberNames", &ZelqoResources::DayNumberNames, u"1st,2nd,3rd,4th,5th,6th,7th,8th,9th,10th,11th,12th,13th,14th,15th,16th,17th,18th,19th,20th,21st,22nd,23rd,24th,25th,26th,27th,28th,29th,30th,31th"},
      {u"DayOfMonthNames", &ZelqoResources::DayOfMonthNames, u"1st,2nd,3rd,4th,last"},
      {u"DurationNotSetIgnoreTask", &ZelqoResources::DurationNotSetIgnoreTask, u"Duration is not set, task will be ignored while scheduling."},
      {u"InvalidCombinationOfRequirements", &ZelqoResources::InvalidCombinationOfRequirements, u"The combination of resource requirements does not return a valid combination of resource to use for scheduling."},
      {u"And", &ZelqoResources::And, u"and"},
      {u"BetweenText", &ZelqoResources::BetweenText, u" between {0} and {1}"},
      {u"CantAddSelf", &ZelqoResources::CantAddSelf, u"You cannot add 'self' as a source to this profile."},
      {u"BraceError", &ZelqoResources::BraceError, u"Braces do not match in '{0}'."},
      {u"CircularDependency", &ZelqoResources::CircularDependency, u"Circular dependency between formula's '{0}'."},
      {u"FunctionError", &ZelqoResources::FunctionError, u"Error in function '{0}'."},
      {u"InvalidString", &ZelqoResources::InvalidString, u"String is invalid."},
      {u"SyntaxError", &ZelqoResources::SyntaxError, u"Syntax error."},
      {u"WrongParamCount", &ZelqoResources::WrongParamCount, u"Wrong number of parameters."},
      {u"CircularDependencies", &ZelqoResources::CircularDependencies, u"Dependencies set for task '{0}' create a circular relation ({1})."},
      {u"ConstraintAfterProjectEnd", &ZelqoResources::ConstraintAfterProjectEnd, u"Constraint date ({0}) lies after project end date ({1})."},
      {u"ConstraintBeforeProjectStart", &ZelqoResources::ConstraintBeforeProjectStart, u"Constraint date ({0}) lies before project start date ({1})."},
      {u"EndAtText", &ZelqoResources::EndAtText, u"ending at {0}"},
      {u"ConstraintRequiresADate", &ZelqoResources::ConstraintRequiresADate, u"The constraint set for this task requires a constraint date."},
      {u"ConstraintViolation", &ZelqoResources::ConstraintViolation, u"Scheduler could not meet with constraint '{0}' at date {1}."},
      {u"NoDataToCopy", &ZelqoResources::NoDataToCopy, u"'Profile.Sources' is empty, no data can be copied."},
      {u"NonWorkingText", &ZelqoResources::NonWorkingText, u"not working"},
      {u"NoCapableResourcesFound", &ZelqoResources::NoCapableResourcesFound, u"None of the resources supports resource class '{0}' based on the properties given."},
      {u"NoRequirementDuration", &ZelqoResources::NoRequirementDuration, u"Duration not set for resource requirement '{0}'."},
      {u"NoResourceAssignedToTask", &ZelqoResources::NoResourceAssignedToTask, u"No resource requirements set for task '{0}'."},
      {u"OccurrenceText", &ZelqoResources::OccurrenceText, u" for {0} occurences"},
      {u"PeriodDay", &ZelqoResources::PeriodDay, u"Resources are {0} on {1}"},
      {u"PeriodDayTime", &ZelqoResources::PeriodDayTime, u"Resources are {0} on {1} between {2} and {3}"},
      {u"PredecessorDuplicate", &ZelqoResources::PredecessorDuplicate, u"Duplicate dependency between predecessor task '{0}' and successor task '{1}' (does one of the parents already define this relation?)."},
      {u"PredecessorNotFound", &ZelqoResources::PredecessorNotFound, u"Scheduler could not locate predecessor '{0}' for task '{1}'. Therefore this relation is ignored."},
      {u"ProjectDataModelMissingColumnMap", &ZelqoResources::ProjectDataModelMissingColumnMap, u"Project datamodel could not map property '{0}' to a column in the task datamodel. Please update your mappings for this column."},
      {u"ProjectDatesAreInvalid", &ZelqoResources::ProjectDatesAreInvalid, u"Project start date must lie before project end date in project {0}"},
      {u"ProjectEndDateInvalid", &ZelqoResources::ProjectEndDateInvalid, u"Project end date not set in project {0}"},
      {u"ProjectBuffer", &ZelqoResources::ProjectBuffer, u"Project buffer"},
      {u"ProjectsDoNotMatch", &ZelqoResources::ProjectsDoNotMatch, u"Task '{0}' and task '{1}' must be located in the same project."},
      {u"ProjectStartDateInvalid", &ZelqoResources::ProjectStartDateInvalid, u"Project start date not set in project '{0}'"},
      {u"PushOutStart", &ZelqoResources::PushOutStart, u"Start date of project has been updated to {0}."},
      {u"PushOutEnd", &ZelqoResources::PushOutEnd, u"End date of project has been updated to {0}."},
      {u"PeriodDayDay", &ZelqoResources::PeriodDayDay, u"Resources are {0} between {1}, {2} and {3}, {4}"},
      {u"RecurringDayOfWeek", &ZelqoResources::RecurringDayOfWeek, u"Resources are {0} on {1}{2}{3}{4}"},
      {u"RecurringDayOfMonth", &ZelqoResources::RecurringDayOfMonth, u"Resources are {0} on the {1} day of {2}month{3}{4}"},
      {u"RecurringDayPerMonth", &ZelqoResources::RecurringDayPerMonth, u"Resources are {0} on every {1} {2} of {3}month{4}{5}"},
      {u"RecurringDayOfYear", &ZelqoResources::RecurringDayOfYear, u"Resources are {0} on every {1} {2}{3}{4}"},
      {u"RecurringDayPerYear", &ZelqoResources::RecurringDayPerYear, u"Resources are {0} on every {1} {2} in {3}{4}{5}"},
      {u"ResourceBuffer", &ZelqoResources::ResourceBuffer, u"Resource buffer"},
      {u"RelationMustBeFinishStart", &ZelqoResources::RelationMustBeFinishStart, u"Critical Chain scheduler can only handle finish -> start relations ('{0}' -> '{1}')."},
      {u"ResourceRequirementScheduleFailed", &ZelqoResources::ResourceRequirementScheduleFailed, u"Scheduler could not allocate enough availability for requirement {0} over the interval {1} - {2}"},
      {u"ResourceMustBeSet", &ZelqoResources::ResourceMustBeSet, u"Resource was not set in resource requirement on task '{0}'. Scheduler wil ignore this task."},
      {u"ResourceResourceClassNotSet", &ZelqoResources::ResourceResourceClassNotSet, u"Requirement needs either Resource or ResourceClass to be set."},
      {u"RulesRequired", &ZelqoResources::RulesRequired, u"No rules assigned to this profile."},
      {u"TaskHasNoEndDate", &ZelqoResources::TaskHasNoEndDate, u"Task can't be scheduled because there is no end date to schedule from. Either set the end date for your project or add a constraint to this task."},
      {u"StartAtText", &ZelqoResources::StartAtText, u", starting at {0}"},
      {u"StartMustBeBeforeStop", &ZelqoResources::StartMustBeBeforeStop, u"Startdate must lie before stopdate."},
      {u"TaskNotFoundInDataModel", &ZelqoResources::TaskNotFoundInDataModel, u"Task '{0}' could not be located in datamodel."},
      {u"CannotUpdateTaskStatusCode", &ZelqoResources::CannotUpdateTaskStatusCode, u"Cannot update status code to '{0}'. Status code may only be updated when project is released."},
      {u"TaskScheduleFailed", &ZelqoResources::TaskScheduleFailed, u"Scheduler could not allocate the requested amount of time ({0}) for the resource(s) selected. Schedule window searched by the scheduler was {1} - {2}."},
      {u"TaskScheduledOutsideWindow", &ZelqoResources::TaskScheduledOutsideWindow, u"Task has been scheduled outside it's schedule window ({0} - {1})"},
      {u"The", &ZelqoResources::The, u"the "},
      {u"UnitsMustBeSet", &ZelqoResources::UnitsMustBeSet, u"Value of 'units' must be greater than 0 for resource assignment {0}."},
      {u"TaskDurationTooLong", &ZelqoResources::TaskDurationTooLong, u"Task '{0}' lasts {1} days, longer than a schedule can hold ({2} days at most). Scheduler will ignore this task."},
      {u"NegativeTaskDuration", &ZelqoResources::NegativeTaskDuration, u"Task '{0}' has a negative duration ({1}). Scheduler will ignore this task."},
      {u"PredecessorNotScheduled", &ZelqoResources::PredecessorNotScheduled, u"Task '{0}' was not scheduled because its predecessor '{1}' could not be scheduled."},
      {u"SuccessorNotScheduled", &ZelqoResources::SuccessorNotScheduled, u"Task '{0}' was not scheduled because its successor '{1}' could not be scheduled."},
      {u"WorkingHourText", &ZelqoResources::WorkingHourText, u"Resources are normally working between {0} and {1}"},
      {u"WorkingText", &ZelqoResources::WorkingText, u"working"},
  };
  // Goes through the real lookup for each row, from the catalogue function through the shared
  // manager to the blob.
  for (const auto& c : cases) {
    CString value = c.function();
    // A null text in the row is the mark for a key without an entry, so it must not reach the
    // string comparison below.
    if (c.text == nullptr) {
      // Tests for null rather than for empty, because callers can tell the two apart and a missing
      // entry is promised to be null.
      EXPECT_TRUE(value.IsNull()) << CString(c.key).ToUtf8();
    } else {
      // ASSERT ends the whole test at the first missing entry, so later rows go unchecked in that
      // run. A wrong text, by contrast, is reported by the EXPECT below and the loop goes on.
      ASSERT_FALSE(value.IsNull()) << CString(c.key).ToUtf8();
      // Both sides are compared character by character, so a lost blank counts as a failure: "the"
      // does not match "the ".
      EXPECT_EQ(Text(value), c.text) << CString(c.key).ToUtf8();
    }
  }
  // The one entry without a function of its own.
  EXPECT_EQ(Text(GetResourceManager()->GetString(CString(u"ResourceRequirementRequired"))),
            u"ISA-95 scheduler requires each task to have at least 1 resource requirement. Task '{0}' has none.");
}

// The catalogue passes no culture and the manager then takes the current UI culture, so changing
// that culture is what could change the answer. The same literals are expected under three
// cultures.
TEST_F(ZelqoResourcesTest, TextsDoNotDependOnTheUICulture) {
  // The culture belongs to a thread, so it is set on the very thread that makes the lookups.
  Thread* thread = Thread::CurrentThread();
  for (int32_t lcid : {0x0413, 0x0409, 0x0407}) {  // Dutch, English, German
    // Takes effect for the lookups just below, although the shared manager may have been made
    // earlier under another culture.
    thread->SetCurrentUICulture(Ref<CultureInfo>(MakeRef<CCultureInfo>(lcid)));
    EXPECT_EQ(Text(ZelqoResources::SyntaxError()), u"Syntax error.");
    // This text and the next have a blank at the end and at the start, so they also show that
    // blanks survive under each culture.
    EXPECT_EQ(Text(ZelqoResources::EveryText()), u"every {0} ");
    EXPECT_EQ(Text(ZelqoResources::BetweenText()), u" between {0} and {1}");
  }
  // Without this the thread would keep the last culture of the loop, German, for the tests that
  // run after this one. Failed EXPECT checks do not skip it, since they let the test go on.
  thread->SetCurrentUICulture(nullptr);  // back to the default
}

// Fetches the same image twice and checks that the objects differ while their contents agree, so a
// caller may change or release its bitmap without touching another caller's.
TEST_F(ZelqoResourcesTest, InsertImagesAreNewBitmapsEveryTime) {
  // Both references are kept to the end of the test. If the first were released before the second
  // was made, the new bitmap could land at the same address and the pointer comparison would mean
  // nothing.
  Ref<CBitmap> a = ZelqoResources::InsertChild();
  Ref<CBitmap> b = ZelqoResources::InsertChild();
  // ASSERT, because the lines below dereference both references.
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_NE(a.get(), b.get());
  // Compares the image bytes, as two separate objects prove nothing about having the same content.
  EXPECT_EQ(a->ImageBytes(), b->ImageBytes());
  // The list holds its own references while the loop runs, so the two temporary bitmaps stay
  // alive. The child image is reused from above instead of being fetched a third time.
  for (const Ref<CBitmap>& image : {ZelqoResources::InsertAfter(), ZelqoResources::InsertBefore(), a}) {
    ASSERT_TRUE(image);
    // Checked along with the size, so that an image which loaded as an object but failed to decode
    // is reported with its status.
    EXPECT_EQ(image->GetLastStatus(), GdiplusStatus::Ok);
    EXPECT_EQ(image->Width(), 20);
    EXPECT_EQ(image->Height(), 26);
  }
}

// The blob holds exactly the catalogue: 74 strings and 3 images.
TEST_F(ZelqoResourcesTest, BlobHoldsExactlyTheCatalogue) {
  // Opens the blob directly instead of going through the manager. That way an entry that no
  // catalogue function asks for is counted as well, which the table test could not notice.
  auto reader = MakeRef<ResourceReader>(Ref<Stream>(MakeRef<CStream>(std::make_unique<TResourceStream>(u"ZELQO_RESOURCES"))));
  int strings = 0;
  int images = 0;
  // The enumerator starts before the first entry, so MoveNext has to succeed before Value is read.
  for (auto e = reader->GetEnumeratorInternal(); e->MoveNext();) {
    CObject value = e->Value();
    // The 74 strings follow from the functions: 75 of them answer a text, two of those have no
    // entry, and ResourceRequirementRequired has an entry but no function, so 75 - 2 + 1 = 74.
    if (value.GetKind() == System_String) ++strings;
    // The kind is tested first, so ToInterface is called for interface values only; the cast then
    // leaves out objects that are not bitmaps.
    if (value.GetKind() == System_Interface && dynamic_cast<CBitmap*>(value.ToInterface().get())) ++images;
  }
  // As 74 + 3 = 77, the three checks together leave no room for an entry of another type.
  EXPECT_EQ(reader->ResourceCount(), 77);
  EXPECT_EQ(strings, 74);
  EXPECT_EQ(images, 3);
}

// Whichever thread makes the manager, the eight threads and a later call on the main thread must
// end up with the same pointer.
TEST_F(ZelqoResourcesTest, ConcurrentFirstCallsShareOneManager) {
  // Sized before the threads start, so the vector does not reallocate while they write into it.
  std::vector<ResourceManager*> seen(8);
  std::vector<std::thread> threads;
  // The index is captured by value because the loop goes on changing it while threads run. Each
  // thread writes its own element, so the vector needs no lock.
  for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&seen, i] { seen[i] = GetResourceManager(); });
  // Joining before the results are read makes the threads' writes visible here; a std::thread
  // destroyed while still joinable would end the process.
  for (auto& t : threads) t.join();
  for (ResourceManager* m : seen) EXPECT_EQ(m, GetResourceManager());
}

}  // namespace
}  // namespace zelqo

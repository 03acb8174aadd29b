// The loads' handling of an answer: calendars and their parents, master data into the
// target lists, and one project module per project inside its update bracket.
#include <gtest/gtest.h>

#include "framework/collections/CArrayList.h"
#include "framework/system/CException.h"
#include "projectmodel/Factory.h"
#include "remote/mapping/ModelLoads.h"
#include "remote/mapping/testing/MasterDataFixture.h"
#include "remote/mapping/testing/RecordingProjectModules.h"
#include "remote/testing/RecordingPrompt.h"

namespace zelqo {
namespace {

// Appends a calendar to the array and returns it. The description is made from the ID (2 gives
// "Calendar 2"), so a test can tell that the reader filled the right object. A parentID of 0 makes
// a top-level calendar, since AddCalendars looks up only IDs above 0.
Ref<contract::Calendar> WireCalendar(const Ref<contract::CalendarArray>& calendars, int64_t id, int64_t parentID) {
  Ref<contract::Calendar> wire = calendars->Add();
  wire->set_ID(id);
  wire->set_ParentID(parentID);
  wire->set_ContainsData(true);
  wire->set_Description(CString::Format(u"Calendar {0}", CObject(id)));
  return wire;
}

// Calendar 2 names parent 1, which is listed after it. The first pass adds 2 and then 1, and the
// second finds 1 in target and links it, so no message is shown.
TEST(AddCalendars, AChildListedBeforeItsParentGetsItsParent) {
  testing::RecordingPromptScope prompt;
  Ref<contract::CalendarArray> answer = MakeRef<contract::CalendarArray>();
  WireCalendar(answer, 2, 1);
  WireCalendar(answer, 1, 0);
  Ref<ICalendarList> target = Factory::Instance()->CreateCalendarList();
  AddCalendars(answer, target);
  ASSERT_EQ(target->Count(), 2);
  EXPECT_EQ(target->get_Item_calendar(0)->get_ID().ToInt64(), 2);
  // Compares addresses: the parent has to be the very object held in target, not another calendar
  // with the same ID.
  EXPECT_EQ(target->get_Item_calendar(0)->get_Parent().get(), target->get_Item_calendar(1).get());
  EXPECT_EQ(target->get_Item_calendar(0)->get_Description().ToUtf8(), "Calendar 2");
  EXPECT_TRUE(prompt.Prompt->Boxes.empty());
}

// Calendar 5 asks for parent 99, which does not exist, 6 is top-level and 7 asks for 6. Only 5
// causes a message, and the loop goes on to link 7, which comes after the failure.
TEST(AddCalendars, AMissingParentIsShownOnceAndTheOthersLoad) {
  testing::RecordingPromptScope prompt;
  Ref<contract::CalendarArray> answer = MakeRef<contract::CalendarArray>();
  WireCalendar(answer, 5, 99);
  WireCalendar(answer, 6, 0);
  WireCalendar(answer, 7, 6);
  Ref<ICalendarList> target = Factory::Instance()->CreateCalendarList();
  AddCalendars(answer, target);
  ASSERT_EQ(target->Count(), 3);
  EXPECT_FALSE(target->get_Item_calendar(0)->get_Parent());
  EXPECT_EQ(target->get_Item_calendar(2)->get_Parent().get(), target->get_Item_calendar(1).get());
  ASSERT_EQ(prompt.Prompt->Boxes.size(), 1u);
  EXPECT_EQ(prompt.Prompt->Boxes[0].Text, "Failed to locate parent calendar (ID: 5, Parent ID: 99).");
  // The message is a plain notice, so the load does not wait for a choice between answers.
  EXPECT_FALSE(prompt.Prompt->Boxes[0].Question);
}

// The fixture's master data lists hold one item each from the start, so a count of 1 means that
// nothing was added and nothing was removed. The project list starts empty and stays at 0.
TEST(ModelLoads, NoArrayAddsNothing) {
  testing::MasterDataFixture master;
  testing::RecordingProjectModulesScope modules;
  Ref<IList> projects = MakeRef<CArrayList>();
  AddCalendars(nullptr, master.Application->get_Calendars());
  AddResourceClasses(nullptr, master.Application, master.Application->get_ResourceClasses());
  AddResources(nullptr, master.Application, master.Application->get_Resources());
  AddUnitsOfMeasure(nullptr, master.Application->get_UnitOfMeasures());
  AddProjectModules(nullptr, master.Application, projects);
  EXPECT_EQ(master.Application->get_Calendars()->Count(), 1);
  EXPECT_EQ(master.Application->get_ResourceClasses()->Count(), 1);
  EXPECT_EQ(master.Application->get_Resources()->Count(), 1);
  EXPECT_EQ(master.Application->get_UnitOfMeasures()->Count(), 1);
  EXPECT_EQ(projects->Count(), 0);
}

// Builds a chain of references by ID: resource 3 belongs to class 2, whose property 21 is measured
// in unit 1. Each link can be resolved only if the list it points into is already filled.
TEST(ModelLoads, MasterDataResolvesAgainstTheListsLoadedBefore) {
  Ref<IS95Application> application = Factory::Instance()->CreateS95Application();
  Ref<contract::UOMArray> units = MakeRef<contract::UOMArray>();
  Ref<contract::UOM> unit = units->Add();
  unit->set_ID(1);
  unit->set_ContainsData(true);
  unit->set_DataType(11);
  Ref<contract::ResourceClassArray> classes = MakeRef<contract::ResourceClassArray>();
  Ref<contract::ResourceClass> resourceClass = classes->Add();
  resourceClass->set_ID(2);
  resourceClass->set_ContainsData(true);
  Ref<contract::ResourceClassProperty> property = resourceClass->get_Properties()->Add();
  property->set_ID(21);
  property->set_UOMID(1);
  Ref<contract::ResourceArray> resources = MakeRef<contract::ResourceArray>();
  Ref<contract::Resource> resource = resources->Add();
  resource->set_ID(3);
  resource->set_ContainsData(true);
  resource->get_ClassIDs()->Add(2);

  // The order matters: property 21 looks for unit 1 while the classes are read, and resource 3
  // looks for class 2 while the resources are read.
  AddUnitsOfMeasure(units, application->get_UnitOfMeasures());
  AddResourceClasses(classes, application, application->get_ResourceClasses());
  AddResources(resources, application, application->get_Resources());

  ASSERT_EQ(application->get_Resources()->Count(), 1);
  Ref<IS95Resource> loaded = Query<IS95Resource>(application->get_Resources()->get_Item_resource(0));
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->get_ResourceClasses()->Count(), 1);
  Ref<IS95ResourceClass> loadedClass = loaded->get_ResourceClasses()->get_Item_class(0);
  EXPECT_EQ(loadedClass->get_ID().ToInt64(), 2);
  // Follows the chain from the resource to its class, to the property and to the unit, and expects
  // the same unit object that the application's list holds.
  EXPECT_EQ(loadedClass->get_PropertyClasses()->get_Item_class(0)->get_UnitOfMeasure().get(),
            application->get_UnitOfMeasures()->get_Item_unit(0).get());
  application->Clear();
}

// The IDs run downwards, 12 and then 11, so a load that sorted by ID instead of keeping the
// answer's order would fail here.
TEST(AddProjectModules, OneModulePerProjectInAnswerOrderEachReadInsideItsBracket) {
  testing::RecordingProjectModulesScope modules;
  Ref<IS95Application> application = Factory::Instance()->CreateS95Application();
  Ref<contract::ProjectArray> answer = MakeRef<contract::ProjectArray>();
  for (int64_t id : {12, 11}) {
    Ref<contract::Project> project = answer->Add();
    project->set_ID(id);
    project->set_ContainsData(true);
    project->set_Description(CString::Format(u"P{0}", CObject(id)));
  }
  Ref<IList> target = MakeRef<CArrayList>();
  AddProjectModules(answer, application, target);
  ASSERT_EQ(target->Count(), 2);
  ASSERT_EQ(modules.Modules->Created.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    Ref<IProjectDataModule> module = Query<IProjectDataModule>(target->get_Item(i).ToInterface());
    // The cast turns the concrete module's pointer into its interface pointer before the two are
    // compared, because with several base classes the two addresses can differ for one object.
    EXPECT_EQ(module.get(), static_cast<IProjectDataModule*>(modules.Modules->Created[i].get()));
    // The whole list of calls is compared, so a second Begin or a second End would fail as well as
    // a missing one.
    EXPECT_EQ(modules.Modules->Created[i]->Calls, (std::vector<std::string>{"Begin", "End(ignore)"}));
    EXPECT_EQ(modules.Modules->Created[i]->Application.get(), static_cast<IScheduleApplication*>(application.get()));
  }
  EXPECT_EQ(modules.Modules->Created[0]->get_Project()->get_Description().ToUtf8(), "P12");
  EXPECT_EQ(modules.Modules->Created[1]->get_Project()->get_ID().ToInt64(), 11);
  application->Clear();
}

// The start of -5 ticks makes ReadProject raise while it builds the window. The catch block closes
// the bracket and rethrows before anything is added, so one module was created, its calls are
// balanced and target is empty.
TEST(AddProjectModules, TheBracketIsClosedWhenTheReadRaises) {
  testing::RecordingProjectModulesScope modules;
  Ref<contract::ProjectArray> answer = MakeRef<contract::ProjectArray>();
  Ref<contract::Project> project = answer->Add();
  project->set_ContainsData(true);
  project->get_Start()->set_Ticks(-5);  // outside the framework's dates
  Ref<IList> target = MakeRef<CArrayList>();
  // The application can be null because the read raises at the dates, before it comes to the
  // calendar lookup.
  EXPECT_ANY_THROW(AddProjectModules(answer, nullptr, target));
  ASSERT_EQ(modules.Modules->Created.size(), 1u);
  EXPECT_EQ(modules.Modules->Created[0]->Calls, (std::vector<std::string>{"Begin", "End(ignore)"}));
  EXPECT_EQ(target->Count(), 0);
}

// No module scope is set up in this test, so no factory is installed. The array must not be null,
// as a null one returns before the factory is asked for.
TEST(AddProjectModules, WithoutAModuleFactoryTheLoadRaises) {
  Ref<contract::ProjectArray> answer = MakeRef<contract::ProjectArray>();
  answer->Add();
  EXPECT_THROW(AddProjectModules(answer, nullptr, MakeRef<CArrayList>()), InvalidOperationException);
}

}  // namespace
}  // namespace zelqo

/*
 * Checks the plain and the ISA-95 application component with real applications: the link from
 * application to component, the moving of list handlers, and clearing. The fixture counts calls in
 * two separate handlers, so a test can tell which of them heard a change.
 */
#include "scheduler/components/TScheduleApplicationComponent.h"

#include <gtest/gtest.h>

#include <memory>

#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "scheduler/components/TS95ScheduleApplicationComponent.h"

namespace zelqo {
namespace {

class ApplicationComponentTest : public ::testing::Test {
 public:
  void Changed(TObject*, NotifyCollectionChangedEventArgs*) { ++Changes; }
  void OtherChanged(TObject*, NotifyCollectionChangedEventArgs*) { ++OtherChanges; }

 protected:
  // Builds an equal handler on each call, bound to this fixture's Changed.
  NotifyCollectionChangedEventHandlerProc Handler() {
    return NotifyCollectionChangedEventHandlerProc::Of<&ApplicationComponentTest::Changed>(this);
  }
  NotifyCollectionChangedEventHandlerProc OtherHandler() {
    return NotifyCollectionChangedEventHandlerProc::Of<&ApplicationComponentTest::OtherChanged>(this);
  }
  int32_t Changes = 0, OtherChanges = 0;
};

TEST_F(ApplicationComponentTest, TheApplicationNamesItsComponentWhileTheComponentLives) {
  auto component = std::make_unique<TScheduleApplicationComponent>(nullptr);
  // This extra reference keeps the application alive after reset, so the last query tests the
  // removed link and not a dead object.
  Ref<IScheduleApplication> application = component->Application();
  Ref<IInterfaceComponentReference> reference = Query<IInterfaceComponentReference>(application);
  ASSERT_TRUE(reference);
  EXPECT_EQ(reference->GetComponent(), static_cast<TObject*>(component.get()));
  component.reset();
  EXPECT_FALSE(Query<IInterfaceComponentReference>(application));
}

// Three resources are added under three assignments: Handler hears the first, OtherHandler the
// second and nobody the third. Both counts therefore end at 1; a handler left behind on the list
// would show as 2 or more.
TEST_F(ApplicationComponentTest, ListHandlersMoveWithEachAssignment) {
  TScheduleApplicationComponent component(nullptr);
  component.set_ResourceListChanged(Handler());
  component.Application()->get_Resources()->Add(CObject(Factory::Instance()->CreateResource(CObject(int64_t{1}))));
  component.set_ResourceListChanged(OtherHandler());
  component.Application()->get_Resources()->Add(CObject(Factory::Instance()->CreateResource(CObject(int64_t{2}))));
  component.set_ResourceListChanged(NotifyCollectionChangedEventHandlerProc());
  component.Application()->get_Resources()->Add(CObject(Factory::Instance()->CreateResource(CObject(int64_t{3}))));
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(OtherChanges, 1);
  // The getter must also return the empty handler, not the last one that was set.
  EXPECT_FALSE(component.get_ResourceListChanged());
}

TEST_F(ApplicationComponentTest, ClearEmptiesTheApplication) {
  TScheduleApplicationComponent component(nullptr);
  component.Application()->get_Resources()->Add(CObject(Factory::Instance()->CreateResource(CObject(int64_t{1}))));
  component.Clear();
  EXPECT_EQ(component.Application()->get_Resources()->Count(), 0);
}

// The component is held by its subclass type, so Application here returns the ISA-95 interface;
// the check for null comes first because the next line dereferences it.
TEST_F(ApplicationComponentTest, TheIsa95ComponentHoldsAnIsa95Application) {
  TS95ScheduleApplicationComponent component(nullptr);
  ASSERT_TRUE(component.Application());
  EXPECT_EQ(Query<IInterfaceComponentReference>(component.Application())->GetComponent(),
            static_cast<TObject*>(&component));
  // Units of measure exist on the ISA-95 application alone, so this covers a handler the subclass
  // adds, using the shared moving code.
  component.set_UnitOfMeasureListChanged(Handler());
  component.Application()->get_UnitOfMeasures()->Add(CObject(Factory::Instance()->CreateUnitOfMeasure(CObject(int64_t{1}))));
  EXPECT_EQ(Changes, 1);
}

}  // namespace
}  // namespace zelqo

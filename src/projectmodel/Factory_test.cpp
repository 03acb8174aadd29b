/*
 * Tests the shared factory slot: which object Factory::Instance returns, when SetFactory frees
 * one, and how overriding a single creation method reaches the base methods that call it.
 * SetFactory takes ownership of the raw pointer, so no test deletes a factory. Passing null
 * empties the slot, and the next Instance call fills it with a default one. Because the slot
 * outlives a test, the fixture empties it in teardown.
 */
#include "projectmodel/Factory.h"

#include <gtest/gtest.h>

#include "data/ColumnCollectionCreator.h"
#include "framework/system/CException.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/DBRInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/testing/ExpectThrow.h"
#include "projectmodel/testing/ProfileTestFakes.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;
using testing::ForeignPoint;

// A drum-buffer-rope resource that only remembers its ID.
class FakeDBRResource : public Implements<TBaseInterfacedObject, IDBRResource, IS95Resource, IResource, IInterfaceWithID> {
 public:
  explicit FakeDBRResource(const CObject& id) : ID_(id) {}
  CObject get_ID() override { return ID_; }
  void set_ID(const CObject& value) override { ID_ = value; }
  bool get_AllowMultiTasking() override { return false; }
  void set_AllowMultiTasking(bool) override {}
  Ref<IAvailabilityProfile> get_AllocatedProfile() override { return nullptr; }
  Ref<ICalendar> get_Calendar() override { return nullptr; }
  void set_Calendar(const Ref<ICalendar>&) override {}
  CString get_Description() override { return CString(); }
  void set_Description(const CString&) override {}
  Ref<IAvailabilityProfile> get_Profile() override { return nullptr; }
  void ResetAllocatedProfile() override {}
  Ref<IS95PropertyValueList> get_Properties() override { return nullptr; }
  Ref<IS95ResourceClassList> get_ResourceClasses() override { return nullptr; }
  CCRTypeFlag get_CCRType() override { return CCRType_Never; }
  void set_CCRType(CCRTypeFlag) override {}

 private:
  CObject ID_;
};

class DBRFactory : public Factory {
 public:
  Ref<IDBRResource> CreateDBRResource(const CObject& id) override { return MakeRef<FakeDBRResource>(id); }
};

// Doubles the units of every point it makes.
class DoublingPointFactory : public Factory {
 public:
  using Factory::CreateAvailabilityPoint;
  // Overriding this overload hides the others of the same name in this class; the
  // using-declaration keeps them visible.
  Ref<IAvailabilityPoint> CreateAvailabilityPoint(const CDateTime& date, double units,
                                                  AvailabilityPointFlags flags) override {
    return MakeRef<ForeignPoint>(date, units * 2, flags);
  }
};

// Its project data model is a plain object: no project.
class NoProjectFactory : public Factory {
 public:
  // A TBaseInterfacedObject satisfies the return type yet offers no IProject, which CreateProject
  // needs.
  Ref<IBaseInterface> CreateProjectDataModel() override { return MakeRef<TBaseInterfacedObject>(); }
};

// Tells the test when it is freed.
class WatchedFactory : public Factory {
 public:
  explicit WatchedFactory(bool& freed) : Freed_(freed) {}
  ~WatchedFactory() override { Freed_ = true; }

 private:
  // Refers to a test's local variable, so the factory must be freed before the test body returns;
  // TearDown runs too late for that.
  bool& Freed_;
};

// Each test leaves the default factory installed again.
class FactoryTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT has ended the body early.
  void TearDown() override { Factory::SetFactory(nullptr); }
};

TEST_F(FactoryTest, InstanceIsCreatedOnceAndKept) {
  // Starts from an empty slot, so the first Instance call has to create the factory.
  Factory::SetFactory(nullptr);
  Factory* first = Factory::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Factory::Instance(), first);
}

TEST_F(FactoryTest, SetFactoryFreesThePreviousFactory) {
  bool firstFreed = false, secondFreed = false;
  auto* first = new WatchedFactory(firstFreed);
  Factory::SetFactory(first);
  EXPECT_EQ(Factory::Instance(), first);
  auto* second = new WatchedFactory(secondFreed);
  Factory::SetFactory(second);
  EXPECT_TRUE(firstFreed);
  EXPECT_FALSE(secondFreed);
  EXPECT_EQ(Factory::Instance(), second);
  Factory::SetFactory(nullptr);
  EXPECT_TRUE(secondFreed);
}

TEST_F(FactoryTest, SetFactoryWithNoneMakesTheNextInstanceADefaultOne) {
  bool freed = false;
  auto* watched = new WatchedFactory(freed);
  Factory::SetFactory(watched);
  Factory::SetFactory(nullptr);
  EXPECT_TRUE(freed);
  Factory* fresh = Factory::Instance();
  ASSERT_NE(fresh, nullptr);
  // Compares by type, since the allocator may reuse the freed address for the new factory.
  EXPECT_EQ(dynamic_cast<WatchedFactory*>(fresh), nullptr);
}

TEST_F(FactoryTest, InstallingTheInstalledFactoryAgainKeepsIt) {
  bool freed = false;
  auto* watched = new WatchedFactory(freed);
  Factory::SetFactory(watched);
  // Freeing the old pointer without first comparing it with the new one would leave the slot
  // pointing at a deleted object.
  Factory::SetFactory(watched);
  EXPECT_FALSE(freed);
  EXPECT_EQ(Factory::Instance(), watched);
  Factory::SetFactory(nullptr);
  EXPECT_TRUE(freed);
}

// CreateResource itself is not overridden: the base version has to pass the ID on to the virtual
// CreateDBRResource, and -7 must come back unchanged.
TEST_F(FactoryTest, OverridingCreateDBRResourceChangesCreateResource) {
  Factory::SetFactory(new DBRFactory());
  Ref<IResource> resource = Factory::Instance()->CreateResource(CObject(int64_t{-7}));
  ASSERT_TRUE(resource);
  EXPECT_TRUE(Query<IDBRResource>(resource));
  EXPECT_EQ(resource->get_ID().ToInt64(), -7);
}

TEST_F(FactoryTest, OverridingThePointCreatorAlsoGovernsCopies) {
  Factory::SetFactory(new DoublingPointFactory());
  const CDateTime date = CDateTime::Create(2024, 1, 2);
  // Built directly, not through the factory, so its units stay at 1.5.
  auto original = MakeRef<ForeignPoint>(date, 1.5, AvailabilityPointFlags(AvailabilityPointFlag_IsAllocated));
  Ref<IAvailabilityPoint> copy = Factory::Instance()->CreateAvailabilityPoint(Ref<IAvailabilityPoint>(original));
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), static_cast<IAvailabilityPoint*>(original.get()));
  EXPECT_EQ(copy->get_DateTime(), date);
  // The copying overload passes date, units and flags to the overridden creator: 1.5 * 2 = 3.0. A
  // copy made past it would still hold 1.5.
  EXPECT_EQ(copy->get_Units(), 3.0);
  EXPECT_EQ(copy->get_Flags(), AvailabilityPointFlags(AvailabilityPointFlag_IsAllocated));
}

TEST_F(FactoryTest, CopyingNoPointRaises) {
  Factory::SetFactory(new DoublingPointFactory());
  // The typed empty Ref selects the copying overload, which has to refuse it before reading any
  // value from the point.
  EXPECT_THROW((void)Factory::Instance()->CreateAvailabilityPoint(Ref<IAvailabilityPoint>()), ArgumentNullException);
}

TEST_F(FactoryTest, AProjectClassWithoutIProjectRaises) {
  Factory::SetFactory(new NoProjectFactory());
  ExpectThrow<CException>([] { (void)Factory::Instance()->CreateProject(CObject(int64_t{1})); },
                          u"Object must support IProject interface");
}

TEST_F(FactoryTest, TheDataLayerTakesItsColumnCreatorFromTheInstalledFactory) {
  EXPECT_EQ(CurrentColumnCollectionCreator(), static_cast<ColumnCollectionCreator*>(Factory::Instance()));
  // Allocated while the former factory still lives, so the two addresses differ and a stale
  // pointer in the data layer cannot match by chance.
  auto* replaced = new DBRFactory();
  Factory::SetFactory(replaced);
  EXPECT_EQ(CurrentColumnCollectionCreator(), static_cast<ColumnCollectionCreator*>(replaced));
}

}  // namespace
}  // namespace zelqo

// TS95Application: the schedule application of the whole program. Besides the calendars,
// projects and resources of the base application it holds the resource classes and the
// units of measure, keeps the model consistent when a class or a unit is removed, and
// answers which resources belong to a class, which of them can serve a requirement by class,
// and the summed availability of a class.
//
//   Ref<IS95Application> app = Factory::Instance()->CreateS95Application();
//   app->get_ResourceClasses()->Remove(CObject(lathe));   // every resource leaves the class
//   Ref<IResourceList> able = app->CapableResources(requirement);
//
// The members of each class are indexed by class ID on the first query and kept until the
// resource list or a member's class list changes, so the scheduler's repeated queries do not
// rescan every resource.
//
// Lifetime: reference-counted; owns its lists. Thread rules: as the model's: changes on one
// thread, reads under the data modules' reader lock. Two readers may query at once, so the
// index (built by a query) has a lock of its own.
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "framework/system/CObjectHash.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TScheduleApplication.h"
#include "projectmodel/isa95/internal/Isa95Helpers.h"

namespace zelqo {

class TS95Application : public Implements<TScheduleApplication, IS95Application> {
 public:
  TS95Application();
  ~TS95Application() override;

  Ref<IS95ResourceClassList> get_ResourceClasses() override { return ResourceClasses_; }
  Ref<IUnitOfMeasureList> get_UnitOfMeasures() override { return UnitOfMeasures_; }
  // The resources of the requirement's class that hold a value passing every condition, in
  // the application's order. A requirement without a class is an internal error.
  Ref<IResourceList> CapableResources(const Ref<IS95ResourceRequirementByClass>& classRequirement) override;
  // Every resource in that class (equal by ID), in the application's order.
  Ref<IResourceList> ResourcesPerClass(const Ref<IS95ResourceClass>& resourceClass) override;
  // A profile summing the profiles of the class's resources.
  Ref<IAvailabilityProfile> ResourceProfileForClass(const Ref<IS95ResourceClass>& resourceClass) override;

  // The base lists, then the classes, then the units; each reports a Reset, so no removal
  // cascade runs.
  void Clear() override;

 protected:
  void SetResourceClasses(const Ref<IS95ResourceClassList>& value);
  void SetUnitOfMeasures(const Ref<IUnitOfMeasureList>& value);

 private:
  using MemberIndex = std::unordered_map<CObject, std::vector<Ref<IS95Resource>>, CObjectHash>;

  void ResourceClassesChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void UnitOfMeasuresChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void MembershipChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  // The members of the class with that ID, in the application's order; the index is built
  // when missing.
  std::vector<Ref<IS95Resource>> Members(const CObject& classID);
  void DropIndex();

  Ref<IS95ResourceClassList> ResourceClasses_;
  Ref<IUnitOfMeasureList> UnitOfMeasures_;
  internal::CollectionSubscription ResourceClassesSubscription_;
  internal::CollectionSubscription UnitOfMeasuresSubscription_;

  // The class index and what it was built from: it is dropped on any change of the resource
  // list or of a member's class list (a class's own changes come through the latter as
  // Replace, an ID change among them).
  std::mutex IndexLock_;
  MemberIndex Index_;
  bool IndexValid_ = false;
  internal::CollectionSubscription ResourcesSubscription_;
  std::vector<std::unique_ptr<internal::CollectionSubscription>> ClassListSubscriptions_;
};

}  // namespace zelqo

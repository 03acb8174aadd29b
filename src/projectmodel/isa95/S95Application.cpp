/*
 * Answers which resources belong to a class from an index keyed by class ID, and carries removals
 * of classes and units through the model. Members builds the index on demand and subscribes to the
 * lists it was read from; a change in one of them drops it, and the next query builds it again.
 * The public queries work on the copy Members returns, so the index lock is free while they filter
 * or sum. Removing a class uses the same lookup, while removing a unit walks the property classes.
 */
#include "projectmodel/isa95/S95Application.h"

#include <algorithm>
#include <unordered_set>

#include "framework/system/Exception.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/AvailabilityProfile.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/isa95/S95ResourceRequirementProperty.h"

namespace zelqo {

namespace {

// Removals of the list's own items; a change inside an item comes nested and does not count.
bool IsOwnRemoval(NotifyCollectionChangedEventArgs* e) {
  return e->Action() == NotifyCollectionChangedAction::Remove &&
         !dynamic_cast<NestedNotifyCollectionChangedEventArgs*>(e);
}

// One condition of a requirement, read once per query rather than once per resource.
struct Condition {
  Ref<IS95PropertyClass> PropertyClass;
  PropertyOperator Operator;
  CObject Required;
};

// A null list counts as empty and so gives no conditions, which PassesConditions treats as met.
std::vector<Condition> ReadConditions(IS95ResourceRequirementPropertyList* list) {
  std::vector<Condition> conditions;
  const int32_t count = list ? list->Count() : 0;
  conditions.reserve(count);
  for (int32_t i = 0; i < count; ++i) {
    Ref<IS95ResourceRequirementProperty> p = list->get_Item_property(i);
    conditions.push_back({p->get_PropertyClass(), p->get_PropertyOperator(), p->get_Value()});
  }
  return conditions;
}

// Whether resource has a value passing every condition, in list order.
bool PassesConditions(IS95Resource& resource, const std::vector<Condition>& conditions) {
  // Returns before the values are read, so a resource without any property values still qualifies.
  if (conditions.empty()) return true;
  Ref<IS95PropertyValueList> values = resource.get_Properties();
  for (const Condition& condition : conditions) {
    Ref<IS95PropertyValue> value = values ? values->FindByPropertyClass(condition.PropertyClass) : nullptr;
    if (!value) return false;
    // The required value is the left operand: Greater with 10 required accepts a resource value of
    // 5 (10 > 5) and rejects 20.
    if (!PropertyConditionHolds(condition.Operator, condition.Required, value->get_Value())) return false;
  }
  return true;
}

}  // namespace

TS95Application::TS95Application() {
  SetResourceClasses(Factory::Instance()->CreateS95ResourceClassList(Ref<IBaseInterface>::Retain(this)));
  SetUnitOfMeasures(Factory::Instance()->CreateUnitOfMeasureList());
}

TS95Application::~TS95Application() {
  SetResourceClasses(nullptr);
  SetUnitOfMeasures(nullptr);
  DropIndex();
}

void TS95Application::SetResourceClasses(const Ref<IS95ResourceClassList>& value) {
  ResourceClasses_ = value;
  ResourceClassesSubscription_.MoveTo(
      value.get(), NotifyCollectionChangedEventHandlerProc::Of<&TS95Application::ResourceClassesChanged>(this));
}

void TS95Application::SetUnitOfMeasures(const Ref<IUnitOfMeasureList>& value) {
  UnitOfMeasures_ = value;
  UnitOfMeasuresSubscription_.MoveTo(
      value.get(), NotifyCollectionChangedEventHandlerProc::Of<&TS95Application::UnitOfMeasuresChanged>(this));
}

void TS95Application::ResourceClassesChanged(TObject*, NotifyCollectionChangedEventArgs* e) {
  // A cleared list reports Reset rather than Remove and stops here, so the resources keep their
  // classes.
  if (!IsOwnRemoval(e) || !get_Resources() || !e->OldItems()) return;
  BeginUpdate();
  try {
    Ref<IList> removed = e->OldItems();
    for (int32_t i = 0, n = removed->Count(); i < n; ++i) {
      const CObject cls = removed->get_Item(i);
      Ref<IInterfaceWithID> entity = Query<IInterfaceWithID>(cls.ToInterface());
      if (!entity) continue;
      // Only the class's members can hold it.
      const std::vector<Ref<IS95Resource>> members = Members(entity->get_ID());
      // Removing the class changes the resource's class list, which can drop the index through
      // MembershipChanged. The loop is unaffected because members is a copy, and DropIndex can
      // take the lock because Members has already released it.
      for (const Ref<IS95Resource>& resource : members) resource->get_ResourceClasses()->Remove(cls);
    }
  } catch (...) {
    // EndUpdate runs on the failing path too, so the BeginUpdate above stays paired.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TS95Application::UnitOfMeasuresChanged(TObject*, NotifyCollectionChangedEventArgs* e) {
  if (e->Action() != NotifyCollectionChangedAction::Remove || !ResourceClasses_ || !e->OldItems()) return;
  // Units are matched by object, not by ID: a different unit with the same ID stays.
  std::unordered_set<IUnitOfMeasure*> removed;
  Ref<IList> old = e->OldItems();
  for (int32_t i = 0, n = old->Count(); i < n; ++i)
    if (Ref<IUnitOfMeasure> unit = Query<IUnitOfMeasure>(old->get_Item(i).ToInterface())) removed.insert(unit.get());
  if (removed.empty()) return;
  // No index leads from a unit to its users, so the property classes of each class are searched.
  // The set holds bare addresses that are compared but not dereferenced.
  for (int32_t c = 0, classes = ResourceClasses_->Count(); c < classes; ++c) {
    Ref<IS95ResourceClass> cls = ResourceClasses_->get_Item_class(c);
    Ref<IS95PropertyClassList> properties = cls ? cls->get_PropertyClasses() : nullptr;
    for (int32_t p = 0, n = properties ? properties->Count() : 0; p < n; ++p) {
      Ref<IS95PropertyClass> property = properties->get_Item_class(p);
      Ref<IUnitOfMeasure> unit = property ? property->get_UnitOfMeasure() : nullptr;
      if (unit && removed.count(unit.get())) property->set_UnitOfMeasure(nullptr);
    }
  }
}

void TS95Application::Clear() {
  BeginUpdate();
  try {
    TScheduleApplication::Clear();
    if (ResourceClasses_) ResourceClasses_->Clear();
    if (UnitOfMeasures_) UnitOfMeasures_->Clear();
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// The event's details are ignored: even a Replace can alter membership or a class ID, so the whole
// index goes rather than being patched.
void TS95Application::MembershipChanged(TObject*, NotifyCollectionChangedEventArgs*) { DropIndex(); }

// Takes IndexLock_, which is not recursive, so it must not be called with the lock held. Members
// therefore repeats the clearing steps itself.
void TS95Application::DropIndex() {
  std::lock_guard<std::mutex> guard(IndexLock_);
  IndexValid_ = false;
  Index_.clear();
  ClassListSubscriptions_.clear();
  ResourcesSubscription_.Leave();
}

// Returns a copy made under the lock, so callers can go on using it after another thread or their
// own changes have dropped the index.
std::vector<Ref<IS95Resource>> TS95Application::Members(const CObject& classID) {
  Ref<IResourceList> resources = get_Resources();
  if (!resources) return {};
  std::lock_guard<std::mutex> guard(IndexLock_);
  if (!IndexValid_) {
    const auto handler = NotifyCollectionChangedEventHandlerProc::Of<&TS95Application::MembershipChanged>(this);
    // Without change notification the index could go stale: build it for this query only.
    const bool keep = static_cast<bool>(Query<INotifyCollectionChanged>(resources));
    // Whatever an interrupted build left behind goes first.
    Index_.clear();
    ClassListSubscriptions_.clear();
    ResourcesSubscription_.Leave();
    for (int32_t i = 0, n = resources->Count(); i < n; ++i) {
      Ref<IS95Resource> resource = internal::ElementAs<IS95Resource>(resources->get_Item(i));
      if (!resource) continue;
      Ref<IS95ResourceClassList> classes = resource->get_ResourceClasses();
      if (!classes) continue;
      std::vector<CObject> seen;  // a resource that lists a class twice is still one member
      for (int32_t c = 0, m = classes->Count(); c < m; ++c) {
        Ref<IInterfaceWithID> cls = Query<IInterfaceWithID>(classes->get_Item(c).ToInterface());
        if (!cls) continue;
        const CObject id = cls->get_ID();
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        seen.push_back(id);
        // Resources are visited in list order, which gives each entry the application's order.
        // With A, B and C in class 1 and D in class 2, the index is 1: A, B, C and 2: D.
        Index_[id].push_back(resource);
      }
      // A resource whose class list is still empty is subscribed to as well, since a class added
      // to it later must drop the index.
      if (keep) {
        ClassListSubscriptions_.push_back(std::make_unique<internal::CollectionSubscription>());
        ClassListSubscriptions_.back()->MoveTo(classes.get(), handler);
      }
    }
    if (keep) {
      ResourcesSubscription_.MoveTo(resources.get(), handler);
      // Set last, so a build that throws midway leaves the index invalid and the next query starts
      // over. Without notification it stays false and each query rebuilds.
      IndexValid_ = true;
    }
  }
  auto found = Index_.find(classID);
  if (found == Index_.end()) return {};
  return found->second;
}

// A null class gives an empty list, not an error. Matching is by ID, so the class need not be the
// object the resources hold.
Ref<IResourceList> TS95Application::ResourcesPerClass(const Ref<IS95ResourceClass>& resourceClass) {
  Ref<IResourceList> result = Factory::Instance()->CreateResourceList();
  if (!resourceClass) return result;
  for (const Ref<IS95Resource>& resource : Members(resourceClass->get_ID())) result->Add(CObject(resource));
  return result;
}

Ref<IResourceList> TS95Application::CapableResources(const Ref<IS95ResourceRequirementByClass>& classRequirement) {
  ZELQO_ASSERT(classRequirement && classRequirement->get_ResourceClass());
  Ref<IResourceList> result = Factory::Instance()->CreateResourceList();
  const std::vector<Condition> conditions = ReadConditions(classRequirement->get_RequirementProperties().get());
  const std::vector<Ref<IS95Resource>> members = Members(classRequirement->get_ResourceClass()->get_ID());
  for (const Ref<IS95Resource>& resource : members)
    if (PassesConditions(*resource, conditions)) result->Add(CObject(resource));
  return result;
}

Ref<IAvailabilityProfile> TS95Application::ResourceProfileForClass(const Ref<IS95ResourceClass>& resourceClass) {
  // Starts from a constant zero, so a null class or one without members yields a profile with no
  // sources.
  Ref<AvailabilityProfile> profile = MakeRef<AvailabilityProfile>(0.0);
  profile->set_SourceOperator(AvailabilityProfileOperator_Sum);
  if (!resourceClass) return profile;
  const std::vector<Ref<IS95Resource>> members = Members(resourceClass->get_ID());
  for (const Ref<IS95Resource>& resource : members) {
    Ref<IAvailabilityProfile> source = resource->get_Profile();
    ZELQO_ASSERT(source);
    profile->AddSource(source, false);
  }
  return profile;
}

}  // namespace zelqo

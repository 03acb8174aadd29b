// Test helper: an ISA-95 application with one resource class and a few resources of it,
// and short ways to make requirements by class or by resource with a duration.
#pragma once

#include <string>
#include <vector>

#include "framework/system/CTimeSpan.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "scheduler/testing/TestDates.h"

namespace zelqo::testing {

class S95TestModel {
 public:
  explicit S95TestModel(const Ref<IS95Application>& application = Factory::Instance()->CreateS95Application())
      : Application(application) {
    Machine = AddClass(1, u"Machine");
  }

  Ref<IS95ResourceClass> AddClass(int64_t id, const char16_t* description) {
    Ref<IS95ResourceClass> cls = Factory::Instance()->CreateS95ResourceClass(CObject(id));
    cls->set_Description(CString(description));
    Application->get_ResourceClasses()->Add(CObject(cls));
    return cls;
  }

  // A resource of the application; with a class, a member of it.
  Ref<IS95Resource> AddResource(int64_t id, const char16_t* description, const Ref<IS95ResourceClass>& cls) {
    Ref<IS95Resource> resource = Query<IS95Resource>(Factory::Instance()->CreateResource(CObject(id)));
    resource->set_Description(CString(description));
    if (cls) resource->get_ResourceClasses()->Add(CObject(cls));
    Application->get_Resources()->Add(CObject(resource));
    return resource;
  }

  // A requirement of one unit of any capable resource of cls.
  static Ref<IS95ResourceRequirementByClass> ByClass(int64_t id, const Ref<IS95ResourceClass>& cls,
                                                     const CTimeSpan& duration) {
    Ref<IS95ResourceRequirementByClass> r = Query<IS95ResourceRequirementByClass>(
        Factory::Instance()->CreateS95ResourceRequirement(CObject(id), CObject(int64_t{1}), cls, nullptr));
    r->set_Units(1.0);
    r->set_Duration(duration);
    return r;
  }

  // A requirement of one unit of resource.
  static Ref<IS95ResourceRequirementByClass> ByResource(int64_t id, const Ref<IS95Resource>& resource,
                                                        const CTimeSpan& duration) {
    Ref<IS95ResourceRequirementByClass> r = Query<IS95ResourceRequirementByClass>(
        Factory::Instance()->CreateS95ResourceRequirement(CObject(id), CObject(int64_t{1}), nullptr, resource));
    r->set_Units(1.0);
    r->set_Duration(duration);
    return r;
  }

  static Ref<IResourceRequirementList> List(std::initializer_list<Ref<IS95ResourceRequirementByClass>> items) {
    Ref<IResourceRequirementList> list = Factory::Instance()->CreateResourceRequirementList(nullptr);
    for (const auto& r : items) list->Add(CObject(r));
    return list;
  }

  Ref<IS95Application> Application;
  Ref<IS95ResourceClass> Machine;
};

}  // namespace zelqo::testing

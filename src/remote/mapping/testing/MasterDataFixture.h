// A small master-data set for the mapping tests, made through the installed factory: an
// ISA-95 application with calendar 1, unit 1 (Double), resource class 1 with property
// classes 11 and 12, and resource 1 of class 1 on calendar 1.
#pragma once

#include "framework/system/CObject.h"
#include "projectmodel/Factory.h"
#include "projectmodel/S95Interfaces.h"

namespace zelqo::testing {

struct MasterDataFixture {
  MasterDataFixture() {
    Factory* factory = Factory::Instance();
    Application = factory->CreateS95Application();
    Calendar = factory->CreateCalendar(CObject(int64_t{1}));
    Application->get_Calendars()->Add(CObject(Calendar));
    Unit = factory->CreateUnitOfMeasure(CObject(int64_t{1}));
    Unit->set_DataType(Type(System_Double));
    Application->get_UnitOfMeasures()->Add(CObject(Unit));
    Class = factory->CreateS95ResourceClass(CObject(int64_t{1}));
    Length = factory->CreateS95PropertyClass(Class, CObject(int64_t{11}));
    Length->set_UnitOfMeasure(Unit);
    Width = factory->CreateS95PropertyClass(Class, CObject(int64_t{12}));
    Class->get_PropertyClasses()->Add(CObject(Length));
    Class->get_PropertyClasses()->Add(CObject(Width));
    Application->get_ResourceClasses()->Add(CObject(Class));
    Resource = factory->CreateS95Resource(CObject(int64_t{1}));
    Resource->set_Calendar(Calendar);
    Resource->get_ResourceClasses()->Add(CObject(Class));
    Application->get_Resources()->Add(CObject(Resource));
  }
  ~MasterDataFixture() { Application->Clear(); }

  Ref<IS95Application> Application;
  Ref<ICalendar> Calendar;
  Ref<IUnitOfMeasure> Unit;
  Ref<IS95ResourceClass> Class;
  Ref<IS95PropertyClass> Length;
  Ref<IS95PropertyClass> Width;
  Ref<IS95Resource> Resource;
};

}  // namespace zelqo::testing

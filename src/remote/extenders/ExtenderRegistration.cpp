/*
 * Ties each extended model class to its base class and to the getters and setters of its named
 * properties, so that code holding only a property name can reach the values.
 * RegisterExtendedClasses builds the entries and UnregisterExtendedClasses takes the same six
 * classes out again, last one first. A class added to one function has to be added to the other.
 */
#include "remote/extenders/internal/ExtenderRegistration.h"

#include "framework/reflection/ClassRegistration.h"
#include "remote/extenders/TExtendedCalendar.h"
#include "remote/extenders/TExtendedProjectDataModel.h"
#include "remote/extenders/TExtendedResource.h"
#include "remote/extenders/TExtendedTask.h"
#include "remote/extenders/TExtendedUnitOfMeasure.h"

namespace zelqo::internal {

void RegisterExtendedClasses() {
  using Project = TExtendedProjectDataModel;
  // The quoted text is the name a property is registered under, independent of the C++ method
  // names; renaming a getter leaves it unchanged.
  RegisterClass<Project, TObject>()
      .Property(u"DaysPerMonth", &Project::get_DaysPerMonth, &Project::set_DaysPerMonth)
      .Property(u"EndDateType", &Project::get_EndDateType, &Project::set_EndDateType)
      .Property(u"HoursPerDay", &Project::get_HoursPerDay, &Project::set_HoursPerDay)
      .Property(u"HoursPerWeek", &Project::get_HoursPerWeek, &Project::set_HoursPerWeek)
      .Property(u"StartDateType", &Project::get_StartDateType, &Project::set_StartDateType);
  RegisterClass<TExtendedTask, TSerializableObject>()
      .Property(u"Comments", &TExtendedTask::get_Comments, &TExtendedTask::set_Comments)
      .Property(u"Comments2", &TExtendedTask::get_Comments2, &TExtendedTask::set_Comments2)
      .Property(u"Owner", &TExtendedTask::get_Owner, &TExtendedTask::set_Owner)
      .Property(u"SortOrder", &TExtendedTask::get_SortOrder, &TExtendedTask::set_SortOrder);
  // The resource editor's grid and list dataset read and write a resource through these.
  using Resource = TExtendedResource;
  // ID, Properties and ResourceClasses are registered with a getter only, so they have no setter
  // to be written through by name. The two lists are changed through the list objects their
  // getters return.
  RegisterClass<Resource, TDBRResource>()
      .Property(u"AllowMultiTasking", &Resource::get_AllowMultiTasking, &Resource::set_AllowMultiTasking)
      .Property(u"Calendar", &Resource::get_Calendar, &Resource::set_Calendar)
      .Property(u"Description", &Resource::get_Description, &Resource::set_Description)
      .Property(u"ID", &Resource::get_ID)
      .Property(u"Properties", &Resource::get_Properties)
      .Property(u"ResourceClasses", &Resource::get_ResourceClasses)
      .Property(u"UserID", &Resource::get_UserID, &Resource::set_UserID);
  RegisterClass<TExtendedCalendar, TSerializableObject>().Property(u"Imported", &TExtendedCalendar::get_Imported,
                                                                    &TExtendedCalendar::set_Imported);
  // The working-hours dialog's grid reads and writes a rule's Start and Stop through these.
  using Rule = TExtendedCalendarRule;
  RegisterClass<Rule, TSerializableObject>()
      .Property(u"Description", &Rule::get_Description, &Rule::set_Description)
      .Property(u"Start", &Rule::get_Start, &Rule::set_Start)
      .Property(u"Stop", &Rule::get_Stop, &Rule::set_Stop);
  // The base given here is TUnitOfMeasure, as TDBRResource is for the resource; the task, calendar
  // and rule name TSerializableObject instead.
  RegisterClass<TExtendedUnitOfMeasure, TUnitOfMeasure>().Property(
      u"PickList", &TExtendedUnitOfMeasure::get_PickList, &TExtendedUnitOfMeasure::set_PickList);
}

void UnregisterExtendedClasses() {
  // Runs in the reverse order of registration, from the unit of measure back to the project.
  UnregisterClass<TExtendedUnitOfMeasure>();
  UnregisterClass<TExtendedCalendarRule>();
  UnregisterClass<TExtendedCalendar>();
  UnregisterClass<TExtendedResource>();
  UnregisterClass<TExtendedTask>();
  UnregisterClass<TExtendedProjectDataModel>();
}

}  // namespace zelqo::internal

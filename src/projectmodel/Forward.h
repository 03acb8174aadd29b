// Forward declarations of the project model's types and of the scheduling engines'
// interfaces, so headers include less. The interfaces refer to one another in cycles (a
// project holds its tasks, a task asks its project for its children): headers name the
// others only through these declarations.
#pragma once

namespace zelqo {

// Framework and data-layer types the interfaces name.
template <class T>
class List;
class IList;
class IDictionary;
class ICollection;
class IComparer;
class IDataModel;
class IDataModelView;
class IDataRow;
class IDataModelColumnCollection;
class InsertPosition;
class AddingNewEventArgs;

// Value records.
class TimeInterval;
class ProjectData;
class Constraint;
class DependencyType;
class ScheduleDirection;
class ScheduleResult;
class CalendarRuleType;
class StatusCode;
class TaskType;
class BufferType;
class SortDirection;
class ScheduleEngine;

// Identified objects and intervals.
class IInterfaceWithID;
class ITimeInterval;
class IScheduledInterval;
class ITimeIntervalList;
class IScheduledIntervalList;
class IScheduledIntervalsDictionary;
class TInterfaceWithID;

// The project and its task table.
class TProjectDataModel;
class TProjectDataModelView;
class TProjectMemoryDataModel;
class TDataDrivenTask;
class TTaskListWrapper;

// Calendars and profiles.
class ICalendarRule;
class ICalendar;
class ICalendarList;
class ICalendarRuleList;
class IAvailabilityPoint;
class IGraphLine;
class IAvailabilityProfile;
class IAvailabilityPointList;
class IAvailabilityProfileList;

// Application, projects, tasks, dependencies, resources, requirements.
class IScheduleApplication;
class IProjectList;
class IProjectStatistics;
class IUpdatable;
class IProject;
class IProjectDataModel;
class ITask;
class ITaskList;
class ITaskDictionary;
class ITaskDependency;
class ITaskDependencyList;
class IDependenciesManager;
class IResource;
class IResourceList;
class IResourceAnalyse;
class IResourceAnalyseDictionary;
class IResourceRequirement;
class IResourceRequirementList;
class ISortedResourceRequirementList;

// The object factory.
class Factory;

// ISA-95 resource model and drum-buffer-rope resources.
class IS95Application;
class IUnitOfMeasure;
class IUnitOfMeasureList;
class IS95Resource;
class IS95ResourceClass;
class IS95ResourceClassList;
class IS95PropertyClass;
class IS95PropertyClassList;
class IS95PropertyValue;
class IS95PropertyValueList;
class IS95ProjectStatistics;
class IS95ResourceRequirement;
class IS95ResourceRequirementByClass;
class IS95ResourceRequirementProperty;
class IS95ResourceRequirementPropertyList;
class IResourceRequirementListList;
class IS95ScheduledInterval;
class IDBRResource;
class IDBRTaskInformation;

// Scheduling engines.
class IScheduler;
class ITaskLoader;
class ITaskSorter;
class ITaskScheduler;
class ITaskScheduleInformation;
class ITaskScheduleInformationList;
class ITaskScheduleInformationDictionary;
class IProjectScheduleInformation;
class IProjectScheduleInformationDictionary;
class IScheduleMessage;
class IScheduleMessageList;
class ScheduleMessageEventArgs;
class ScheduleProgressEventArgs;
class TaskRescheduledEventArgs;
class IDBRTask_Loader;
class IDBRTask_Sorter;
class ITaskLoadFactorDictionary;
class ICCRTask;
class ICCRPoint;
class ICCRPointList;
class ICCRProfile;
class ICCRProfileList;
class ICCRProfileDictionary;
class ITaskLoadFactor;
class ITaskLoadFactorList;
class ICCRValue;
class ICCRValueList;
class IProfileStatistics;
class ILoadFactorTaskInformation;
class ICCUpdateScheduleFase;
class ICCBufferManager;

// Microsoft Project XML (mspdi/)
class MspdiDocument;
class MspdiNodeList;
class ImportException;
class IXMLDOMNode;
class IXmlTask;
class TXmlWrapper;
class TXmlCalendar;
class TXmlResource;
class TXmlTask;
class TXmlCalendarList;
class TXmlResourceList;
class TXmlTaskList;
class TXmlTaskDependencyList;
class TXmlResourceRequirementList;

}  // namespace zelqo

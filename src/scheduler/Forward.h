// Forward declarations of the scheduling engines' classes, so headers include less. Their
// interfaces are declared with the project model's (projectmodel/Forward.h).
#pragma once

#include "projectmodel/Forward.h"

namespace zelqo {

// The base engine and its default strategies.
class TScheduler;
class TTaskLoader;
class TTaskSorter;
class TStandardScheduleOrderSorter;
class TCriticalPathScheduleOrderSorter;

// The state of a run.
class TTaskScheduleInformation;
class TTaskScheduleInformationList;
class TTaskScheduleInformationDictionary;
class TTaskEqualityComparer;
class TProjectScheduleInformation;
class TProjectScheduleInformationDictionary;

// Messages and exceptions.
class TScheduleMessage;
class TScheduleMessages;
class AbortException;
class EScheduleException;
class ECircularDependency;

}  // namespace zelqo

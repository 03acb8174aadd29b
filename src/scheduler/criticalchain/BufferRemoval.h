// Taking the critical-chain engine's buffer tasks out of the projects again: every task of
// the chosen buffer kinds goes, and the work it separated is joined directly, so the
// projects keep their order without the buffers.
//
//   ClearBuffers(application, BufferType(BufferType::FeedingBuffers));
//
// Thread rules: changes the projects' task tables and dependency lists; the caller keeps
// other users of the projects away.
#pragma once

#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/ProjectEnums.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

// Removes from every project of application the tasks whose TaskType is a buffer kind in
// bufferTypes (1 resource, 2 feeding, 4 project buffers); 0 removes nothing. Without an
// application, ArgumentNullException.
void ClearBuffers(const Ref<IScheduleApplication>& application, BufferType bufferTypes);

// Removes task from project. Each predecessor X and successor Y of the task become linked
// X -> Y, finish-start, with the two lags summed; a pair that is linked already keeps its
// own link.
void RemoveBufferTask(const Ref<IProject>& project, const Ref<ITask>& task);

}  // namespace zelqo

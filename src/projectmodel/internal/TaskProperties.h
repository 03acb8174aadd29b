// The task properties the project's task table reads and writes by column name: an explicit
// table of getters and setters over ITask, so that both task classes (own fields, or a view
// of a row) answer the same columns.
#pragma once

#include "framework/system/CObject.h"
#include "framework/system/CString.h"

namespace zelqo {

class ITask;

namespace internal {

struct TaskProperty {
  const char16_t* Name;
  CObject (*Get)(ITask* task);
  void (*Set)(ITask* task, const CObject& value);
};

// The property whose name equals name (case-sensitive); nullptr when the task has none.
const TaskProperty* FindTaskProperty(const CString& name);

}  // namespace internal
}  // namespace zelqo

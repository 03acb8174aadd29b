#include "scheduler/core/ScheduleExceptions.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "framework/resources/ZelqoResources.h"
#include "framework/system/CObjectHash.h"

namespace zelqo {

AbortException::AbortException() : CException(Verbatim{}, CString(u"Scheduler aborted")) {}

EScheduleException::EScheduleException(const CString& messageText) : CException(Verbatim{}, messageText) {}

ECircularDependency::ECircularDependency(const Ref<ITask>& task)
    : CException(Verbatim{}, CString(u"")), Trace_(MakeRef<CArrayList>()) {
  Trace_->Add(CObject(task));
}

ECircularDependency ECircularDependency::OfWalk(std::span<const Ref<ITask>> walked, bool followedSuccessors) {
  // From the end back to the nearest task seen twice: between its two places lies a cycle in
  // which no task repeats.
  // Tasks are the same task when their IDs are equal, whatever objects carry them.
  std::unordered_map<CObject, size_t, CObjectHash> seen;
  size_t first = 0, last = walked.size();
  for (size_t i = walked.size(); i-- > 0;) {
    const auto [at, added] = seen.emplace(walked[i]->get_ID(), i);
    if (added) continue;
    first = i;
    last = at->second;
    break;
  }
  std::vector<Ref<ITask>> cycle(walked.begin() + static_cast<std::ptrdiff_t>(first),
                                walked.begin() + static_cast<std::ptrdiff_t>(last));
  if (cycle.empty()) return ECircularDependency(walked.empty() ? nullptr : walked.back());
  // Along predecessors each task is the predecessor of the one before it: turned round, the
  // cycle still begins where the walk entered it.
  if (!followedSuccessors) {
    std::reverse(cycle.begin(), cycle.end());
    std::rotate(cycle.begin(), cycle.end() - 1, cycle.end());
  }
  ECircularDependency e(cycle.front());
  for (size_t i = 1; i < cycle.size(); ++i) e.Trace_->Add(CObject(cycle[i]));
  return e;
}

namespace {
// Tasks are named by their identifiers; one without an identifier has an empty name.
std::u16string IdentifierText(const CObject& task) {
  const CObject id = Query<ITask>(task.ToInterface())->get_ID();
  return id.IsNull() ? std::u16string() : id.ToString().ToNativeString();
}
}  // namespace

CString ECircularDependency::FormatCircularDependencyMessage(const Ref<ITask>& task, const ECircularDependency& e) {
  const int32_t count = e.Trace_->Count();
  const int32_t named = e.Trace_->IndexOf(CObject(task));
  const int32_t from = named < 0 ? 0 : named;
  std::u16string chain;
  for (int32_t k = 0; k <= count && count > 0; ++k) {
    if (!chain.empty()) chain += u" -> ";
    chain += IdentifierText(e.Trace_->get_Item((from + k) % count));
  }
  return CString::Format(ZelqoResources::CircularDependencies(), CObject(CString(IdentifierText(CObject(task)))),
                         CObject(CString(chain)));
}

}  // namespace zelqo

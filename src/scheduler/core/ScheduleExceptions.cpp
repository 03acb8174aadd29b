#include "scheduler/core/ScheduleExceptions.h"

#include "framework/resources/ZelqoResources.h"

namespace zelqo {

AbortException::AbortException() : CException(Verbatim{}, CString(u"Scheduler aborted")) {}

EScheduleException::EScheduleException(const CString& messageText) : CException(Verbatim{}, messageText) {}

ECircularDependency::ECircularDependency(const Ref<ITask>& task)
    : CException(Verbatim{}, CString(u"")), Trace_(MakeRef<CArrayList>()) {
  Trace_->Add(CObject(task));
}

void ECircularDependency::AddToTrace(const Ref<ITask>& task) const {
  CObject item(task);
  if (!Trace_->Contains(item)) Trace_->Add(item);
}

namespace {
// Tasks are named by their identifiers; one without an identifier has an empty name.
std::u16string IdentifierText(const CObject& task) {
  const CObject id = Query<ITask>(task.ToInterface())->get_ID();
  return id.IsNull() ? std::u16string() : id.ToString().ToNativeString();
}
}  // namespace

CString ECircularDependency::FormatCircularDependencyMessage(const Ref<ITask>& task, const ECircularDependency& e) {
  std::u16string chain;
  for (int32_t i = e.Trace_->Count() - 1; i >= 0; --i) {
    if (!chain.empty()) chain += u" -> ";
    chain += IdentifierText(e.Trace_->get_Item(i));
  }
  return CString::Format(ZelqoResources::CircularDependencies(), CObject(CString(IdentifierText(CObject(task)))),
                         CObject(CString(chain)));
}

}  // namespace zelqo

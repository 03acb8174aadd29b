// The run of one task's items in a per-project list sorted by task: where it starts and how
// long it is, re-found by the list's GetRange once the list has changed since they were last
// read. The predecessor and requirement windows of a task are such runs.
//
//   TaskRun<TDependenciesManager> run(manager, taskID, 0, 0);
//   for (int32_t i = 0; i < run.Count(); ++i) use(run.List().get_Item(run.Start() + i));
//
// Owner: GetRange(taskID, start, count) and ChangeStamp(), which changes with every change of
// the list. Owner may be incomplete where the run is declared; it is used only in bodies. Lifetime: keeps its list alive (a counted reference).
#pragma once

#include <cstdint>

#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/Ref.h"
#include "framework/system/ThrowHelper.h"

namespace zelqo::internal {

template <class Owner>
class TaskRun {
 public:
  TaskRun(Ref<Owner> list, const CObject& taskID, int32_t start, int32_t count)
      : List_(std::move(list)), TaskID_(taskID), Start_(start), Count_(count), Stamp_(List_->ChangeStamp()) {}

  Owner& List() const noexcept { return *List_; }
  const CObject& TaskID() const noexcept { return TaskID_; }
  int32_t Start() {
    Sync();
    return Start_;
  }
  int32_t Count() {
    Sync();
    return Count_;
  }

  // Takes count items out of the list from the run's index on. The run is re-found only
  // afterwards: while removing, the items close up behind the same start.
  void RemoveFrom(int32_t index, int32_t count) {
    Sync();
    ++Removing_;
    try {
      for (int32_t i = 0; i < count; ++i) List_->RemoveAt(Start_ + index);
    } catch (...) {
      --Removing_;
      throw;
    }
    --Removing_;
    Refind();
  }

  // The position in the run of the first item equal to value among searchCount items from
  // startIndex, or -1.
  int32_t IndexOf(const CObject& value, int32_t startIndex, int32_t searchCount) {
    Sync();
    if (Count_ == 0) return -1;
    if (startIndex > Count_)
      ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::startIndex,
                                                    ExceptionResource::ArgumentOutOfRange_Index);
    if (searchCount < 0 || startIndex > Count_ - searchCount)
      throw ArgumentOutOfRangeException(CString(u"searchCount"), CString(u"ArgumentOutOfRange_Count"));
    for (int32_t i = startIndex; i < startIndex + searchCount; ++i)
      if (List_->get_Item(Start_ + i) == value) return i;
    return -1;
  }

  // The run's item whose own ID is id, read through the list's typed getter, or null.
  template <class I, class C>
  Ref<I> FindByID(const CObject& id, Ref<I> (C::*itemAt)(int32_t)) {
    Sync();
    for (int32_t i = 0; i < Count_; ++i) {
      Ref<I> item = (List_.get()->*itemAt)(Start_ + i);
      if (item && item->get_ID() == id) return item;
    }
    return nullptr;
  }

 private:
  void Sync() {
    if (Removing_ == 0 && Stamp_ != List_->ChangeStamp()) Refind();
  }
  void Refind() {
    List_->GetRange(TaskID_, Start_, Count_);
    Stamp_ = List_->ChangeStamp();
  }

  Ref<Owner> List_;
  CObject TaskID_;
  int32_t Start_;
  int32_t Count_;
  int32_t Removing_ = 0;
  uint64_t Stamp_;
};

}  // namespace zelqo::internal

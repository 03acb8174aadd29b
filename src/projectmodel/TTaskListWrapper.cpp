/*
 * Presents the rows of the owner's task data model as a list of tasks. Count, reads and IndexOf
 * ask the model at each call, so no task or count is cached here. The enumerator walks the same
 * path by index through get_Item, and most operations that would change or reorder the list end in
 * Refused.
 */
#include "projectmodel/TTaskListWrapper.h"

#include "framework/system/CException.h"
#include "projectmodel/TDataDrivenTask.h"
#include "projectmodel/TProjectDataModel.h"

namespace zelqo {

namespace {

// Being noreturn lets the overrides with a result call it without a return statement.
[[noreturn]] void Refused() { throw NotImplementedException(); }

}  // namespace

int32_t TTaskListWrapper::Count() { return Owner_->get_TaskDataModel()->get_Rows()->Count(); }

Ref<ITask> TTaskListWrapper::get_Item_task(int32_t index) {
  Ref<IDataRow> row = Owner_->get_TaskDataModel()->get_Rows()->get_Row(index);
  // Each read of a remote row builds another object, so two reads of index 0 give different
  // pointers; do not compare such tasks by address.
  if (Owner_->get_RemoteData()) return MakeRef<TDataDrivenTask>(row, Owner_);
  return Query<ITask>(row->get_Data().ToInterface());
}

CObject TTaskListWrapper::get_Item(int32_t index) { return CObject(get_Item_task(index)); }

int32_t TTaskListWrapper::IndexOf(const CObject& value) { return Owner_->get_TaskDataModel()->IndexOf(value); }

CObject TTaskListWrapper::AddingNew() { return Owner_->AddingNew(); }

Ref<IEnumerator> TTaskListWrapper::InternalGetEnumerator() {
  // The project must stay alive until the enumeration ends, since every step reads through the
  // uncounted Owner_.
  return MakeRef<TTaskListWrapperEnumerator>(Ref<TTaskListWrapper>::Retain(this));
}

TObject* TTaskListWrapper::SyncRoot() { Refused(); }
void TTaskListWrapper::CopyTo(ObjectArray&, int32_t) { Refused(); }
bool TTaskListWrapper::IsReadOnly() { Refused(); }
void TTaskListWrapper::set_Item(int32_t, const CObject&) { Refused(); }
void TTaskListWrapper::Clear() { Refused(); }
void TTaskListWrapper::Insert(int32_t, const CObject&) { Refused(); }
void TTaskListWrapper::RemoveAt(int32_t) { Refused(); }
void TTaskListWrapper::Remove(const CObject&) { Refused(); }
void TTaskListWrapper::AddRange(const Ref<ICollection>&) { Refused(); }
CObject TTaskListWrapper::Clone() { Refused(); }
void TTaskListWrapper::InsertRange(int32_t, const Ref<ICollection>&) { Refused(); }
void TTaskListWrapper::RemoveRange(int32_t, int32_t) { Refused(); }
void TTaskListWrapper::Reverse() { Refused(); }
void TTaskListWrapper::Reverse(int32_t, int32_t) { Refused(); }
void TTaskListWrapper::Sort() { Refused(); }
void TTaskListWrapper::Sort(const Ref<IComparer>&) { throw CException(u"Not implemented"); }
void TTaskListWrapper::Sort(int32_t, int32_t, const Ref<IComparer>&) { Refused(); }
void TTaskListWrapper::set_Item_task(int32_t, const Ref<ITask>&) { Refused(); }

TTaskListWrapperEnumerator::TTaskListWrapperEnumerator(const Ref<TTaskListWrapper>& list)
    : List_(list), Version_(list->get_Version()) {}

bool TTaskListWrapperEnumerator::MoveNext() {
  if (List_->get_Version() != Version_) throw InvalidOperationException(u"InvalidOperation_EnumFailedVersion");
  // Index_ starts at -1, before the first row. With two rows, the calls land on 0 and 1 and return
  // true, then on 2 and return false with Current empty.
  ++Index_;
  if (Index_ < List_->Count()) {
    CurrentElement_ = List_->get_Item(Index_);
    return true;
  }
  CurrentElement_ = CObject();
  return false;
}

// Returns to the state before the first row but keeps the version taken at construction.
void TTaskListWrapperEnumerator::Reset() {
  CurrentElement_ = CObject();
  Index_ = -1;
}

}  // namespace zelqo

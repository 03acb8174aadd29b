// TTaskListWrapper: a project's Tasks list, a live view of its task table: one task per row,
// in row order (the task object a local row holds, a new data-driven task for a row of a
// remote table). It changes only through the project; the list's own write operations are
// refused.
//
//   Ref<ITaskList> tasks = project->get_Tasks();
//   for (int32_t i = 0; i < tasks->Count(); ++i) tasks->get_Item_task(i)->get_Start();
//
// Lifetime: held by its project, which it references without counting; an enumerator keeps
// the wrapper (not the project) alive.
#pragma once

#include "framework/collections/EnumerableObject.h"
#include "framework/collections/IList.h"
#include "projectmodel/IAddingNew.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

class TProjectDataModel;

class TTaskListWrapper : public Implements<EnumerableObject, ArrayList, ITaskList, IAddingNew> {
 public:
  explicit TTaskListWrapper(TProjectDataModel* owner) : Owner_(owner) {}

  int32_t Count() override;
  bool IsSynchronized() override { return false; }
  TObject* SyncRoot() override;
  void CopyTo(ObjectArray& a, int32_t arrayIndex) override;
  bool IsReadOnly() override;
  CObject get_Item(int32_t index) override;
  void set_Item(int32_t index, const CObject& value) override;
  // Adds nothing: the project's AddNew adds tasks.
  int32_t Add(const CObject&) override { return -1; }
  void Clear() override;
  bool Contains(const CObject&) override { return false; }
  // The task table's IndexOf; start and count are ignored.
  int32_t IndexOf(const CObject& value) override;
  int32_t IndexOf(const CObject& value, int32_t) override { return IndexOf(value); }
  int32_t IndexOf(const CObject& value, int32_t, int32_t) override { return IndexOf(value); }
  void Insert(int32_t index, const CObject& value) override;
  void RemoveAt(int32_t index) override;
  void Remove(const CObject& value) override;
  void AddRange(const Ref<ICollection>& c) override;
  int32_t BinarySearch(const CObject&) override { return -1; }
  int32_t BinarySearch(const CObject&, const Ref<IComparer>&) override { return -1; }
  int32_t BinarySearch(int32_t, int32_t, const CObject&, const Ref<IComparer>&) override { return -1; }
  CObject Clone() override;
  void InsertRange(int32_t index, const Ref<ICollection>& c) override;
  void RemoveRange(int32_t index, int32_t count) override;
  void Reverse() override;
  void Reverse(int32_t index, int32_t count) override;
  void Sort() override;
  // CException "Not implemented".
  void Sort(const Ref<IComparer>& comparer) override;
  void Sort(int32_t index, int32_t count, const Ref<IComparer>& comparer) override;
  Ref<ITask> get_Item_task(int32_t index) override;
  void set_Item_task(int32_t index, const Ref<ITask>& value) override;

  // A new task at the end of the project's table, as a data-driven task over its row.
  CObject AddingNew() override;

  int32_t get_Version() const { return Version_; }

 protected:
  Ref<IEnumerator> InternalGetEnumerator() override;

 private:
  TProjectDataModel* Owner_;  // not counted: the project holds its wrapper
  int32_t Version_ = 0;
};

// Reads the wrapper's count afresh at every step, so rows added or removed meanwhile change
// how far it runs.
class TTaskListWrapperEnumerator : public Implements<TBaseInterfacedObject, IEnumerator> {
 public:
  explicit TTaskListWrapperEnumerator(const Ref<TTaskListWrapper>& list);

  CObject Current() override { return CurrentElement_; }
  // InvalidOperationException "InvalidOperation_EnumFailedVersion" when the wrapper's
  // version moved.
  bool MoveNext() override;
  void Reset() override;

 private:
  Ref<TTaskListWrapper> List_;
  int32_t Index_ = -1;
  CObject CurrentElement_;
  int32_t Version_;
};

}  // namespace zelqo

#include "projectmodel/ProjectEnums.h"

#include <atomic>

#include "framework/reflection/Assembly.h"
#include "framework/system/CException.h"
#include "framework/threading/Lock.h"
#include "projectmodel/S95Enums.h"
#include "projectmodel/internal/ProjectEnumRegistration.h"

namespace zelqo {

constinit TypeInfo ConstraintTypeInfo{u"Constraint", TypeKind::Record};
constinit TypeInfo DependencyTypeTypeInfo{u"DependencyType", TypeKind::Record};
constinit TypeInfo StatusCodeTypeInfo{u"StatusCode", TypeKind::Record};
constinit TypeInfo TaskTypeTypeInfo{u"TaskType", TypeKind::Record};

namespace {

// Every record holds a 32-bit value: the registry's size for that is 8.
constexpr int32_t RecordSize = 8;

// Fetched from the registry on first use and kept until the unit stops. Texts of statuses
// fill whole grid columns, so a read after the first one takes no lock: the atomic pointer
// is set only once its holder keeps the information alive.
struct CachedNames {
  std::atomic<EnumInformation*> Fast{nullptr};
  Ref<EnumInformation> Held;

  EnumInformation* Get(const Type& type) {
    if (EnumInformation* info = Fast.load(std::memory_order_acquire)) return info;
    Ref<IInterface> guard = Lock();
    if (!Held) Held = Assembly::GetRegisteredEnum(type);
    if (!Held)
      throw InvalidOperationException(CString(u"The project model has not been started: no names for ") +
                                      CString(type.GetTypeInfo()->Name));
    Fast.store(Held.get(), std::memory_order_release);
    return Held.get();
  }
  // At shut-down, when no other thread reads.
  void Drop() {
    Fast.store(nullptr, std::memory_order_release);
    Held = nullptr;
  }
};

CachedNames StatusCodeNames_;
CachedNames TaskTypeNames_;

}  // namespace

ScheduleResult ScheduleResult::FromInteger(int32_t bits) {
  if (bits < 0 || bits > 255) throw ArgumentOutOfRangeException(u"Value", u"ArgumentOutOfRange_Range");
  return ScheduleResult(ScheduleResultFlags::FromBits(static_cast<uint8_t>(bits)));
}

CString StatusCode::ToString() const {
  if (Value <= 0) return CString(u"");
  return StatusCodeNames_.Get(GetType())->GetName(Value);
}

CString TaskType::ToString() const { return TaskTypeNames_.Get(GetType())->GetName(Value); }

namespace internal {

void RegisterProjectEnums() {
  Assembly::RegisterEnum(StatusCode::GetType(), true, RecordSize,
                         CString(u"Scheduling,Released,Started,Completed,Paused,Aborted"));
  Assembly::RegisterEnum(TaskType::GetType(), false, RecordSize,
                         CString(u"Normal,CriticalPath,ResourceBuffer,FeedingBuffer,CriticalChain,ProjectBuffer"));
  Assembly::RegisterEnum(Constraint::GetType(), false, RecordSize,
                         CString(u"DoNotLevel,MustStartOn,MustFinishOn,StartNoEarlierThan,FinishAtOrBefore,"
                                 u"StartNoLaterThan,FinishNoLaterThan,AsSoonAsPossible,AsLateAsPossible,Ignore"));
  Assembly::RegisterEnum(DependencyType::GetType(), false, RecordSize,
                         CString(u"FinishStart,StartFinish,StartStart,FinishFinish"));
  // The ISA-95 records, plain enumerations all.
  Assembly::RegisterEnum(Loading::GetType(), false, RecordSize, CString(u"Front,Back,Spread"));
  Assembly::RegisterEnum(ScheduleAcrossShifts::GetType(), false, RecordSize, CString(u"Default,Allow,Deny"));
  Assembly::RegisterEnum(PropertyOperator::GetType(), false, RecordSize,
                         CString(u"= Equal,> Greater,< Smaller,>= Greater or equal,<= Smaller or equal"));
}

void UnregisterProjectEnums() {
  Assembly::UnRegisterEnum(StatusCode::GetType());
  Assembly::UnRegisterEnum(TaskType::GetType());
  Assembly::UnRegisterEnum(Constraint::GetType());
  Assembly::UnRegisterEnum(DependencyType::GetType());
  Assembly::UnRegisterEnum(Loading::GetType());
  Assembly::UnRegisterEnum(ScheduleAcrossShifts::GetType());
  Assembly::UnRegisterEnum(PropertyOperator::GetType());
  StatusCodeNames_.Drop();
  TaskTypeNames_.Drop();
}

}  // namespace internal
}  // namespace zelqo

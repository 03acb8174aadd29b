/*
 * Turns each named task column into a getter and a setter that exchange plain CObject values with
 * an ITask. A caller finds the row by name with FindTaskProperty, then calls Get or Set with the
 * task. Dates and durations cross as ticks, the constraint as an integer, and type and status as
 * boxed values.
 */
#include "projectmodel/internal/TaskProperties.h"

#include <iterator>

#include "projectmodel/TaskInterfaces.h"

namespace zelqo::internal {

namespace {

CObject Date(const CDateTime& d) { return CObject::FromTicks(System_DateTime, d.Ticks()); }
// Null and database null both count as no value; the date, Duration and Description setters then
// store a default-constructed value instead of converting.
bool Missing(const CObject& v) { return v.IsNull() || v.GetKind() == System_DBNull; }
// Date boxes a default date like any other, so a date getter hands out a DateTime value and not a
// null.
CDateTime ToDate(const CObject& v) { return Missing(v) ? CDateTime() : CDateTime::Create(v.ToTicks(System_DateTime)); }

// ID and Tag pass through unchanged. Constraint, Progress, Priority, TaskType and Status go
// straight to their conversion, without the test for a missing value.
const TaskProperty Properties_[] = {
    {u"ID", [](ITask* t) { return t->get_ID(); }, [](ITask* t, const CObject& v) { t->set_ID(v); }},
    {u"ActualStart", [](ITask* t) { return Date(t->get_ActualStart()); },
     [](ITask* t, const CObject& v) { t->set_ActualStart(ToDate(v)); }},
    {u"ActualStop", [](ITask* t) { return Date(t->get_ActualStop()); },
     [](ITask* t, const CObject& v) { t->set_ActualStop(ToDate(v)); }},
    {u"Constraint", [](ITask* t) { return CObject(t->get_Constraint().ToInteger()); },
     [](ITask* t, const CObject& v) { t->set_Constraint(Constraint::FromInteger(v.ToInteger())); }},
    {u"ConstraintDate", [](ITask* t) { return Date(t->get_ConstraintDate()); },
     [](ITask* t, const CObject& v) { t->set_ConstraintDate(ToDate(v)); }},
    {u"Description", [](ITask* t) { return CObject(t->get_Description()); },
     [](ITask* t, const CObject& v) { t->set_Description(Missing(v) ? CString() : v.ToCString()); }},
    {u"Duration", [](ITask* t) { return CObject::FromTicks(System_TimeSpan, t->get_Duration().Ticks()); },
     [](ITask* t, const CObject& v) { t->set_Duration(Missing(v) ? CTimeSpan() : CTimeSpan(v.ToTicks(System_TimeSpan))); }},
    {u"Start", [](ITask* t) { return Date(t->get_Start()); },
     [](ITask* t, const CObject& v) { t->set_Start(ToDate(v)); }},
    {u"Stop", [](ITask* t) { return Date(t->get_Stop()); }, [](ITask* t, const CObject& v) { t->set_Stop(ToDate(v)); }},
    {u"Progress", [](ITask* t) { return CObject(t->get_Progress()); },
     [](ITask* t, const CObject& v) { t->set_Progress(v.ToInteger()); }},
    {u"Priority", [](ITask* t) { return CObject(t->get_Priority()); },
     [](ITask* t, const CObject& v) { t->set_Priority(v.ToInteger()); }},
    {u"TaskType", [](ITask* t) { return t->get_TaskType().Box(); },
     [](ITask* t, const CObject& v) { t->set_TaskType(TaskType::Unbox(v)); }},
    {u"Status", [](ITask* t) { return t->get_Status().Box(); },
     [](ITask* t, const CObject& v) { t->set_Status(StatusCode::Unbox(v)); }},
    {u"Tag", [](ITask* t) { return t->get_Tag(); }, [](ITask* t, const CObject& v) { t->set_Tag(v); }},
};

}  // namespace

const TaskProperty* FindTaskProperty(const CString& name) {
  // A linear scan over a short static table. The pointer returned refers into that table, so it
  // stays valid and must not be freed.
  for (const TaskProperty& p : Properties_)
    if (name == CString(p.Name)) return &p;
  return nullptr;
}

}  // namespace zelqo::internal

/*
 * Builds four process-wide tables that turn enumeration values into display words, and hands them
 * out through getters. BuildDisplayNames fills each table from a constant word array and then
 * publishes it, replacing the table before it. The getters return null before the first build and
 * after ReleaseDisplayNames.
 */
#include "app/modules/DisplayNames.h"

#include "framework/threading/ProcessWideReference.h"
#include "projectmodel/ProjectEnums.h"

namespace zelqo {

namespace {

ProcessWideReference<CHashtable> ConstraintNames_;
ProcessWideReference<CHashtable> DependencyTypeNames_;
ProcessWideReference<CSortedList> TaskTypeNames_;
ProcessWideReference<CSortedList> StatusNames_;

// The position of a word is its key: index 7, "As soon as possible", is stored under
// Constraint::FromInteger(7). Inserting or reordering words moves every later one to another
// value.
constexpr const char16_t* ConstraintWords[] = {
    u"Do not level",         u"Must start on",          u"Must finish on",      u"Start no earlier than",
    u"Deliver at",           u"Start no later than",    u"Finish no later than", u"As soon as possible",
    u"As late as possible",  u"Ignore task",
};
constexpr const char16_t* DependencyTypeWords[] = {u"Finish -> Start", u"Start -> Finish", u"Start -> Start",
                                                   u"Finish -> Finish"};
// Keyed by position too, but as plain Int32: "Critical path" is found under 1.
constexpr const char16_t* TaskTypeWords[] = {u"Normal",         u"Critical path", u"Resource buffer",
                                             u"Feeding buffer", u"Critical chain", u"Project buffer"};

// Status codes are not consecutive, so each word carries its code instead of taking it from its
// position.
struct StatusWord {
  int32_t Code;
  const char16_t* Word;
};
constexpr StatusWord StatusWords[] = {
    {StatusCode::Scheduling, u"Scheduling"}, {StatusCode::Released, u"Released"}, {StatusCode::Started, u"Started"},
    {StatusCode::Completed, u"Completed"},   {StatusCode::Paused, u"Paused"},     {StatusCode::Aborted, u"Aborted"},
};

}  // namespace

Ref<CHashtable> ConstraintNames() { return ConstraintNames_.Get(); }
Ref<CHashtable> DependencyTypeNames() { return DependencyTypeNames_.Get(); }
Ref<CSortedList> TaskTypeNames() { return TaskTypeNames_.Get(); }
Ref<CSortedList> StatusNames() { return StatusNames_.Get(); }

void BuildDisplayNames() {
  Ref<CHashtable> constraints = MakeRef<CHashtable>();
  int32_t ordinal = 0;
  for (const char16_t* word : ConstraintWords)
    constraints->Add(Constraint::FromInteger(ordinal++).Box(), CObject(CString(word)));
  // Set only once the table is full, so a reader on another thread gets the old table or the
  // complete new one, never one still being filled.
  ConstraintNames_.Set(constraints);

  Ref<CHashtable> relations = MakeRef<CHashtable>();
  // Numbering starts again at 0 for each table; carrying on from the constraints would put "Finish
  // -> Start" under 10.
  ordinal = 0;
  for (const char16_t* word : DependencyTypeWords)
    relations->Add(DependencyType::FromInteger(ordinal++).Box(), CObject(CString(word)));
  DependencyTypeNames_.Set(relations);

  Ref<CSortedList> taskTypes = MakeRef<CSortedList>();
  ordinal = 0;
  for (const char16_t* word : TaskTypeWords) taskTypes->Add(CObject(ordinal++), CObject(CString(word)));
  TaskTypeNames_.Set(taskTypes);

  Ref<CSortedList> statuses = MakeRef<CSortedList>();
  for (const StatusWord& s : StatusWords) statuses->Add(StatusCode(s.Code).Box(), CObject(CString(s.Word)));
  StatusNames_.Set(statuses);
}

// Drops only these references; a caller still holding a table keeps it alive.
void ReleaseDisplayNames() {
  ConstraintNames_.Set(nullptr);
  DependencyTypeNames_.Set(nullptr);
  TaskTypeNames_.Set(nullptr);
  StatusNames_.Set(nullptr);
}

}  // namespace zelqo

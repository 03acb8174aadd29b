/*
 * Creates the fields of the task dataset and attaches the handlers that translate between stored
 * values and the text shown or typed. The fields are made from two tables first and then looked up
 * by name to receive their handlers, so a name used further down has to stand in a table. Get-text
 * handlers leave the text as passed in when they have nothing better to show. Owner and comments
 * are also written to the task behind the current row, while the calculated fields are derived
 * from the planned and actual dates.
 */
#include "app/modules/internal/TaskDatasetFields.h"

#include <algorithm>

#include "app/modules/AppShell.h"
#include "app/modules/DisplayNames.h"
#include "app/modules/TGanttDataModule.h"
#include "app/modules/TaskDatePairs.h"
#include "app/modules/TaskWorkingTime.h"
#include "app/modules/TdmMaster.h"
#include "data/dataset/TDataSet.h"
#include "framework/system/CException.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo::internal {

namespace {

struct FieldEntry {
  const char16_t* Component;
  const char16_t* FieldName;
};

constexpr FieldEntry DataFields[] = {
    {u"DataModelViewDatasetID", u"ID"},
    {u"DataModelViewDatasetParentID", u"Parent"},
    {u"DataModelViewDatasetConstraint", u"Constraint"},
    {u"DataModelViewDatasetConstraintdate", u"ConstraintDate"},
    {u"DataModelViewDatasetDescription", u"Description"},
    {u"DataModelViewDatasetDuration", u"Duration"},
    {u"DataModelViewDatasetWork", u"Work"},
    {u"DataModelViewDatasetStart", u"Start"},
    {u"DataModelViewDatasetStop", u"Stop"},
    {u"DataModelViewDatasetPriority", u"Priority"},
    {u"DataModelViewDatasetResourceRequirements", u"ResourceRequirements"},
    {u"DataModelViewDatasetTaskPredecessors", u"Predecessors"},
    {u"DataModelViewDatasetTaskType", u"TaskType"},
    {u"DataModelViewDatasetComments", u"Comments"},
    {u"DataModelViewDatasetComments2", u"Comments2"},
    {u"DataModelViewDatasetOwner", u"Owner"},
    {u"DataModelViewDatasetStatus", u"Status"},
    {u"DataModelViewDatasetActualStart", u"ActualStart"},
    {u"DataModelViewDatasetActualStop", u"ActualStop"},
};

constexpr FieldEntry CalculatedFields[] = {
    {u"DataModelViewDatasetclcDeltaStart", u"clcDeltaStart"},
    {u"DataModelViewDatasetclcDeltaStop", u"clcDeltaStop"},
    {u"DataModelViewDatasetclcActualDuration", u"clcActualDuration"},
};

// The key of the first entry whose word is text; null when none is.
CObject KeyOfWord(const Ref<IDictionary>& table, const CString& text) {
  if (!table) return CObject();
  // A linear search from word to key; where two keys share a word, the first one enumerated wins.
  for (Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(table->GetEnumerator()); e->MoveNext();)
    if (e->Value().ToCString() == text) return e->Key();
  return CObject();
}

CString WordOf(const Ref<IDictionary>& table, const CObject& key) {
  CObject word;
  if (!table || !table->TryGetValue(key, word) || word.IsNull()) return CString::Empty();
  return word.ToCString();
}

// Ticks of a duration value, whatever its boxing.
int64_t TicksOf(const CObject& value) {
  return value.GetKind() == System_Int64 ? value.ToInt64() : CTimeSpan::FromCObject(value).Ticks();
}

CDateTime DateOf(TField* field) {
  const CObject value = field->Value();
  return value.IsNull() ? CDateTime::MinValue() : CDateTime::FromCObject(value);
}

// Takes the table as a function and calls it at every use, so the words are those in force when
// the text is shown or typed, not when the handler was attached.
void SetWordHandlers(TField* field, Ref<IDictionary> (*table)(), bool emptyStaysEmpty) {
  field->OnGetText = [table, emptyStaysEmpty](TField* sender, CString& text, bool) {
    const CObject value = sender->Value();
    if (value.IsNull()) return;
    const int32_t code = value.ToInteger();
    // With the flag set, code 0 leaves the text untouched instead of showing a word, as Status
    // uses it.
    if (emptyStaysEmpty && code == 0) return;
    Ref<IDictionary> words = table();
    // The tables are keyed by boxes of the model's enumerations or by Int32.
    CObject key;
    if (words) {
      for (Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(words->GetEnumerator()); e->MoveNext();) {
        // Compares keys as integers but keeps the key object found: WordOf then looks up the
        // table's own box, where a fresh Int32 might not match an enumeration key.
        if (e->Key().ToInteger() != code) continue;
        key = e->Key();
        break;
      }
    }
    if (!key.IsNull()) text = WordOf(words, key);
  };
  field->OnSetText = [table](TField* sender, const CString& text) {
    const CObject key = KeyOfWord(table(), text);
    // The code is stored as a plain integer whatever the key's box. A word that is not in the
    // table leaves the field's value unchanged.
    if (!key.IsNull()) sender->SetValue(CObject(key.ToInteger()));
  };
}

Ref<IExtendedTask> ExtendedTaskOf(TDataModelViewDataset* dataset) {
  Ref<IDataRow> row = dataset->Row();
  return row ? Query<IExtendedTask>(row->get_Data().ToInterface()) : nullptr;
}

Ref<IDictionary> ConstraintTable() { return ConstraintNames(); }
Ref<IDictionary> TaskTypeTable() { return TaskTypeNames(); }
Ref<IDictionary> StatusTable() { return StatusNames(); }

}  // namespace

void CreateTaskDatasetFields(TGanttDataModule& module) {
  TDataModelViewDataset* dataset = module.DataModelViewDataset;
  auto add = [dataset](const FieldEntry& entry, TFieldType type) {
    auto* field = new TField(dataset, type);
    field->SetName(entry.Component);
    field->SetFieldName(entry.FieldName);
    field->SetDataSet(dataset);
    return field;
  };
  // Variant fields take differently boxed values: an integer code, a date, a duration as ticks or
  // time span, or an interface such as the owner's resource.
  for (const FieldEntry& entry : DataFields) add(entry, ftVariant);
  for (const FieldEntry& entry : CalculatedFields) {
    TField* field = add(entry, ftWideString);
    field->SetFieldKind(fkCalculated);
  }

  SetWordHandlers(dataset->FieldByName(u"Constraint"), &ConstraintTable, false);
  SetWordHandlers(dataset->FieldByName(u"TaskType"), &TaskTypeTable, false);
  SetWordHandlers(dataset->FieldByName(u"Status"), &StatusTable, true);

  TField* constraintDate = dataset->FieldByName(u"ConstraintDate");
  constraintDate->SetDisplayLabel(u"Constraint date");
  // An unset date (the empty date) shows empty, not as 1 January of the year 1; the other
  // dates of a task the same way (a task that has not started has no actual dates).
  for (const char16_t* name : {u"ConstraintDate", u"Start", u"Stop", u"ActualStart", u"ActualStop"}) {
    TField* field = dataset->FieldByName(name);
    field->OnGetText = [](TField* sender, CString& text, bool) {
      const CDateTime date = DateOf(sender);
      if (date != CDateTime::MinValue()) text = date.ToString();
    };
    // Typed or picked, a stop never lies before its start.
    if (const char16_t* paired = PairedDateField(CString(name))) {
      field->OnValidate = [paired](TField* sender) {
        const CString refusal = PairedDateRefusal(sender->FieldName(), DateOf(sender),
                                                  DateOf(sender->DataSet()->FieldByName(CString(paired))));
        if (!refusal.IsNull()) throw FormatException(refusal);
      };
    }
  }

  TField* duration = dataset->FieldByName(u"Duration");
  // The handler holds the module by reference and the dataset by pointer, so both have to outlive
  // its use.
  duration->OnGetText = [&module, dataset](TField* sender, CString& text, bool) {
    if (sender->IsNull()) return;
    Ref<IDataRow> row = dataset->Row();
    Ref<ITask> task = row ? Query<ITask>(row->get_Data().ToInterface()) : nullptr;
    if (!task) return;
    const CString shown = module.FormatDuration(task);
    if (!shown.IsNull()) text = shown;
  };
  duration->OnSetText = [&module, dataset](TField* sender, const CString& text) {
    // A summary's and a requirement task's duration follow their subtasks and requirements: a
    // duration typed for one is told so, and the old one stays.
    Ref<IDataRow> row = dataset->Row();
    if (Ref<ITask> task = row ? Query<ITask>(row->get_Data().ToInterface()) : nullptr) {
      // Asked before parsing, so a duration that may not be set is refused with its reason even if
      // the text could not be parsed.
      const CString refusal = module.DurationRefusal(task, text);
      if (!refusal.IsNull()) {
        AppShell()->ShowMessage(refusal);
        // EAbort ends the edit without a second message, the planner having just been shown the
        // refusal.
        throw EAbort();
      }
    }
    CTimeSpan span;
    if (!module.ParseDuration(text, span)) throw EAbort();
    sender->SetValue(span.ToCObject());
  };
  duration->OnValidate = [](TField*) {};

  dataset->FieldByName(u"Work")->OnGetText = [&module, dataset](TField* sender, CString& text, bool) {
    Ref<IDataRow> row = dataset->Row();
    if (!row) return;
    Ref<ITask> task = Query<ITask>(row->get_Data().ToInterface());
    // Work derived from the task's requirements takes precedence over the field's stored value,
    // which serves when RequirementsWork gives nothing.
    if (const std::optional<CTimeSpan> work = task ? RequirementsWork(module.Project(), task) : std::nullopt) {
      text = TdmMaster::FormatWorkingHours(*work, false, false);
      return;
    }
    const CObject value = sender->Value();
    if (value.IsNull()) return;
    text = TdmMaster::FormatWorkingHours(CTimeSpan(TicksOf(value)), false, false);
  };

  // The task table has no writer for a local task's owner: it is read from and written to
  // the task of the current row, inside the row's edit.
  TField* owner = dataset->FieldByName(u"Owner");
  owner->OnGetText = [dataset](TField* sender, CString& text, bool) {
    CObject value = sender->Value();
    // The field holds a resource once an owner was picked in it; otherwise the owner comes from
    // the row's task.
    if (value.GetKind() != System_Interface) {
      Ref<IExtendedTask> task = ExtendedTaskOf(dataset);
      if (task) value = CObject(task->get_Owner());
    }
    if (value.GetKind() != System_Interface) return;
    if (Ref<IResource> resource = Query<IResource>(value.ToInterface())) text = resource->get_Description();
  };
  owner->OnSetText = [dataset](TField* sender, const CString& text) {
    // Empty text means no owner and becomes a null value, which clears the task's owner below.
    // Other text is looked up as a resource's description, with the Resource column as the result.
    const CObject value = CString::IsNullOrEmpty(text)
                              ? CObject()
                              : dmMaster()->vdResources->Lookup(u"Description", CObject(text), u"Resource");
    // The field comes first: should SetValue throw, the task keeps its owner.
    sender->SetValue(value);
    if (Ref<IExtendedTask> task = ExtendedTaskOf(dataset))
      task->set_Owner(value.IsNull() ? nullptr : Query<IResource>(value.ToInterface()));
  };

  // Nor for a local task's two comments: each is read from and written to the task of the
  // current row, inside the row's edit, as the owner is; the edit's posting records the task.
  struct CommentsField {
    const char16_t* Name;
    // Member pointers let one pair of handlers serve both comments; getter and setter have to name
    // the same comment, or an edit would land in the other one.
    CString (IExtendedTask::*Get)();
    void (IExtendedTask::*Set)(const CString&);
  };
  for (const CommentsField& c : {CommentsField{u"Comments", &IExtendedTask::get_Comments, &IExtendedTask::set_Comments},
                                 CommentsField{u"Comments2", &IExtendedTask::get_Comments2, &IExtendedTask::set_Comments2}}) {
    TField* comments = dataset->FieldByName(CString(c.Name));
    // The entry is captured by value, as the list it comes from is gone when the handlers run.
    comments->OnGetText = [dataset, c](TField* sender, CString& text, bool) {
      const CObject value = sender->Value();
      // A string in the field wins over the task's comment; a field without one, such as a null,
      // falls back to the task.
      if (value.GetKind() == System_String) {
        text = value.ToCString();
      } else if (Ref<IExtendedTask> task = ExtendedTaskOf(dataset)) {
        text = (task.get()->*c.Get)();
      }
    };
    comments->OnSetText = [dataset, c](TField* sender, const CString& text) {
      sender->SetValue(CObject(text));
      if (Ref<IExtendedTask> task = ExtendedTaskOf(dataset)) (task.get()->*c.Set)(text);
    };
  }

  dataset->OnCalcFields = [](TDataSet* sender) {
    const CDateTime start = DateOf(sender->FieldByName(u"Start"));
    const CDateTime stop = DateOf(sender->FieldByName(u"Stop"));
    const CDateTime actualStart = DateOf(sender->FieldByName(u"ActualStart"));
    const CDateTime actualStop = DateOf(sender->FieldByName(u"ActualStop"));
    // A positive difference gets a plus sign: planned 8:00 and actual 10:00 give a span of two
    // hours and a leading plus. An actual 7:00 gives minus one hour, whose sign is left to
    // FormatWorkingHours, and no difference gets no plus.
    auto delta = [](const CTimeSpan& span) {
      const CString hours = TdmMaster::FormatWorkingHours(span, false, false);
      return span > CTimeSpan() ? CString(u"+") + hours : hours;
    };
    // Without an actual start the field is not written; subtracting from the empty date would
    // yield a span of centuries.
    if (actualStart != CDateTime::MinValue())
      sender->FieldByName(u"clcDeltaStart")->SetAsString(delta(actualStart - start));
    if (actualStop != CDateTime::MinValue())
      sender->FieldByName(u"clcDeltaStop")->SetAsString(delta(actualStop - stop));
    // Needs both actual dates. The span is plain elapsed time: Monday 16:00 to Tuesday 10:00
    // passes 18 hours on, the night included.
    if (actualStart != CDateTime::MinValue() && actualStop != CDateTime::MinValue())
      sender->FieldByName(u"clcActualDuration")->SetAsString(
          TdmMaster::FormatWorkingHours(actualStop - actualStart, false, false));
  };
}

}  // namespace zelqo::internal

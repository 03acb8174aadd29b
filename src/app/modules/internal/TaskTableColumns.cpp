#include "app/modules/internal/TaskTableColumns.h"

#include "data/DataModelColumn.h"

namespace zelqo::internal {

namespace {

struct ColumnDefinition {
  const char16_t* Name;
  TTypes DataType;
  // Summary rows (levels 1 and 2: the root and parents) read the expression.
  const char16_t* SummaryExpression = nullptr;
  // Every level (0 to 3) reads this property instead of the column's own.
  const char16_t* Property = nullptr;
};

constexpr ColumnDefinition Columns[] = {
    {u"ID", System_Int32},
    {u"ActualStart", System_DateTime, u"min(childs(ActualStart))"},
    // A summary has finished when its last child has, as Stop reads the latest.
    {u"ActualStop", System_DateTime, u"max(childs(ActualStop))"},
    {u"Parent", System_Int32},
    {u"Constraint", System_Unknown},
    {u"ConstraintDate", System_DateTime},
    {u"Description", System_String},
    {u"Duration", System_TimeSpan, u"sum(childs(Duration))"},
    {u"Work", System_TimeSpan, nullptr, u"Duration"},
    {u"CalculatedDuration", System_TimeSpan},
    {u"Start", System_DateTime, u"min(childs(Start))"},
    {u"Stop", System_DateTime, u"max(childs(Stop))"},
    // A whole number: the text a planner types into the priority is read as one.
    {u"Priority", System_Int32},
    {u"Progress", System_Unknown},
    {u"Constraint lookup", System_Unknown},
    {u"Owner", System_Interface},
    {u"TaskType", System_Int32},
    {u"Status", System_Int32},
    {u"ResourceRequirements", System_Interface},
    {u"Predecessors", System_Interface},
    {u"ScheduledIntervals", System_Interface},
    {u"SortOrder", System_Int32},
    {u"Comments", System_String},
    {u"Comments2", System_String},
    {u"TaskName", System_String},
};

// Row levels that a property map covers: the task, the root, parents and children.
constexpr int32_t PropertyMapLevels = 4;

}  // namespace

void SetTaskTableColumns(IDataModel& model) {
  Ref<IDataModelColumnCollection> columns = model.get_Columns();
  // A reset, not removals: the model refuses to lose its own columns one by one.
  columns->Clear();
  for (const ColumnDefinition& d : Columns) {
    auto column = MakeRef<DataModelColumn>();
    column->set_Name(d.Name);
    column->set_DataType(Type(d.DataType));
    if (d.SummaryExpression) {
      column->set_ColumnMap(1, MakeRef<TColumnMap>(CString(), d.SummaryExpression));
      column->set_ColumnMap(2, MakeRef<TColumnMap>(CString(), d.SummaryExpression));
    }
    if (d.Property)
      for (int32_t level = 0; level < PropertyMapLevels; ++level)
        column->set_ColumnMap(level, MakeRef<TColumnMap>(d.Property, CString()));
    columns->Add(CObject(Ref<IDataModelColumn>(column)));
  }
}

}  // namespace zelqo::internal

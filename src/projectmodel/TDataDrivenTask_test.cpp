#include "projectmodel/TDataDrivenTask.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "data/DataModelColumn.h"
#include "data/TDataModel.h"
#include "framework/system/CException.h"
#include "projectmodel/TProjectDataModel.h"
#include "projectmodel/TTaskListWrapper.h"
#include "projectmodel/testing/ExpectThrow.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;

CDateTime Day(int32_t day) { return CDateTime::Create(CDateTime::DateToTicks(2026, 3, day)); }

// A table that keeps its cells itself, as the service's tables do.
class CellTable : public TDataModel {
 public:
  CObject GetFieldValue(IDataModelColumn* column, IDataRow* row) override {
    auto it = Cells_.find({row, column->get_Name().ToUtf8()});
    return it == Cells_.end() ? CObject::DBNullValue() : it->second;
  }
  void SetFieldValue(IDataModelColumn* column, IDataRow* row, const CObject& data) override {
    Cells_[{row, column->get_Name().ToUtf8()}] = data;
  }

 private:
  std::map<std::pair<IDataRow*, std::string>, CObject> Cells_;
};

// A project over a table held elsewhere: rows keyed by Int64 IDs, with a "ConstraintDate"
// and a "Status" column that the project's columns map to.
class RemoteTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Table = MakeRef<CellTable>();
    AddInnerColumn(u"ConstraintDate", System_DateTime);
    AddInnerColumn(u"Status", System_Int32);
    Project->set_TaskDataModel(Table);
    MapProjectColumn(u"ConstraintDate");
    auto status = MakeRef<DataModelColumn>();
    status->set_Name(u"Status");
    status->set_DataType(Type(System_Int32));
    Project->get_Columns()->Add(CObject(Ref<IDataModelColumn>(status)));
    MapProjectColumn(u"Status");
  }
  void AddInnerColumn(const char16_t* name, TTypes kind) {
    auto column = MakeRef<DataModelColumn>();
    column->set_Name(name);
    column->set_DataType(Type(kind));
    Table->get_Columns()->Add(CObject(Ref<IDataModelColumn>(column)));
  }
  // Rows of every type read and write the inner column of the same name.
  void MapProjectColumn(const char16_t* name) {
    Ref<IDataModelColumn> column = Project->get_Columns()->FindColumn(name);
    for (RowTypeFlag type : {RowType_Single, RowType_Root, RowType_Parent, RowType_Child})
      column->set_ColumnMap(type, MakeRef<TColumnMap>(CString(name), CString()));
  }
  Ref<IDataRow> Row(int64_t id, const CObject& location = CObject(), uint8_t position = 2) {
    return Table->Add(CObject(id), location, InsertPosition(position));
  }

  Ref<TProjectDataModel> Project = MakeRef<TProjectDataModel>();
  Ref<CellTable> Table;
};

TEST_F(RemoteTableTest, InstallingATableMakesTheProjectRemote) {
  EXPECT_TRUE(Project->get_RemoteData());
  EXPECT_EQ(Project->get_TaskDataModel().get(), static_cast<IDataModel*>(Table.get()));
}

TEST_F(RemoteTableTest, EmptyCellsReadAsTheirDefaults) {
  Row(10);
  Ref<ITask> t = Project->get_Tasks()->get_Item_task(0);
  EXPECT_TRUE(t->get_ID() == CObject(int64_t{10}));
  EXPECT_EQ(t->get_Constraint().ToFlag(), Constraint_ASAP);
  EXPECT_EQ(t->get_TaskType().ToInteger(), TaskType::Normal);
  EXPECT_EQ(t->get_ConstraintDate().Ticks(), 0);
  EXPECT_EQ(t->get_Priority(), 0);
  EXPECT_TRUE(t->get_Description().IsNull());
  EXPECT_TRUE(t->get_Flags().IsEmpty());
  EXPECT_TRUE(t->get_Tag().IsNull());
}

TEST_F(RemoteTableTest, AMappedColumnIsWrittenAndReadBack) {
  Ref<IDataRow> row = Row(10);
  Ref<ITask> t = Project->Lookup(CObject(int64_t{10}));
  ASSERT_TRUE(t);
  t->set_ConstraintDate(Day(9));
  EXPECT_EQ(t->get_ConstraintDate().Ticks(), Day(9).Ticks());
  EXPECT_EQ(Table->GetPropertyValue(u"ConstraintDate", row.get()).ToTicks(System_DateTime), Day(9).Ticks());
}

TEST_F(RemoteTableTest, AnUnmappedWriteRaises) {
  Row(10);
  Ref<ITask> t = Project->get_Tasks()->get_Item_task(0);
  ExpectThrow<ArgumentException>([&] { t->set_Priority(4); },
                                 u"Project datamodel could not map property 'Priority' to a column in the task "
                                 u"datamodel. Please update your mappings for this column.");
}

TEST_F(RemoteTableTest, WritesTheTaskCannotTakeRaise) {
  Row(10);
  Ref<ITask> t = Project->get_Tasks()->get_Item_task(0);
  EXPECT_THROW(t->set_Constraint(Constraint(Constraint_ASAP)), NotImplementedException);
  EXPECT_THROW(t->set_Progress(3), NotImplementedException);
  EXPECT_THROW(t->set_Tag(CObject(1)), NotImplementedException);
  EXPECT_THROW(t->set_Row(nullptr), NotImplementedException);
}

TEST_F(RemoteTableTest, TwoReadsOfARowGiveEqualDistinctTasks) {
  Row(10);
  Ref<ITaskList> tasks = Project->get_Tasks();
  Ref<ITask> a = tasks->get_Item_task(0);
  Ref<ITask> b = tasks->get_Item_task(0);
  EXPECT_NE(a.get(), b.get());
  EXPECT_TRUE(a->Equals(CObject(b)));
  EXPECT_EQ(a->get_Row().get(), b->get_Row().get());
}

TEST_F(RemoteTableTest, TheScheduleStatusRisesToTheHighestAncestor) {
  Project->set_Status(StatusCode(StatusCode::Released));
  Ref<IDataRow> parent = Row(1);
  Ref<IDataRow> child = Row(2, CObject(int64_t{1}), 3);
  Table->SetPropertyValue(u"Status", child.get(), CObject(StatusCode::Scheduling));
  Ref<ITask> task = Project->Lookup(CObject(int64_t{2}));
  EXPECT_EQ(task->get_ScheduleStatus().ToInteger(), StatusCode::Scheduling);
  Table->SetPropertyValue(u"Status", parent.get(), CObject(StatusCode::Started));
  EXPECT_EQ(task->get_ScheduleStatus().ToInteger(), StatusCode::Started);
  EXPECT_TRUE(task->GetParent()->get_ID() == CObject(int64_t{1}));
  EXPECT_EQ(Project->Lookup(CObject(int64_t{1}))->ChildCount(), 1);
}

TEST_F(RemoteTableTest, TheWrapperAddsNothingButAddingNewGrowsTheTable) {
  Row(10);
  Ref<ITaskList> tasks = Project->get_Tasks();
  auto* wrapper = dynamic_cast<TTaskListWrapper*>(tasks.get());
  ASSERT_TRUE(wrapper);
  EXPECT_EQ(wrapper->Add(CObject(int64_t{11})), -1);
  EXPECT_EQ(wrapper->Count(), 1);
  const CObject item = Query<IAddingNew>(tasks)->AddingNew();
  EXPECT_EQ(wrapper->Count(), 2);
  EXPECT_TRUE(Query<ITask>(item.ToInterface()));
}

TEST_F(RemoteTableTest, TheEnumeratorReadsTheCountAtEveryStep) {
  Row(10);
  Ref<IEnumerator> e = Project->get_Tasks()->GetEnumerator();
  ASSERT_TRUE(e->MoveNext());
  Row(11);
  ASSERT_TRUE(e->MoveNext());
  EXPECT_TRUE(Query<ITask>(e->Current().ToInterface())->get_ID() == CObject(int64_t{11}));
  EXPECT_FALSE(e->MoveNext());
  EXPECT_TRUE(e->Current().IsNull());
}

}  // namespace
}  // namespace zelqo

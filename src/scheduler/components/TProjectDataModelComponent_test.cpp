/*
 * Runs the component against a real project data model and checks what each side sees of the
 * other: the component reference, the relayed events, the task data model and the stored form.
 * Several tests keep a reference to an object past its component's end to show that the links are
 * taken off.
 */
#include "scheduler/components/TProjectDataModelComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/TDataModel.h"
#include "platform/TFiler.h"
#include "projectmodel/TaskInterfaces.h"
#include "scheduler/components/TScheduleApplicationComponent.h"

namespace zelqo {
namespace {

class ProjectComponentTest : public ::testing::Test {
 public:
  // The handlers are public because the test bodies are subclasses, and C++ does not let a
  // subclass take the address of a protected member through the base class's name.
  void TasksChanged(TObject* sender, ListChangedEventArgs*) {
    ++TaskListChanges;
    Sender = sender;
  }
  void PropertyChanged(TObject*, PropertyChangedEventArgs*) { ++PropertyChanges; }

 protected:
  // Has no owner and sits in a unique_ptr, so a test can destroy it halfway with reset.
  std::unique_ptr<TProjectDataModelComponent> Component = std::make_unique<TProjectDataModelComponent>(nullptr);
  int32_t TaskListChanges = 0, PropertyChanges = 0;
  TObject* Sender = nullptr;
};

TEST_F(ProjectComponentTest, TheModelAndItsViewNameTheComponent) {
  for (Ref<IBaseInterface> hosted :
       {Ref<IBaseInterface>(Component->DataModel()), Ref<IBaseInterface>(Component->DataModelView())}) {
    Ref<IInterfaceComponentReference> reference = Query<IInterfaceComponentReference>(hosted);
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->GetComponent(), static_cast<TObject*>(Component.get()));
  }
  EXPECT_TRUE(Component->Project());
  EXPECT_TRUE(Component->ProjectDataModel());
  EXPECT_FALSE(Component->RemoteData());
}

TEST_F(ProjectComponentTest, ATaskDataModelCountsOnlyWhenAssignedThroughTheComponent) {
  Ref<IDataModel> tasks = MakeRef<TDataModel>();
  // Set behind the component's back: RemoteData_ stays false, so the getter answers null although
  // the model holds tasks.
  Component->ProjectDataModel()->set_TaskDataModel(tasks);
  EXPECT_FALSE(Component->get_TaskDataModel());

  Component->set_TaskDataModel(tasks);
  EXPECT_TRUE(Component->RemoteData());
  EXPECT_EQ(Component->get_TaskDataModel().get(), tasks.get());
  // Queries the task data model cannot answer reach the component.
  Ref<IInterfaceComponentReference> reference = Query<IInterfaceComponentReference>(tasks);
  ASSERT_TRUE(reference);
  EXPECT_EQ(reference->GetComponent(), static_cast<TObject*>(Component.get()));

  Component->set_TaskDataModel(nullptr);
  EXPECT_FALSE(Component->RemoteData());
  EXPECT_FALSE(Component->get_TaskDataModel());
  // The task data model is still held here, so this shows that the null assignment removed the
  // query controller from it.
  EXPECT_FALSE(Query<IInterfaceComponentReference>(tasks));
}

TEST_F(ProjectComponentTest, TaskListChangesReachTheHandlerFromTheComponent) {
  Component->set_TaskListChanged(ListChangedEventHandlerProc::Of<&ProjectComponentTest::TasksChanged>(this));
  Component->set_TaskListChanged(ListChangedEventHandlerProc::Of<&ProjectComponentTest::TasksChanged>(this));
  Component->Project()->AddNew(nullptr, InsertPosition(2));
  // A lower bound, because the test does not fix how many list changes one AddNew raises.
  EXPECT_GE(TaskListChanges, 1);
  EXPECT_EQ(Sender, static_cast<TObject*>(Component.get()));
  // One relay however often the handler is assigned: each change is heard once.
  const int32_t afterOne = TaskListChanges;
  // An empty handler takes the relay off, so the second AddNew must leave the count as it was.
  Component->set_TaskListChanged(ListChangedEventHandlerProc());
  Component->Project()->AddNew(nullptr, InsertPosition(2));
  EXPECT_EQ(TaskListChanges, afterOne);
}

// The project reference keeps the model alive through reset. The first description counts 1; the
// second is set with no component left and must not raise it to 2.
TEST_F(ProjectComponentTest, TheComponentTakesItsHandlersOffAModelThatOutlivesIt) {
  Ref<IProject> project = Component->Project();
  Component->set_ProjectPropertyChanged(PropertyChangedEventHandlerProc::Of<&ProjectComponentTest::PropertyChanged>(this));
  project->set_Description(CString(u"Plant"));
  EXPECT_EQ(PropertyChanges, 1);
  Component.reset();
  project->set_Description(CString(u"Mill"));
  EXPECT_EQ(PropertyChanges, 1);
  EXPECT_FALSE(Query<IInterfaceComponentReference>(project));
}

TEST_F(ProjectComponentTest, FreeingTheApplicationsComponentClearsTheApplication) {
  auto master = std::make_unique<TScheduleApplicationComponent>(nullptr);
  Component->set_Application(master->Application());
  EXPECT_EQ(Component->Project()->get_Application().get(), master->Application().get());
  // Nothing is assigned on Component here: the removal notice from master's component has to clear
  // the application.
  master.reset();
  EXPECT_FALSE(Component->get_Application());
}

TEST_F(ProjectComponentTest, TheModelIsStoredWithTheFormUnderItsName) {
  std::string form;
  platform::TWriter(form).WriteProperties(*Component);
  platform::TReader reader(form);
  ASSERT_FALSE(reader.EndOfList());
  // Reads the name of the first stored property and stops there; the model's content is not read
  // back.
  EXPECT_EQ(reader.ReadPropName(), u"ProjectDataModel");
}

}  // namespace
}  // namespace zelqo

// The queue of pending local updates: the struct each queueing operation makes, the
// requirement queued once, and the exchange that keeps the queue until an answer arrives.
#include "remote/updates/LocalUpdateQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "framework/system/CException.h"
#include "framework/threading/EventPump.h"
#include "projectmodel/Factory.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {
namespace {

template <class I>
Ref<I> Versioned(Ref<I> object, int64_t version) {
  Query<IVersionedObject>(object)->SetVersion(version);
  return object;
}

Ref<IResourceRequirement> Requirement(int64_t id) {
  Ref<IProject> project = Factory::Instance()->CreateProject(CObject(int64_t{1}));
  Ref<ITask> task = Factory::Instance()->CreateTask(CObject(int64_t{2}), project);
  return Versioned<IResourceRequirement>(
      Factory::Instance()->CreateS95ResourceRequirement(CObject(id), task->get_ID(), nullptr, nullptr), 3);
}

TEST(LocalUpdateQueue, EachOperationQueuesItsStructWithTheObjectsIDAndVersion) {
  Factory* factory = Factory::Instance();
  const CObject id(int64_t{-7});
  Ref<IProject> project = Versioned(factory->CreateProject(id), 5);
  Ref<ITask> task = Versioned(factory->CreateTask(id, project), 5);
  const struct {
    const char* structClass;
    std::function<void(LocalUpdateQueue&, ListChangedType)> queue;
  } operations[] = {
      {"Calendar", [&](auto& q, auto k) { q.AddCalendar(Versioned(factory->CreateCalendar(id), 5), k); }},
      {"Project", [&](auto& q, auto k) { q.AddProject(project, k); }},
      {"Task", [&](auto& q, auto k) { q.AddTask(task, k); }},
      {"Dependency", [&](auto& q, auto k) { q.AddDependency(Versioned(factory->CreateTaskDependency(id, task), 5), k); }},
      {"ResourceClass", [&](auto& q, auto k) { q.AddResourceClass(Versioned(factory->CreateS95ResourceClass(id), 5), k); }},
      {"Resource", [&](auto& q, auto k) { q.AddResource(Versioned<IResource>(factory->CreateS95Resource(id), 5), k); }},
      {"ResourceRequirement",
       [&](auto& q, auto k) {
         q.AddResourceRequirement(Versioned<IResourceRequirement>(
                                      factory->CreateS95ResourceRequirement(id, task->get_ID(), nullptr, nullptr), 5),
                                  k);
       }},
      {"UOM", [&](auto& q, auto k) { q.AddUnitOfMeasure(Versioned(factory->CreateUnitOfMeasure(id), 5), k); }},
  };
  const struct {
    int32_t kind;
    contract::UpdateState state;
  } kinds[] = {
      {ListChangedType::ItemChanged, contract::UpdateState_Modified},
      {ListChangedType::ItemMoved, contract::UpdateState_Modified},
      {ListChangedType::ItemAdded, contract::UpdateState_Inserted},
      {ListChangedType::ItemDeleted, contract::UpdateState_Deleted},
      {ListChangedType::Reset, contract::UpdateState_None},
  };
  for (const auto& operation : operations) {
    for (const auto& kind : kinds) {
      SCOPED_TRACE(std::string(operation.structClass) + " kind " + std::to_string(kind.kind));
      LocalUpdateQueue queue;
      EXPECT_FALSE(queue.HasPending());
      operation.queue(queue, ListChangedType(kind.kind));
      ASSERT_TRUE(queue.HasPending());
      ASSERT_EQ(queue.Pending()->get_Count(), 1);
      Ref<contract::UpdateableObject> queued = queue.Pending()->get_Items(0);
      EXPECT_EQ(queued->GetClass().Name(), operation.structClass);
      EXPECT_EQ(queued->get_State(), kind.state);
      EXPECT_EQ(queued->get_ID(), -7);
      EXPECT_EQ(queued->get_Version(), 5);
      EXPECT_FALSE(queued->get_ContainsData());
      EXPECT_FALSE(queued->get_Failed());
      EXPECT_FALSE(queued->get_Imported());
      EXPECT_EQ(queued->get_NewID(), 0);
    }
  }
}

TEST(LocalUpdateQueue, ARequirementIsQueuedOncePerID) {
  LocalUpdateQueue queue;
  Ref<IResourceRequirement> requirement = Requirement(-4);
  queue.AddResourceRequirement(requirement, ListChangedType::ItemAdded);
  queue.AddResourceRequirement(requirement, ListChangedType::ItemChanged);
  queue.AddResourceRequirementProperty(requirement);
  ASSERT_EQ(queue.Pending()->get_Count(), 1);
  EXPECT_EQ(queue.Pending()->get_Items(0)->get_State(), contract::UpdateState_Inserted);

  // A condition change of a requirement not queued yet queues it as changed, once.
  Ref<IResourceRequirement> other = Requirement(9);
  queue.AddResourceRequirementProperty(other);
  queue.AddResourceRequirementProperty(other);
  ASSERT_EQ(queue.Pending()->get_Count(), 2);
  EXPECT_EQ(queue.Pending()->get_Items(1)->get_ID(), 9);
  EXPECT_EQ(queue.Pending()->get_Items(1)->get_State(), contract::UpdateState_Modified);
}

TEST(LocalUpdateQueue, ClearForgetsTheQueue) {
  LocalUpdateQueue queue;
  Ref<IResourceRequirement> requirement = Requirement(1);
  queue.AddResourceRequirement(requirement, ListChangedType::ItemChanged);
  queue.Clear();
  EXPECT_FALSE(queue.HasPending());
  EXPECT_FALSE(queue.Pending());
  queue.AddResourceRequirement(requirement, ListChangedType::ItemChanged);  // queued anew
  EXPECT_TRUE(queue.HasPending());
}

TEST(LocalUpdateQueue, ARequirementIsQueuedAgainAfterAnAnswer) {
  LocalUpdateQueue queue;
  Ref<IResourceRequirement> requirement = Requirement(1);
  queue.AddResourceRequirement(requirement, ListChangedType::ItemChanged);
  queue.Exchange([](const Ref<contract::UpdateableObjectArray>&) { return MakeRef<contract::UpdateableObjectArray>(); });
  queue.AddResourceRequirement(requirement, ListChangedType::ItemChanged);
  ASSERT_TRUE(queue.HasPending());
  EXPECT_EQ(queue.Pending()->get_Count(), 1);
}

TEST(LocalUpdateQueue, ExchangeAnswersTheStructsInOrderAndEmptiesTheQueue) {
  LocalUpdateQueue queue;
  queue.AddResourceRequirement(Requirement(1), ListChangedType::ItemChanged);
  auto answer = MakeRef<contract::UpdateableObjectArray>();
  answer->Add(MakeRef<contract::Task>());
  answer->Add(MakeRef<contract::Calendar>());
  int sends = 0;
  Ref<IList> result = queue.Exchange([&](const Ref<contract::UpdateableObjectArray>& updates) {
    ++sends;
    EXPECT_EQ(updates->get_Count(), 1);
    return answer;
  });
  ASSERT_TRUE(result);
  ASSERT_EQ(result->Count(), 2);
  for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(result->get_Item(i).ToInterface().get(), answer->get_Items(i).get());
  EXPECT_FALSE(queue.HasPending());
  // Nothing pending: raised before anything is sent.
  try {
    queue.Exchange([&](const Ref<contract::UpdateableObjectArray>&) {
      ++sends;
      return answer;
    });
    FAIL();
  } catch (const CException& e) {
    EXPECT_EQ(e.GetMessage().ToUtf8(), "No updates pending");
  }
  EXPECT_EQ(sends, 1);
}

// A new project's save sends a hundred thousand structs and more: once answered they go one
// by one, the windows' events let through in between, unless the receiver still holds them.
TEST(LocalUpdateQueue, AnsweredStructsGoOneByOneBetweenEventsUnlessTheReceiverHoldsThem) {
  const struct {
    bool receiverHolds;
    std::vector<int32_t> leftAtEachEvent;
  } cases[] = {{false, {2, 1, 0}}, {true, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.receiverHolds);
    LocalUpdateQueue queue;
    for (int64_t id = 1; id <= 3; ++id) queue.AddResourceRequirement(Requirement(id), ListChangedType::ItemChanged);
    contract::UpdateableObjectArray* sent = nullptr;
    Ref<contract::UpdateableObjectArray> held;
    std::vector<int32_t> left;
    EventPumpScope pumping(
        [&] {
          int32_t count = 0;
          for (int32_t i = 0; i < sent->get_Count(); ++i) count += sent->get_Items(i) ? 1 : 0;
          left.push_back(count);
        },
        EventPumpScope::Interval::zero());
    Ref<IList> answer = queue.Exchange([&](const Ref<contract::UpdateableObjectArray>& updates) {
      sent = updates.get();
      if (c.receiverHolds) held = updates;
      return MakeRef<contract::UpdateableObjectArray>();
    });
    ASSERT_TRUE(answer);
    EXPECT_FALSE(queue.HasPending());
    EXPECT_EQ(left, c.leftAtEachEvent);
    if (held) {
      EXPECT_EQ(held->get_Count(), 3);
      for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(held->get_Items(i));
    }
  }
}

TEST(LocalUpdateQueue, AFailedSendKeepsTheQueue) {
  LocalUpdateQueue queue;
  queue.AddResourceRequirement(Requirement(1), ListChangedType::ItemChanged);
  EXPECT_THROW(queue.Exchange([](const Ref<contract::UpdateableObjectArray>&) -> Ref<contract::UpdateableObjectArray> {
    throw std::runtime_error("lost");
  }),
               std::runtime_error);
  EXPECT_TRUE(queue.HasPending());
  EXPECT_FALSE(queue.Exchange([](const Ref<contract::UpdateableObjectArray>&) {
    return Ref<contract::UpdateableObjectArray>();
  }));
  EXPECT_FALSE(queue.HasPending());
}

}  // namespace
}  // namespace zelqo

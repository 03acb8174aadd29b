// Server events through the event receiver, against the local service: long polling on the
// receiver's thread, delivery on the thread that processes the dispatcher's work.
#include "remote/channel/TROEventReceiver.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <thread>

#include "remote/channel/testing/ServiceFixture.h"
#include "remote/contract/ContractRegistration.h"
#include "remote/contract/ServerUpdateSink.h"
#include "service/testing/ServiceProcess.h"
#include "service/testing/TestFolder.h"

namespace zelqo::testing {
namespace {

using namespace contract;

// Keeps what each event carried (copies, as a sink must) and the thread it ran on.
class RecordingSink : public Implements<TBaseInterfacedObject, IServerUpdateSink> {
 public:
  void ServerUpdates(const Ref<UpdateableObjectArray>& Updates) override {
    Threads.push_back(std::this_thread::get_id());
    std::vector<int64_t> ids;
    for (int32_t i = 0; i < Updates->get_Count(); ++i) ids.push_back(Updates->get_Items(i)->get_ID());
    Batches.push_back(ids);
    if (FailNext) {
      FailNext = false;
      throw std::runtime_error("sink failed");
    }
  }
  void Hello(const std::string& SessionID) override { Hellos.push_back(SessionID); }

  std::vector<std::vector<int64_t>> Batches;
  std::vector<std::string> Hellos;
  std::vector<std::thread::id> Threads;
  bool FailNext = false;
};

Ref<UpdateableObjectArray> Updates(std::initializer_list<int64_t> ids) {
  auto updates = MakeRef<UpdateableObjectArray>();
  for (int64_t id : ids) {
    auto task = MakeRef<Task>();
    task->set_ID(id);
    updates->Add(task);
  }
  return updates;
}

class ReceiverTest : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    Ref<User> user = Client->LoginAsOwner();
    ASSERT_TRUE(user);
    UserId = user->get_ID();
    Receiver.ServiceName = ZelqoServiceName;
    Receiver.Message = &Client->message;
    Receiver.Channel = &Client->channel;
    Receiver.Dispatcher = Dispatcher;
    Receiver.OnException = [this](TROEventReceiver&, const std::exception& e) { Errors.push_back(e.what()); };
    Receiver.RegisterEventHandlers(ServerUpdateSinkName, Ref<IInterface>(Sink));
    Receiver.set_Active(true);
    Service->WaitForHeldPoll();
  }
  void TearDown() override {
    Receiver.set_Active(false);
    ServiceFixture::TearDown();
  }
  // Runs the dispatcher's work until the sink saw n batches.
  void DeliverBatches(size_t n) {
    while (Sink->Batches.size() < n) Dispatcher->WaitAndProcess();
  }

  int64_t UserId = 0;
  Ref<TManualDispatcher> Dispatcher = MakeRef<TManualDispatcher>();
  Ref<RecordingSink> Sink = MakeRef<RecordingSink>();
  TROEventReceiver Receiver;
  std::vector<std::string> Errors;
};

TEST_F(ReceiverTest, PushesArriveInOrderOnTheProcessingThread) {
  Service->InjectServerUpdates(UserId, Updates({1, 2}));
  Service->InjectServerUpdates(UserId, Updates({3}));
  DeliverBatches(2);
  EXPECT_EQ(Sink->Batches, (std::vector<std::vector<int64_t>>{{1, 2}, {3}}));
  for (std::thread::id id : Sink->Threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(ReceiverTest, ASinkThatRaisesLosesNeitherTheArrayNorTheNextPush) {
  Sink->FailNext = true;
  Service->InjectServerUpdates(UserId, Updates({1}));
  DeliverBatches(1);
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors[0], "sink failed");
  Service->InjectServerUpdates(UserId, Updates({2}));
  DeliverBatches(2);
  EXPECT_EQ(Sink->Batches.back(), std::vector<int64_t>{2});
}

TEST_F(ReceiverTest, HelloCarriesItsSessionId) {
  Service->InjectHello(UserId, "abc");
  while (Sink->Hellos.empty()) Dispatcher->WaitAndProcess();
  EXPECT_EQ(Sink->Hellos, std::vector<std::string>{"abc"});
}

TEST_F(ReceiverTest, EventsWaitWhileAHoldIsActive) {
  Receiver.BeginHold();
  Receiver.BeginHold();
  Service->InjectServerUpdates(UserId, Updates({1}));
  // The event arrived (its delivery was posted) but is held back.
  Dispatcher->WaitAndProcess();
  EXPECT_TRUE(Sink->Batches.empty());
  Receiver.EndHold();
  Dispatcher->ProcessPending();
  EXPECT_TRUE(Sink->Batches.empty());
  Receiver.EndHold();
  Dispatcher->ProcessPending();
  EXPECT_EQ(Sink->Batches.size(), 1u);
}

TEST_F(ReceiverTest, AnUnregisteredSinkGetsNothing) {
  Receiver.UnregisterEventHandlers(ServerUpdateSinkName);
  Service->InjectServerUpdates(UserId, Updates({1}));
  Dispatcher->WaitAndProcess();
  EXPECT_TRUE(Sink->Batches.empty());
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ReceiverTest, DeactivatingAbortsTheHeldPoll) {
  // The service would hold this poll for 25 s; deactivating does not wait for that.
  Receiver.set_Active(false);
  EXPECT_FALSE(Receiver.get_Active());
  const service::RequestLogEntry poll =
      Service->WaitForLogEntry([](const service::RequestLogEntry& e) { return e.Kind == 5 && !e.Outcome.empty(); });
  EXPECT_EQ(poll.Outcome, "aborted");
}

// zelqo-service killed under the receiver's held poll and started again on its port: once a
// poll is answered again the receiver says so, once, where its events run and not while held.
TEST(ReceiverServiceBack, IsToldOnceWhenTheServiceAnswersAgain) {
  TestFolder folder("zelqo-receiver-back");
  const std::string db = (folder.Path() / "service.db").string();
  auto service = std::make_unique<ServiceProcess>(ServiceProcess::OnFreePort(db));
  service->WaitUntilListening();
  ServiceClient client(service->Url());
  ASSERT_TRUE(client.LoginAsOwner());
  Ref<TManualDispatcher> dispatcher = MakeRef<TManualDispatcher>();
  TROEventReceiver receiver;
  receiver.ServiceName = ZelqoServiceName;
  receiver.Message = &client.message;
  receiver.Channel = &client.channel;
  receiver.Dispatcher = dispatcher;
  int told = 0;
  std::thread::id where;
  receiver.OnServiceBack = [&] {
    ++told;
    where = std::this_thread::get_id();
  };
  receiver.set_Active(true);
  // Whether the poll is held or about to go, the kill leaves it unanswered.
  service->Kill();
  receiver.BeginHold();
  service = std::make_unique<ServiceProcess>(
      std::vector<std::string>{"--port", std::to_string(service->Port()), "--db", db, "--seed", build_paths::ServiceSeed});
  service->WaitUntilListening();
  dispatcher->WaitAndProcess();  // the news arrived, held back
  EXPECT_EQ(told, 0);
  receiver.EndHold();
  dispatcher->ProcessPending();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(where, std::this_thread::get_id());
  // The service answers every poll now (it knows the session no longer): nothing more to tell.
  receiver.set_Active(false);
  dispatcher->ProcessPending();
  EXPECT_EQ(told, 1);
}

TEST(TServerUpdateSink_Invoker, FindsItsHandlersByEventName) {
  auto sink = MakeRef<RecordingSink>();
  auto invoker = MakeRef<TServerUpdateSink_Invoker>();
  TROBinMessage event;
  event.Initialize(TROMessageKind::Event, TROClientID{}, LibraryName, ServerUpdateSinkName, "Hello");
  event.WriteAnsiString("SessionID", "xyz");
  TROBinMessage received;
  received.ReadFromBody(TROMessageKind::Event, event.Body());
  invoker->Invoke(nullptr, received, sink.get());
  EXPECT_EQ(sink->Hellos, std::vector<std::string>{"xyz"});

  TROBinMessage unknown;
  unknown.Initialize(TROMessageKind::Event, TROClientID{}, LibraryName, ServerUpdateSinkName, "Goodbye");
  TROBinMessage unknownReceived;
  unknownReceived.ReadFromBody(TROMessageKind::Event, unknown.Body());
  EXPECT_THROW(invoker->Invoke(nullptr, unknownReceived, sink.get()), EROException);
}

}  // namespace
}  // namespace zelqo::testing

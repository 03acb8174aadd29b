// The service's side of an event sink. An event writer encodes one event and hands its body
// to the service's event repository, which queues it for the sessions it is meant for.
//
//   writer->Bind(&repository);
//   writer->SessionList = ClientIDText(a) + "," + ClientIDText(b);
//   writer->ServerUpdates(senderID, updates);
//
// The repository is not counted; the service keeps it alive while writers are used.
#pragma once

#include <string>

#include "framework/io/ByteArray.h"
#include "framework/system/BaseInterface.h"
#include "remote/contract/remoting/TROBinMessage.h"

namespace zelqo {

// A session's text in session lists: the client id as 32 lowercase hexadecimal digits.
std::string ClientIDText(const TROClientID& id);

class IROEventRepository {
 public:
  // Queues the event body for the sessions in sessionList (comma-separated session texts),
  // or for every session except those when excludeSessionList is set; the sender's own
  // session is left out when excludeSender is set.
  virtual void StoreEventData(const TROClientID& sender, const ByteArray& eventBody, bool excludeSender,
                              bool excludeSessionList, const std::string& sessionList) = 0;

 protected:
  ~IROEventRepository() = default;
};

class TROEventWriter : public TBaseInterfacedObject {
 public:
  std::string SessionList;
  bool ExcludeSender = true;
  bool ExcludeSessionList = false;

  void Bind(IROEventRepository* repository) noexcept { Repository_ = repository; }

 protected:
  // Initialises message as an event of the sink.
  static void BeginEvent(TROBinMessage& message, const TROClientID& sender, const char* sinkName, const char* event);
  // Hands the event's body to the repository with the writer's settings.
  void Publish(const TROClientID& sender, const TROBinMessage& message);

 private:
  IROEventRepository* Repository_ = nullptr;
};

}  // namespace zelqo

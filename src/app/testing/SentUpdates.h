// What the local service received in "ApplyUpdates" requests, as "Class State ID" lines
// ("Calendar Inserted -3"), for the modules' tests.
#pragma once

#include <string>
#include <vector>

#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "service/core/LocalService.h"

namespace zelqo::testing {

inline std::string StateName(contract::UpdateState state) {
  switch (state) {
    case contract::UpdateState_Modified:
      return "Modified";
    case contract::UpdateState_Inserted:
      return "Inserted";
    case contract::UpdateState_Deleted:
      return "Deleted";
    default:
      return "None";
  }
}

// One list of lines per "ApplyUpdates" request, in the order they came.
inline std::vector<std::vector<std::string>> SentUpdates(const service::TLocalService& service) {
  std::vector<std::vector<std::string>> requests;
  for (const auto& call : service.ReceivedCalls()) {
    if (call.Operation != "ApplyUpdates") continue;
    auto sent = Query<contract::UpdateableObjectArray>(std::get<Ref<TROComplexType>>(call.Ins.at(0)));
    std::vector<std::string>& lines = requests.emplace_back();
    for (int32_t i = 0; i < sent->get_Count(); ++i) {
      Ref<contract::UpdateableObject> wire = sent->get_Items(i);
      lines.push_back(std::string(wire->GetClass().Name()) + " " + StateName(wire->get_State()) + " " +
                      std::to_string(wire->get_ID()));
    }
  }
  return requests;
}

// The comments of every task the service received in "ApplyUpdates" requests, in order.
inline std::vector<std::string> SentTaskComments(const service::TLocalService& service) {
  std::vector<std::string> comments;
  for (const auto& call : service.ReceivedCalls()) {
    if (call.Operation != "ApplyUpdates") continue;
    auto sent = Query<contract::UpdateableObjectArray>(std::get<Ref<TROComplexType>>(call.Ins.at(0)));
    for (int32_t i = 0; i < sent->get_Count(); ++i)
      if (const Ref<contract::Task> task = Query<contract::Task>(sent->get_Items(i)))
        comments.push_back(task->get_Comments().ToUtf8());
  }
  return comments;
}

}  // namespace zelqo::testing

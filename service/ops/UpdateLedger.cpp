#include "service/ops/UpdateLedger.h"

namespace zelqo::service {

std::optional<UpdateLedger::Insert> UpdateLedger::InsertOf(const TROClientID& client, int64_t clientId) const {
  auto it = Inserts_.find({client, clientId});
  if (it == Inserts_.end()) return std::nullopt;
  return it->second;
}

void UpdateLedger::RecordInsert(const TROClientID& client, int64_t clientId, const Insert& insert) {
  Inserts_[{client, clientId}] = insert;
}

std::optional<UpdateLedger::Change> UpdateLedger::LastChange(const TROClientID& client, int64_t id) const {
  auto it = Changes_.find({client, id});
  if (it == Changes_.end()) return std::nullopt;
  return it->second;
}

void UpdateLedger::RecordChange(const TROClientID& client, int64_t id, const Change& change) {
  Changes_[{client, id}] = change;
}

}  // namespace zelqo::service

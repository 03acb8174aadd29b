/*
 * Passes ledger reads and writes on to the store, keyed by the client ID as bytes and stamped with
 * the time given at construction; the records themselves live in the store.
 */
#include "service/ops/UpdateLedger.h"

#include "framework/system/CTimeSpan.h"

namespace zelqo::service {

namespace {
std::vector<uint8_t> Key(const TROClientID& client) { return {client.begin(), client.end()}; }
}  // namespace

std::optional<UpdateLedger::Insert> UpdateLedger::InsertOf(const TROClientID& client, int64_t clientId) const {
  return Store_.LedgerInsertOf(Key(client), clientId);
}

void UpdateLedger::RecordInsert(const TROClientID& client, int64_t clientId, const Insert& insert) {
  Store_.PutLedgerInsert(Key(client), clientId, insert, Now_);
}

std::optional<UpdateLedger::Change> UpdateLedger::LastChange(const TROClientID& client, int64_t id) const {
  return Store_.LedgerChangeOf(Key(client), id);
}

void UpdateLedger::RecordChange(const TROClientID& client, int64_t id, const Change& change) {
  Store_.PutLedgerChange(Key(client), id, change, Now_);
}

void UpdateLedger::Trim() {
  // Both sides are in ticks, so the difference is the cut-off: seven days before Now_.
  Store_.TrimLedger(Now_ - CTimeSpan::Create(static_cast<int32_t>(kKeptDays), 0, 0, 0).Ticks());
}

}  // namespace zelqo::service

// What makes "ApplyUpdates" safe to repeat: per client id (the envelope's), the final ID and
// the kind each of its inserts got and, per object, the version its last applied change was
// sent with and the version that change stored. A client whose answer was lost sends the
// same structs again; the ledger lets the service recognise them instead of inserting twice
// or refusing its own change as stale.
//
// Kept in the service's store and written in the transaction of the batch it records, so it
// changes only with a committed batch, and a resend after a restart is answered from it too.
// What was recorded more than kKeptDays ago goes (a client resends within minutes).
//
//   store.Transaction([&] { UpdateLedger ledger(store, CDateTime::UtcNow().Ticks()); ... });
//
// Thread rules: used only inside a store transaction, which serialises the batches.
#pragma once

#include <cstdint>
#include <optional>

#include "remote/contract/remoting/TROBinMessage.h"
#include "service/store/ServiceStore.h"

namespace zelqo::service {

class UpdateLedger {
 public:
  static constexpr int64_t kKeptDays = 7;

  using Change = LedgerChange;
  using Insert = LedgerInsert;

  // nowTicks stamps what is recorded and dates the trim.
  UpdateLedger(ServiceStore& store, int64_t nowTicks) : Store_(store), Now_(nowTicks) {}

  std::optional<Insert> InsertOf(const TROClientID& client, int64_t clientId) const;
  void RecordInsert(const TROClientID& client, int64_t clientId, const Insert& insert);
  std::optional<Change> LastChange(const TROClientID& client, int64_t id) const;
  void RecordChange(const TROClientID& client, int64_t id, const Change& change);
  // Forgets what was recorded more than kKeptDays ago.
  void Trim();

 private:
  ServiceStore& Store_;
  int64_t Now_;
};

}  // namespace zelqo::service

// What makes "ApplyUpdates" safe to repeat: per client id (the envelope's), the final ID and
// the kind each of its inserts got and, per object, the version its last applied change was sent with and
// the version that change stored. A client whose answer was lost sends the same structs
// again; the ledger lets the service recognise them instead of inserting twice or refusing
// its own change as stale.
//
// Kept in memory for the service's life. Thread rules: used only inside a store transaction,
// which serialises the batches.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "remote/contract/remoting/TROBinMessage.h"

namespace zelqo::service {

class UpdateLedger {
 public:
  struct Change {
    int64_t SentVersion = 0;
    int64_t StoredVersion = 0;
    bool Deleted = false;
  };

  struct Insert {
    int64_t FinalId = 0;
    // The struct's class name: a temporary ID names one object of one kind.
    std::string Kind;
  };

  std::optional<Insert> InsertOf(const TROClientID& client, int64_t clientId) const;
  void RecordInsert(const TROClientID& client, int64_t clientId, const Insert& insert);
  std::optional<Change> LastChange(const TROClientID& client, int64_t id) const;
  void RecordChange(const TROClientID& client, int64_t id, const Change& change);

 private:
  std::map<std::pair<TROClientID, int64_t>, Insert> Inserts_;
  std::map<std::pair<TROClientID, int64_t>, Change> Changes_;
};

}  // namespace zelqo::service

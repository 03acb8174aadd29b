// Seeding: reads a seed file into a store that holds no data yet.
//
// The file: a root <Seed> with <Account> elements (Email, PasswordDigest — the lowercase MD5
// digest, never the password — FirstName, LastName, Initials, Organization) and <Space>
// elements (ID, Name, Kind, Owner, CreatedBy, CreatedWhen) holding <Member Email ReadWrite>
// and the space's objects. An object is an element named after its struct class whose
// attributes are field names; a nested array is a child element named after the field that
// holds elements named after their struct classes (<Int64> values for Int64Array). Dates are
// ISO 8601, spans "[d.]hh:mm:ss", Booleans "True"/"False". The struct classes' field lists
// drive the reading, so the reader knows no struct of its own.
//
// Dates relative to the day of seeding: a root <Seed FirstMonday="2039-12-12"> names the
// Monday its project dates are written from. Seeded with a day given, every date of the
// spaces and their projects and tasks moves by whole weeks, so that this Monday becomes the
// first Monday after that day; calendars and the other master data keep theirs (their rules'
// dates are patterns). Without a day, or without FirstMonday, the file's dates stand.
#pragma once

#include <optional>
#include <string>

#include "framework/system/CDateTime.h"
#include "framework/system/Exception.h"
#include "service/store/ServiceStore.h"

namespace zelqo::service {

// A seed file that cannot be read: names the file and what was wrong.
class SeedError : public Exception {
 public:
  explicit SeedError(const std::string& message) : Exception(CString(message)) {}
};

// Seeds the store from the file; false (and nothing changed) when the store holds data.
// today: the day of seeding, for the file's relative dates.
bool SeedStore(ServiceStore& store, const std::string& path, std::optional<CDateTime> today = std::nullopt);

}  // namespace zelqo::service

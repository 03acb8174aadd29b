/*
 * Keeps users, spaces, sharing, mail, invitations, encoded objects and the update ledger in one
 * SQLite database and hands rows back as plain structs. The constructor creates whatever the
 * schema lacks, so later calls can count on their tables. A typical method takes the lock,
 * prepares a statement, binds its values and steps or runs it. The lock is recursive, so these
 * methods can be called from the work given to Transaction and can call NextId themselves. Outside
 * Transaction SQLite commits each write on its own, so changes that must stand or fall together
 * belong inside one.
 */
#include "service/store/ServiceStore.h"

namespace zelqo::service {

namespace {

// Runs at each start, so every statement has to be harmless on a filled database: existing tables
// stay as they are, and the sequence row is inserted only when absent, which keeps the counter. A
// column added to a CREATE TABLE here therefore does not reach a table that already exists. The
// CHECK holds sequence to a single row. SQLite enforces the REFERENCES clauses only on a
// connection with foreign keys switched on.
const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS sequence (id INTEGER PRIMARY KEY CHECK (id = 1), next INTEGER NOT NULL);
INSERT OR IGNORE INTO sequence (id, next) VALUES (1, 1);
CREATE TABLE IF NOT EXISTS users (
  id INTEGER PRIMARY KEY, first_name TEXT NOT NULL, last_name TEXT NOT NULL,
  email TEXT NOT NULL UNIQUE COLLATE NOCASE, initials TEXT NOT NULL, organization TEXT NOT NULL,
  last_space_id INTEGER NOT NULL DEFAULT 0, pending INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS accounts (
  user_id INTEGER PRIMARY KEY REFERENCES users (id), salt BLOB NOT NULL, hash BLOB NOT NULL,
  iterations INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS spaces (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, kind INTEGER NOT NULL, created_by INTEGER NOT NULL,
  created_when INTEGER NOT NULL, owner_id INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS memberships (
  space_id INTEGER NOT NULL REFERENCES spaces (id), user_id INTEGER NOT NULL REFERENCES users (id),
  PRIMARY KEY (space_id, user_id));
CREATE TABLE IF NOT EXISTS shares (
  object_type INTEGER NOT NULL, object_id INTEGER NOT NULL, user_id INTEGER NOT NULL REFERENCES users (id),
  read_write INTEGER NOT NULL, PRIMARY KEY (object_type, object_id, user_id));
CREATE TABLE IF NOT EXISTS outbox (
  id INTEGER PRIMARY KEY AUTOINCREMENT, recipient TEXT NOT NULL, subject TEXT NOT NULL, body TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS objects (
  kind TEXT NOT NULL, id INTEGER NOT NULL, space_id INTEGER NOT NULL, project_id INTEGER NOT NULL,
  version INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY (kind, id));
CREATE INDEX IF NOT EXISTS objects_by_space ON objects (kind, space_id, id);
CREATE INDEX IF NOT EXISTS objects_by_project ON objects (kind, project_id, id);
CREATE INDEX IF NOT EXISTS objects_by_id ON objects (id);
CREATE TABLE IF NOT EXISTS ledger_inserts (
  client BLOB NOT NULL, temp_id INTEGER NOT NULL, final_id INTEGER NOT NULL, kind TEXT NOT NULL,
  recorded INTEGER NOT NULL, PRIMARY KEY (client, temp_id));
CREATE INDEX IF NOT EXISTS ledger_inserts_by_age ON ledger_inserts (recorded);
CREATE TABLE IF NOT EXISTS ledger_changes (
  client BLOB NOT NULL, object_id INTEGER NOT NULL, sent_version INTEGER NOT NULL,
  stored_version INTEGER NOT NULL, deleted INTEGER NOT NULL, recorded INTEGER NOT NULL,
  PRIMARY KEY (client, object_id));
CREATE INDEX IF NOT EXISTS ledger_changes_by_age ON ledger_changes (recorded);
CREATE TABLE IF NOT EXISTS invitations (
  token_hash BLOB PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users (id), inviter_id INTEGER NOT NULL,
  object_type INTEGER NOT NULL, object_id INTEGER NOT NULL, read_write INTEGER NOT NULL,
  expires INTEGER NOT NULL, claimed INTEGER NOT NULL DEFAULT 0);
)sql";

// Reads by position, so the indexes must follow the order of kUserColumns; a column added in the
// middle shifts all those after it.
StoredUser ReadUser(const SqliteStatement& s) {
  StoredUser u;
  u.Id = s.Int64(0);
  u.FirstName = s.Text(1);
  u.LastName = s.Text(2);
  u.Email = s.Text(3);
  u.Initials = s.Text(4);
  u.Organization = s.Text(5);
  u.LastSpaceId = s.Int64(6);
  u.Pending = s.Int64(7) != 0;
  return u;
}

// Every column carries the alias u, so a query using this list must name the table "users u". The
// alias also keeps the names unambiguous when memberships is joined.
constexpr const char* kUserColumns =
    "u.id, u.first_name, u.last_name, u.email, u.initials, u.organization, u.last_space_id, u.pending";

// Positions follow kSpaceColumns, whose queries must use the alias s for spaces.
StoredSpace ReadSpace(const SqliteStatement& s) {
  StoredSpace sp;
  sp.Id = s.Int64(0);
  sp.Name = s.Text(1);
  sp.Kind = s.Int64(2);
  sp.CreatedBy = s.Int64(3);
  sp.CreatedWhenTicks = s.Int64(4);
  sp.OwnerId = s.Int64(5);
  return sp;
}

constexpr const char* kSpaceColumns = "s.id, s.name, s.kind, s.created_by, s.created_when, s.owner_id";

// The queries that end here spell out their columns themselves, each in the order kind, id,
// space_id, project_id, version, data; a change to that order has to be made in each of them and
// here.
StoredObject ReadObject(const SqliteStatement& s) {
  StoredObject o;
  o.Kind = s.Text(0);
  o.Id = s.Int64(1);
  o.SpaceId = s.Int64(2);
  o.ProjectId = s.Int64(3);
  o.Version = s.Int64(4);
  o.Data = s.Blob(5);
  return o;
}

}  // namespace

ServiceStore::ServiceStore(const std::string& path) : Db_(path) { CreateSchema(); }

void ServiceStore::CreateSchema() {
  std::lock_guard guard(Lock_);
  Db_.Execute(kSchema);
}

// Looks at the users table, not at accounts, so a pending user without a password already counts
// as data. EXISTS gives one row holding 0 or 1, which is why the value is tested as well as the
// step.
bool ServiceStore::HasData() {
  std::lock_guard guard(Lock_);
  auto s = Db_.Prepare("SELECT EXISTS (SELECT 1 FROM users)");
  return s.Step() && s.Int64(0) != 0;
}

int64_t ServiceStore::NextId() {
  std::lock_guard guard(Lock_);
  // Increment and read are one statement, so no two callers get the same number. RETURNING sees
  // the row after the update, hence the minus one: with next at 1, the row becomes 2 and the
  // answer is 1.
  auto s = Db_.Prepare("UPDATE sequence SET next = next + 1 WHERE id = 1 RETURNING next - 1");
  if (!s.Step()) throw SqliteError("The ID sequence is missing");
  const int64_t id = s.Int64(0);
  // SQLite makes the change before it returns the row, but the statement must still finish for the
  // write to be committed. The ID is read first because a column can be read only while its row is
  // current.
  s.Run();
  return id;
}

// MAX lets the counter move only forward. With next at 12, reserving up to 500 sets it to 501, the
// next ID handed out, while reserving up to 5 leaves it at 12.
void ServiceStore::ReserveIdsUpTo(int64_t id) {
  std::lock_guard guard(Lock_);
  Db_.Prepare("UPDATE sequence SET next = MAX(next, ?1 + 1) WHERE id = 1").Bind(1, id).Run();
}

// An ID of 0 asks for a fresh one. An ID given by the caller does not move the sequence, so
// ReserveIdsUpTo has to cover it before NextId could reach the same number. An email already in
// the table, in whatever ASCII case, breaks the UNIQUE constraint, and the insert does not replace
// the existing user.
int64_t ServiceStore::AddUser(const StoredUser& user) {
  std::lock_guard guard(Lock_);
  const int64_t id = user.Id != 0 ? user.Id : NextId();
  Db_.Prepare(
         "INSERT INTO users (id, first_name, last_name, email, initials, organization, last_space_id, pending) "
         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
      .Bind(1, id)
      .Bind(2, user.FirstName)
      .Bind(3, user.LastName)
      .Bind(4, user.Email)
      .Bind(5, user.Initials)
      .Bind(6, user.Organization)
      .Bind(7, user.LastSpaceId)
      .Bind(8, int64_t{user.Pending ? 1 : 0})
      .Run();
  return id;
}

// The column's NOCASE collation applies to this comparison too, so an address typed in capitals
// finds the lower-case row. SQLite folds only ASCII letters this way; accented letters must match
// exactly.
std::optional<StoredUser> ServiceStore::FindUserByEmail(const std::string& email) {
  std::lock_guard guard(Lock_);
  auto s = Db_.Prepare(std::string("SELECT ") + kUserColumns + " FROM users u WHERE u.email = ?1");
  s.Bind(1, email);
  if (!s.Step()) return std::nullopt;
  return ReadUser(s);
}

std::optional<StoredUser> ServiceStore::GetUser(int64_t id) {
  std::lock_guard guard(Lock_);
  auto s = Db_.Prepare(std::string("SELECT ") + kUserColumns + " FROM users u WHERE u.id = ?1");
  s.Bind(1, id);
  if (!s.Step()) return std::nullopt;
  return ReadUser(s);
}

// Also ends the pending state, so calling this for an invited user marks them as having logged in.
// An unknown user ID matches no row and changes nothing.
void ServiceStore::SetLastSpace(int64_t userId, int64_t spaceId) {
  std::lock_guard guard(Lock_);
  Db_.Prepare("UPDATE users SET last_space_id = ?2, pending = 0 WHERE id = ?1").Bind(1, userId).Bind(2, spaceId).Run();
}

// Replaces the account row as a whole, so salt, hash and round count always come from the same
// PasswordHash. Mixing an old salt with a new hash would make every later check fail.
void ServiceStore::SetPassword(int64_t userId, const PasswordHash& hash) {
  std::lock_guard guard(Lock_);
  Db_.Prepare("INSERT OR REPLACE INTO accounts (user_id, salt, hash, iterations) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, userId)
      .BindBlob(2, hash.Salt)
      .BindBlob(3, hash.Hash)
      .Bind(4, hash.Iterations)
      .Run();
}

// Nothing means the user has no account row, which is a different case from an unknown user: a
// user row can exist without one. The round count comes from the row, so hashes made with another
// count than today's default can still be checked.
std::optional<PasswordHash> ServiceStore::GetPassword(int64_t userId) {
  std::lock_guard guard(Lock_);
  auto s = Db_.Prepare("SELECT salt, hash, iterations FROM accounts WHERE user_id = ?1");
  s.Bind(1, userId);
  if (!s.Step()) return std::nullopt;
  return PasswordHash{s.Blob(0), s.Blob(1), s.Int64(2)};
}

// Follows AddUser's ID rule: 0 draws from the shared sequence, another value is stored as given.
// The creator and owner do not become members by this; membership needs its own AddMember call.
int64_t ServiceStore::AddSpace(const StoredSpace& space) {
  std::lock_guard guard(Lock_);
  const int64_t id = space.Id != 0 ? space.Id : NextId();
  Db_.Prepare("INSERT INTO spaces (id, name, kind, created_by, created_when, owner_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
      .Bind(1, id)
      .Bind(2, space.Name)
      .Bind(3, space.Kind)
      .Bind(4, space.CreatedBy)
      .Bind(5, space.CreatedWhenTicks)
      .Bind(6, space.OwnerId)
      .Run();
  return id;
}

std::optional<StoredSpace> ServiceStore::GetSpace(int64_t id) {
  std::lock_guard guard(Lock_);
  auto s = Db_.Prepare(std::string("SELECT ") + kSpaceColumns + " FROM spaces s WHERE s.id = ?1");
  s.Bind(1, id);
  if (!s.Step()) return std::nullopt;
  return ReadSpace(s);
}

// The primary key of memberships allows one row per space and user, so the join yields each space
// once without DISTINCT.
std::vector<StoredSpace> ServiceStore::SpacesOf(int64_t userId) {
  std::lock_guard guard(Lock_);
  auto s = Db_.Prepare(std::string("SELECT ") + kSpaceColumns +
                       " FROM spaces s JOIN memberships m ON m.space_id = s.id WHERE m.user_id = ?1 ORDER BY s.id");
  s.Bind(1, userId);
  std::vector<StoredSpace> result;
  while (s.Step()) result.push_back(ReadSpace(s));
  return result;
}

// Adding an existing member again is ignored through the primary key, so callers need not check
// IsMember first.
void ServiceStore::AddMember(int64_t spaceId, int64_t userId) {
  std::lock_guard guard(Lock_);
  Db_.Prepare("INSERT OR IGNORE INTO memberships (space_id, user_id) VALUES (?1, ?2)").Bind(1, spaceId).Bind(2, userId).Run();
}

bool ServiceStore::IsMember(int64_t spaceId, int64_t userId) {
  std::lock_guard guard(Lock_);
  auto s = Db_.Prepare("SELECT 1 FROM memberships WHERE space_id = ?1 AND user_id = ?2");
  s.Bind(1, spaceId).Bind(2, userId);
  return s.Step();
}

// Deletes only the membership row. Shares held by the user and the last_space_id in the user row
// stay, so a caller that wants those gone or changed must do it separately.
void ServiceStore::RemoveMember(int64_t spaceId, int64_t userId) {
  std::lock_guard guard(Lock_);
  Db_.Prepare("DELETE FROM memberships WHERE space_id = ?1 AND user_id = ?2").Bind(1, spaceId).Bind(2, userId).Run();
}

std::vector<StoredUser> ServiceStore::MembersOf(int64_t spaceId) {
  std::lock_guard guard(Lock_);
  auto s = Db_.Prepare(std::string("SELECT ") + kUserColumns +
                       " FROM users u JOIN memberships m ON m.user_id = u.id WHERE m.space_id = ?1 ORDER BY u.id");
  s.Bind(1, spaceId);
  std::vector<StoredUser> result;
  while (s.Step()) result.push_back(ReadUser(s));
  return result;
}

// Joins memberships to itself on the space, one side for each user. When both IDs are the same, a
// row can pair with itself, so the answer is true for a user with at least one space and false for
// a user with none.
bool ServiceStore::ShareASpace(int64_t userId, int64_t otherUserId) {
  std::lock_guard guard(Lock_);
  auto s = Db_.Prepare(
      "SELECT 1 FROM memberships a JOIN memberships b ON b.space_id = a.space_id WHERE a.user_id = ?1 AND "
      "b.user_id = ?2 LIMIT 1");
  s.Bind(1, userId).Bind(2, otherUserId);
  return s.Step();
}

std::vector<StoredUser> ServiceStore::MembersOfSpacesOf(int64_t userId) {
  std::lock_guard guard(Lock_);
  // The IN test is what keeps each user single: someone who shares spaces 3 and 7 with the caller
  // appears twice in the subquery but is still one row of users. A plain join would list them
  // twice. A user without any space gets an empty list, without even themselves.
  auto s = Db_.Prepare(std::string("SELECT ") + kUserColumns +
                       " FROM users u WHERE u.id IN (SELECT b.user_id FROM memberships a JOIN memberships b ON "
                       "b.space_id = a.space_id WHERE a.user_id = ?1) ORDER BY u.id");
  s.Bind(1, userId);
  std::vector<StoredUser> result;
  while (s.Step()) result.push_back(ReadUser(s));
  return result;
}

// One row exists per object and user, so sharing again replaces the right: a read-only share
// followed by a read-write one leaves only the latter, and the reverse order takes write access
// back.
void ServiceStore::AddShare(int64_t objectType, int64_t objectId, int64_t userId, bool readWrite) {
  std::lock_guard guard(Lock_);
  Db_.Prepare("INSERT OR REPLACE INTO shares (object_type, object_id, user_id, read_write) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, objectType)
      .Bind(2, objectId)
      .Bind(3, userId)
      .Bind(4, int64_t{readWrite ? 1 : 0})
      .Run();
}

std::vector<StoredShare> ServiceStore::SharesOf(int64_t objectType, int64_t objectId) {
  std::lock_guard guard(Lock_);
  auto s = Db_.Prepare(
      "SELECT user_id, read_write FROM shares WHERE object_type = ?1 AND object_id = ?2 ORDER BY user_id");
  s.Bind(1, objectType).Bind(2, objectId);
  std::vector<StoredShare> result;
  while (s.Step()) result.push_back({s.Int64(0), s.Int64(1) != 0});
  return result;
}

// Nothing means no direct share, while a result with ReadWrite false is a read-only share; callers
// must keep the two apart. Membership of a space is not considered here.
std::optional<StoredShare> ServiceStore::FindShare(int64_t objectType, int64_t objectId, int64_t userId) {
  std::lock_guard guard(Lock_);
  auto s = Db_.Prepare("SELECT user_id, read_write FROM shares WHERE object_type = ?1 AND object_id = ?2 AND user_id = ?3");
  s.Bind(1, objectType).Bind(2, objectId).Bind(3, userId);
  if (!s.Step()) return std::nullopt;
  return StoredShare{s.Int64(0), s.Int64(1) != 0};
}

void ServiceStore::RemoveShare(int64_t objectType, int64_t objectId, int64_t userId) {
  std::lock_guard guard(Lock_);
  Db_.Prepare("DELETE FROM shares WHERE object_type = ?1 AND object_id = ?2 AND user_id = ?3")
      .Bind(1, objectType)
      .Bind(2, objectId)
      .Bind(3, userId)
      .Run();
}

// mail.Id is not used: the table numbers its own rows, apart from the NextId sequence, and
// AUTOINCREMENT keeps the ID of a deleted row from being used again.
void ServiceStore::AddMail(const StoredMail& mail) {
  std::lock_guard guard(Lock_);
  Db_.Prepare("INSERT INTO outbox (recipient, subject, body) VALUES (?1, ?2, ?3)")
      .Bind(1, mail.Recipient)
      .Bind(2, mail.Subject)
      .Bind(3, mail.Body)
      .Run();
}

// Lists the mail in the order it was added. Reading leaves the rows in place, so a second call
// returns them again.
std::vector<StoredMail> ServiceStore::Outbox() {
  std::lock_guard guard(Lock_);
  auto s = Db_.Prepare("SELECT id, recipient, subject, body FROM outbox ORDER BY id");
  std::vector<StoredMail> result;
  while (s.Step()) result.push_back({s.Int64(0), s.Text(1), s.Text(2), s.Text(3)});
  return result;
}

// The claimed column is left to its default of 0, so a new invitation starts unused. The token
// hash is the primary key, and a plain INSERT makes a repeated hash an error instead of
// overwriting the earlier invitation.
void ServiceStore::AddInvitation(const StoredInvitation& invitation) {
  std::lock_guard guard(Lock_);
  Db_.Prepare(
         "INSERT INTO invitations (token_hash, user_id, inviter_id, object_type, object_id, read_write, expires) "
         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
      .BindBlob(1, invitation.TokenHash)
      .Bind(2, invitation.UserId)
      .Bind(3, invitation.InviterId)
      .Bind(4, invitation.ObjectType)
      .Bind(5, invitation.ObjectId)
      .Bind(6, int64_t{invitation.ReadWrite ? 1 : 0})
      .Bind(7, invitation.ExpiresTicks)
      .Run();
}

std::optional<StoredInvitation> ServiceStore::ClaimInvitation(const std::vector<uint8_t>& tokenHash, int64_t nowTicks) {
  std::lock_guard guard(Lock_);
  // Test and mark happen in one UPDATE, so a second claim finds claimed already at 1 and gets no
  // row. A separate SELECT before it would open a gap between the two. The expiry is exclusive: an
  // invitation with expires 1000 can be claimed at 999 but not at 1000.
  auto s = Db_.Prepare(
      "UPDATE invitations SET claimed = 1 WHERE token_hash = ?1 AND claimed = 0 AND expires > ?2 "
      "RETURNING token_hash, user_id, inviter_id, object_type, object_id, read_write, expires");
  s.BindBlob(1, tokenHash).Bind(2, nowTicks);
  if (!s.Step()) return std::nullopt;
  // The values fill StoredInvitation in its declared field order, which the RETURNING list
  // follows; the three have to change together. They are copied out before Run moves the statement
  // off the row.
  StoredInvitation invitation{s.Blob(0), s.Int64(1), s.Int64(2), s.Int64(3), s.Int64(4), s.Int64(5) != 0, s.Int64(6)};
  s.Run();
  return invitation;
}

// Inserts or overwrites by kind and ID, and stores the version as given without comparing it to
// the one already there. A check for a stale version has to come before this call, inside the same
// Transaction, so that no other thread writes in between.
void ServiceStore::PutObject(const StoredObject& object) {
  std::lock_guard guard(Lock_);
  Db_.Prepare(
         "INSERT OR REPLACE INTO objects (kind, id, space_id, project_id, version, data) "
         "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
      .Bind(1, object.Kind)
      .Bind(2, object.Id)
      .Bind(3, object.SpaceId)
      .Bind(4, object.ProjectId)
      .Bind(5, object.Version)
      .BindBlob(6, object.Data)
      .Run();
}

// Both parts of the key are needed, since the table allows the same ID under two kinds.
std::optional<StoredObject> ServiceStore::GetObject(const std::string& kind, int64_t id) {
  std::lock_guard guard(Lock_);
  auto s = Db_.Prepare("SELECT kind, id, space_id, project_id, version, data FROM objects WHERE kind = ?1 AND id = ?2");
  s.Bind(1, kind).Bind(2, id);
  if (!s.Step()) return std::nullopt;
  return ReadObject(s);
}

std::vector<StoredObject> ServiceStore::ObjectsOfSpace(const std::string& kind, int64_t spaceId) {
  std::lock_guard guard(Lock_);
  auto s = Db_.Prepare(
      "SELECT kind, id, space_id, project_id, version, data FROM objects WHERE kind = ?1 AND space_id = ?2 ORDER BY id");
  s.Bind(1, kind).Bind(2, spaceId);
  std::vector<StoredObject> result;
  while (s.Step()) result.push_back(ReadObject(s));
  return result;
}

std::vector<StoredObject> ServiceStore::ObjectsOfProject(const std::string& kind, int64_t projectId) {
  std::lock_guard guard(Lock_);
  auto s = Db_.Prepare(
      "SELECT kind, id, space_id, project_id, version, data FROM objects WHERE kind = ?1 AND project_id = ?2 "
      "ORDER BY id");
  s.Bind(1, kind).Bind(2, projectId);
  std::vector<StoredObject> result;
  while (s.Step()) result.push_back(ReadObject(s));
  return result;
}

// Searches by ID alone, across all kinds. For an object 42 in space 7, asking with space 7 gives
// nothing, and asking with space 8 gives its kind. Nothing is therefore no proof that the object
// exists.
std::optional<std::string> ServiceStore::KindOutsideSpace(int64_t id, int64_t spaceId) {
  std::lock_guard guard(Lock_);
  auto s = Db_.Prepare("SELECT kind FROM objects WHERE id = ?1 AND space_id <> ?2 LIMIT 1");
  s.Bind(1, id).Bind(2, spaceId);
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

void ServiceStore::RemoveObject(const std::string& kind, int64_t id) {
  std::lock_guard guard(Lock_);
  Db_.Prepare("DELETE FROM objects WHERE kind = ?1 AND id = ?2").Bind(1, kind).Bind(2, id).Run();
}

// Temporary IDs are looked up together with the client's bytes, because two clients may each use
// the same number for different objects.
std::optional<LedgerInsert> ServiceStore::LedgerInsertOf(const std::vector<uint8_t>& client, int64_t clientId) {
  std::lock_guard guard(Lock_);
  auto s = Db_.Prepare("SELECT final_id, kind FROM ledger_inserts WHERE client = ?1 AND temp_id = ?2");
  s.BindBlob(1, client).Bind(2, clientId);
  if (!s.Step()) return std::nullopt;
  return LedgerInsert{s.Int64(0), s.Text(1)};
}

// Recording the same temporary ID again overwrites the final ID and kind and renews the date, so
// the entry also survives longer before TrimLedger drops it.
void ServiceStore::PutLedgerInsert(const std::vector<uint8_t>& client, int64_t clientId, const LedgerInsert& insert,
                                   int64_t nowTicks) {
  std::lock_guard guard(Lock_);
  Db_.Prepare(
         "INSERT OR REPLACE INTO ledger_inserts (client, temp_id, final_id, kind, recorded) VALUES (?1, ?2, ?3, ?4, ?5)")
      .BindBlob(1, client)
      .Bind(2, clientId)
      .Bind(3, insert.FinalId)
      .Bind(4, insert.Kind)
      .Bind(5, nowTicks)
      .Run();
}

std::optional<LedgerChange> ServiceStore::LedgerChangeOf(const std::vector<uint8_t>& client, int64_t id) {
  std::lock_guard guard(Lock_);
  auto s = Db_.Prepare(
      "SELECT sent_version, stored_version, deleted FROM ledger_changes WHERE client = ?1 AND object_id = ?2");
  s.BindBlob(1, client).Bind(2, id);
  if (!s.Step()) return std::nullopt;
  return LedgerChange{s.Int64(0), s.Int64(1), s.Int64(2) != 0};
}

// The key is client and object, so only the latest change of an object by a client is kept; an
// earlier sent version can no longer be looked up once a newer one is recorded.
void ServiceStore::PutLedgerChange(const std::vector<uint8_t>& client, int64_t id, const LedgerChange& change,
                                   int64_t nowTicks) {
  std::lock_guard guard(Lock_);
  Db_.Prepare(
         "INSERT OR REPLACE INTO ledger_changes (client, object_id, sent_version, stored_version, deleted, recorded) "
         "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
      .BindBlob(1, client)
      .Bind(2, id)
      .Bind(3, change.SentVersion)
      .Bind(4, change.StoredVersion)
      .Bind(5, int64_t{change.Deleted ? 1 : 0})
      .Bind(6, nowTicks)
      .Run();
}

// An entry recorded exactly at beforeTicks stays. The value must be on the same clock as the
// nowTicks given to the two Put methods. The indexes on recorded let both deletes find old rows
// without reading the whole tables.
void ServiceStore::TrimLedger(int64_t beforeTicks) {
  std::lock_guard guard(Lock_);
  Db_.Prepare("DELETE FROM ledger_inserts WHERE recorded < ?1").Bind(1, beforeTicks).Run();
  Db_.Prepare("DELETE FROM ledger_changes WHERE recorded < ?1").Bind(1, beforeTicks).Run();
}

}  // namespace zelqo::service

// ServiceStore: what the local service keeps in SQLite, so data survives a restart.
//
// Accounts, users, spaces, memberships, shares, invitations, the mail outbox and the update
// ledger are plain tables. Each
// master-data and project object is kept as its struct's codec encoding under indexed keys
// (kind, ID, space, project, version). Every value reaches SQL as a bound parameter.
//
// Thread rules: one lock guards the store; every operation takes it.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "service/store/PasswordHash.h"
#include "service/store/SqliteDatabase.h"

namespace zelqo::service {

struct StoredUser {
  int64_t Id = 0;
  std::string FirstName, LastName, Email, Initials, Organization;
  int64_t LastSpaceId = 0;
  // Invited but never logged in.
  bool Pending = false;
};

struct StoredSpace {
  int64_t Id = 0;
  std::string Name;
  int64_t Kind = 0;
  int64_t CreatedBy = 0;
  int64_t CreatedWhenTicks = 0;
  int64_t OwnerId = 0;
};

struct StoredShare {
  int64_t UserId = 0;
  bool ReadWrite = false;
};

struct StoredMail {
  int64_t Id = 0;
  std::string Recipient, Subject, Body;
};

// An invitation waits for its link to be opened; only a hash of the link's token is kept.
struct StoredInvitation {
  std::vector<uint8_t> TokenHash;
  // The invited user (an account, or a pending user made for the address).
  int64_t UserId = 0;
  int64_t InviterId = 0;
  // What the invitation gives: a share of the object (ObjectType ordinal and ID).
  int64_t ObjectType = 0;
  int64_t ObjectId = 0;
  bool ReadWrite = false;
  int64_t ExpiresTicks = 0;
};

// What the update ledger (service/ops/UpdateLedger.h) keeps of an insert and of a change.
struct LedgerInsert {
  int64_t FinalId = 0;
  // The struct's class name: a temporary ID names one object of one kind.
  std::string Kind;
};
struct LedgerChange {
  int64_t SentVersion = 0;
  int64_t StoredVersion = 0;
  bool Deleted = false;
};

struct StoredObject {
  std::string Kind;
  int64_t Id = 0;
  int64_t SpaceId = 0;
  int64_t ProjectId = 0;
  int64_t Version = 0;
  std::vector<uint8_t> Data;
};

class ServiceStore {
 public:
  explicit ServiceStore(const std::string& path);

  // Runs work as one transaction; other threads wait until it ends.
  template <class Work>
  void Transaction(Work&& work) {
    std::lock_guard guard(Lock_);
    SqliteTransaction transaction(Db_);
    work();
    transaction.Commit();
  }

  // True when any account exists (a seed then leaves the database alone).
  bool HasData();
  // A fresh identity for any stored thing; one sequence keeps IDs unique across kinds.
  int64_t NextId();
  // Makes NextId answer above id from now on.
  void ReserveIdsUpTo(int64_t id);

  int64_t AddUser(const StoredUser& user);
  std::optional<StoredUser> FindUserByEmail(const std::string& email);
  std::optional<StoredUser> GetUser(int64_t id);
  void SetLastSpace(int64_t userId, int64_t spaceId);
  void SetPassword(int64_t userId, const PasswordHash& hash);
  std::optional<PasswordHash> GetPassword(int64_t userId);

  int64_t AddSpace(const StoredSpace& space);
  std::optional<StoredSpace> GetSpace(int64_t id);
  std::vector<StoredSpace> SpacesOf(int64_t userId);
  void AddMember(int64_t spaceId, int64_t userId);
  bool IsMember(int64_t spaceId, int64_t userId);
  void RemoveMember(int64_t spaceId, int64_t userId);
  std::vector<StoredUser> MembersOf(int64_t spaceId);
  // True when both users are members of one space.
  bool ShareASpace(int64_t userId, int64_t otherUserId);
  // The members of every space the user belongs to, the user included, each once, by ID.
  std::vector<StoredUser> MembersOfSpacesOf(int64_t userId);

  void AddShare(int64_t objectType, int64_t objectId, int64_t userId, bool readWrite);
  std::vector<StoredShare> SharesOf(int64_t objectType, int64_t objectId);
  std::optional<StoredShare> FindShare(int64_t objectType, int64_t objectId, int64_t userId);
  void RemoveShare(int64_t objectType, int64_t objectId, int64_t userId);

  void AddMail(const StoredMail& mail);
  std::vector<StoredMail> Outbox();

  void AddInvitation(const StoredInvitation& invitation);
  // Marks the invitation with the token's hash used and answers it, when it is there, unused
  // and not expired at nowTicks; else nothing. One caller can claim it, however many try.
  std::optional<StoredInvitation> ClaimInvitation(const std::vector<uint8_t>& tokenHash, int64_t nowTicks);

  void PutObject(const StoredObject& object);
  std::optional<StoredObject> GetObject(const std::string& kind, int64_t id);
  // In ID order.
  std::vector<StoredObject> ObjectsOfSpace(const std::string& kind, int64_t spaceId);
  std::vector<StoredObject> ObjectsOfProject(const std::string& kind, int64_t projectId);
  void RemoveObject(const std::string& kind, int64_t id);
  // The kind of an object with the ID that lies in another space than spaceId; nothing when
  // there is none (the ID names nothing stored, or only objects of that space).
  std::optional<std::string> KindOutsideSpace(int64_t id, int64_t spaceId);

  // The update ledger, by the client id's bytes; nowTicks dates an entry for the trim.
  std::optional<LedgerInsert> LedgerInsertOf(const std::vector<uint8_t>& client, int64_t clientId);
  void PutLedgerInsert(const std::vector<uint8_t>& client, int64_t clientId, const LedgerInsert& insert,
                       int64_t nowTicks);
  std::optional<LedgerChange> LedgerChangeOf(const std::vector<uint8_t>& client, int64_t id);
  void PutLedgerChange(const std::vector<uint8_t>& client, int64_t id, const LedgerChange& change, int64_t nowTicks);
  // Drops what was recorded before the time.
  void TrimLedger(int64_t beforeTicks);

 private:
  void CreateSchema();

  std::recursive_mutex Lock_;
  SqliteDatabase Db_;
};

}  // namespace zelqo::service

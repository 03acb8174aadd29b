// "ZelqoService": the operations on the logged-in user's current space. Every call needs a
// session whose user is still a member of that space; writing and inviting need write
// access (service/ops/Rights.h). The decoded in parameters are recorded while a test asks
// for them (ServiceState::ReceivedCalls).
#include <algorithm>
#include <map>
#include <set>

#include "framework/system/CDateTime.h"
#include "remote/contract/MessageValues.h"
#include "service/ops/Invitations.h"
#include "service/ops/Operations.h"
#include "service/ops/Records.h"
#include "service/ops/Rights.h"
#include "service/ops/UpdateBatch.h"
#include "service/store/StructCodec.h"

namespace zelqo::service {

namespace {

using namespace contract;

// Reads the in parameters and records them in order.
class Ins {
 public:
  explicit Ins(CallContext& call) : Call_(call) { Received_.Operation = call.Request.MessageName(); }
  // The values are recorded without their names, so a reader of ReceivedCalls tells them apart by
  // the order in which the operation asked for them.
  int64_t Int64(const char* name) {
    const int64_t v = ReadInt64Value(Call_.Request, name);
    Received_.Ins.emplace_back(v);
    return v;
  }
  template <class E>
  E Enum(const char* name, const TROEnumType& type) {
    const E v = ReadEnum<E>(Call_.Request, name, type);
    // Kept as its number, so an enum and an Int64 parameter look alike in the record.
    Received_.Ins.emplace_back(static_cast<int64_t>(v));
    return v;
  }
  CString Text(const char* name) {
    CString v = ReadWideStringValue(Call_.Request, name);
    Received_.Ins.emplace_back(v);
    return v;
  }
  template <class A>
  Ref<A> Array(const char* name) {
    Ref<A> v = ReadArrayAs<A>(Call_.Request, name);
    // The record shares the array with the operation instead of copying it. ApplyUpdateBatch works
    // on clones of the structs, so the record still shows what the client sent.
    Received_.Ins.emplace_back(Ref<TROComplexType>(v));
    return v;
  }
  // After the last parameter: nothing may trail; the call is recorded.
  void End() {
    // Checked before the record is made, so a call refused for trailing data leaves none.
    // Received_ is moved out below, which allows one End per call.
    Call_.Request.CheckEnd();
    std::lock_guard guard(Call_.State.Lock);
    if (Call_.State.KeepingRequests) Call_.State.ReceivedCalls.push_back(std::move(Received_));
  }

 private:
  CallContext& Call_;
  ReceivedCall Received_;
};

// Objects as the client receives them: carrying their data, no change pending.
template <class T>
Ref<T> Delivered(const StoredObject& object) {
  // The stored bytes were written with ContainsData false (Normalised in UpdateBatch.cpp), so the
  // flag has to be set again after decoding.
  Ref<T> value = DecodeStruct<T>(object.Data);
  value->set_ContainsData(true);
  value->set_State(UpdateState_None);
  return value;
}

// kind selects the stored records and T decodes them, so the two must name the same class.
// Projects listed this way carry no tasks, dependencies or requirements; LoadProject adds those.
template <class A, class T>
Ref<A> SpaceObjects(CallContext& call, const char* kind, int64_t spaceId) {
  auto result = MakeRef<A>();
  for (const StoredObject& object : call.State.Store.ObjectsOfSpace(kind, spaceId)) result->Add(Delivered<T>(object));
  return result;
}

// Each task after its parent; siblings by SortOrder, then ID.
Ref<TaskArray> TasksInOutlineOrder(CallContext& call, int64_t projectId) {
  // Groups the tasks by parent, sorts each group, then walks the tree depth first with an explicit
  // stack, so deep outlines cost no call depth.
  std::vector<Ref<Task>> tasks;
  for (const StoredObject& object : call.State.Store.ObjectsOfProject("Task", projectId))
    tasks.push_back(Delivered<Task>(object));
  std::map<int64_t, const Task*> byId;
  for (const Ref<Task>& t : tasks) byId[t->get_ID()] = t.get();
  std::map<int64_t, std::vector<Ref<Task>>> children;
  for (const Ref<Task>& t : tasks) {
    // A parent outside the project makes the task a root, so no task is lost.
    const int64_t parent = byId.contains(t->get_ParentID()) && t->get_ParentID() != t->get_ID() ? t->get_ParentID() : 0;
    // Roots are filed under 0. A task that names itself as parent is one too: filed under its own
    // ID, the walk from children[0] would not reach it.
    children[parent].push_back(t);
  }
  for (auto& [parent, list] : children)
    std::sort(list.begin(), list.end(), [](const Ref<Task>& a, const Ref<Task>& b) {
      // std::sort does not keep the order of equal elements; the ID as second key gives the same
      // outline on every load.
      return a->get_SortOrder() != b->get_SortOrder() ? a->get_SortOrder() < b->get_SortOrder()
                                                      : a->get_ID() < b->get_ID();
    });
  auto result = MakeRef<TaskArray>();
  // Pushed in reverse so that the first sibling is on top. With roots A and B and a child A1 of A,
  // the stack starts as B, A; A is taken, A1 goes on top of B, and the result is A, A1, B. For a
  // project without tasks, children[0] creates an empty list and the result is empty.
  std::vector<Ref<Task>> stack(children[0].rbegin(), children[0].rend());
  while (!stack.empty()) {
    Ref<Task> task = std::move(stack.back());
    stack.pop_back();
    result->Add(task);
    auto it = children.find(task->get_ID());
    if (it != children.end()) stack.insert(stack.end(), it->second.rbegin(), it->second.rend());
  }
  return result;
}

Ref<contract::Project> LoadProject(CallContext& call, const Session& session, int64_t id) {
  std::optional<StoredObject> object = call.State.Store.GetObject("Project", id);
  // An unknown ID and a project of another space give the same null. No further rights check is
  // needed, because every member of a space may at least read its projects.
  if (!object || object->SpaceId != session.SpaceId) return nullptr;
  Ref<contract::Project> project = Delivered<contract::Project>(*object);
  // ApplyUpdates strips these three lists from a project before storing it, so they are put
  // together here from the parts' own records.
  project->set_Tasks(TasksInOutlineOrder(call, id));
  auto dependencies = MakeRef<DependencyArray>();
  for (const StoredObject& o : call.State.Store.ObjectsOfProject("Dependency", id))
    dependencies->Add(Delivered<Dependency>(o));
  project->set_Dependencies(dependencies);
  auto requirements = MakeRef<ResourceRequirementArray>();
  for (const StoredObject& o : call.State.Store.ObjectsOfProject("ResourceRequirement", id))
    requirements->Add(Delivered<ResourceRequirement>(o));
  project->set_ResourceRequirements(requirements);
  return project;
}

Ref<SpaceArray> Spaces(CallContext& call, const Session& session) {
  ServiceStore& store = call.State.Store;
  auto result = MakeRef<SpaceArray>();
  for (const StoredSpace& stored : store.SpacesOf(session.UserId)) {
    Ref<Space> space = result->Add();
    space->set_ID(stored.Id);
    space->set_ContainsData(true);
    space->set_Name(Text(stored.Name));
    // When the creator is no longer found, CreatedBy stays unset and the space is still listed.
    // The creator's InsideMySpace refers to the space being listed, not to the session's.
    if (std::optional<StoredUser> creator = store.GetUser(stored.CreatedBy))
      space->set_CreatedBy(UserStruct(*creator, store.IsMember(stored.Id, creator->Id)));
    space->get_CreatedWhen()->set_Ticks(stored.CreatedWhenTicks);
    space->set_IsOwner(stored.OwnerId == session.UserId);
    space->set_IsActive(stored.Id == session.SpaceId);
    space->set_Kind(static_cast<SpaceType>(stored.Kind));
  }
  return result;
}

bool InSpace(CallContext& call, const Session& session, const char* kind, int64_t id) {
  // False both for an object that does not exist and for one of another space, so a refusal built
  // on it does not tell which it was.
  std::optional<StoredObject> object = call.State.Store.GetObject(kind, id);
  return object && object->SpaceId == session.SpaceId;
}

// What an invitation gives, once the caller is found to hold write access to it (so it never
// gives more than the caller's own); a refusal names what the caller may not do.
InvitationGrant CheckedGrant(CallContext& call, const Session& session, ObjectType inviteFor, int64_t invitationId,
                             AccessRight rights) {
  ServiceStore& store = call.State.Store;
  // Covers the session's space alone; another space named by the invitation goes through
  // SpaceAccessOf below.
  SessionRights own(store, session.SpaceId, session.UserId);
  const bool readWrite = rights == AccessRight_ReadWrite;
  switch (inviteFor) {
    case ObjectType_Space:
    case ObjectType_Resource: {
      // A resource's user joins the space; the resource editor sends -1 for a new resource.
      const int64_t spaceId = inviteFor == ObjectType_Space && invitationId > 0 ? invitationId : session.SpaceId;
      // In a session on space 5, a space invitation with ID 12 asks about space 12, while one with
      // 0 or -1 means space 5. A resource invitation means space 5 whatever its ID.
      const Access access = spaceId == session.SpaceId ? own.OnSpace() : SpaceAccessOf(store, spaceId, session.UserId);
      if (access == Access::None) Refuse("You are not a member of this space");
      // Write access is required even when the invitation grants no more than reading.
      if (access != Access::Write) Refuse("You may only read this space, so you cannot invite others to it");
      return {ObjectType_Space, spaceId, readWrite};
    }
    case ObjectType_Project: {
      // Has to come before OnProject, which takes it for granted that the project lies in the
      // session's space.
      if (!InSpace(call, session, "Project", invitationId)) Refuse("The project is not in the current space");
      if (own.OnProject(invitationId) != Access::Write)
        Refuse("You may only read this project, so you cannot share it with others");
      return {ObjectType_Project, invitationId, readWrite};
    }
    default:
      Refuse("Invitations are for a space, a resource or a project");
  }
}

// The invited user as the caller may see it: a user the caller shares no space with shows
// only the ID and the address the caller typed.
Ref<User> InvitedUser(ServiceStore& store, const Session& session, const StoredUser& user, const std::string& email) {
  if (store.ShareASpace(session.UserId, user.Id)) return UserStruct(user, store.IsMember(session.SpaceId, user.Id));
  // Built from the typed address instead of user.Email, and with empty names, so an account that
  // existed before looks the same in the answer as one just added.
  return UserStruct(StoredUser{user.Id, "", "", email, "", "", 0, false}, false);
}

Ref<User> InviteNewUser(CallContext& call, const Session& session, const CString& emailText, ObjectType inviteFor,
                        int64_t invitationId, AccessRight rights) {
  ServiceStore& store = call.State.Store;
  // Rights and address are checked before the transaction, so a refused invitation adds no user
  // and sends no mail.
  const InvitationGrant grant = CheckedGrant(call, session, inviteFor, invitationId, rights);
  const std::string email = Utf8(emailText);
  if (!LooksLikeEmail(email)) Refuse("'" + email + "' is not an e-mail address");
  const std::string baseUrl = "http://127.0.0.1:" + std::to_string(call.State.Port.load());
  std::optional<StoredUser> user;
  // Search, new account and invitation share one transaction: a failure on the way leaves no
  // pending account behind, and two invitations to one new address cannot both find it missing.
  store.Transaction([&] {
    user = store.FindUserByEmail(email);
    if (!user) {
      StoredUser pending{0, "", "", email, "", "", 0, true};
      // The record starts with ID 0 and takes the one the store hands out; the invitation and the
      // answer below both need the final ID.
      pending.Id = store.AddUser(pending);
      user = pending;
    }
    // The access waits for the address's owner to open the mail's link.
    SendInvitation(store, *user, session.UserId, grant, baseUrl, CDateTime::UtcNow().Ticks());
  });
  return InvitedUser(store, session, *user, email);
}

// Only a user the caller already works with: any other ID answers as an unknown one, so IDs
// are no directory of the service's users.
bool InviteExistingUser(CallContext& call, const Session& session, int64_t userId, ObjectType inviteFor,
                        int64_t invitationId, AccessRight rights) {
  ServiceStore& store = call.State.Store;
  const InvitationGrant grant = CheckedGrant(call, session, inviteFor, invitationId, rights);
  // Tested after CheckedGrant, so a caller without write access is refused before learning whether
  // the ID is known to it.
  if (!store.ShareASpace(session.UserId, userId)) return false;
  bool added = false;
  // Unlike InviteNewUser, this applies the grant at once, without a mail to confirm. The result is
  // what ApplyGrant reports.
  store.Transaction([&] { added = ApplyGrant(store, userId, grant); });
  return added;
}

// The members of every space the caller belongs to: the people it may invite.
Ref<UserArray> Users(CallContext& call, const Session& session) {
  ServiceStore& store = call.State.Store;
  // Members of the current space, used to set InsideMySpace. If the caller belongs to spaces 5 and
  // 8 and the session is on 5, someone who is only in 8 is listed with the flag false.
  std::set<int64_t> here;
  for (const StoredUser& user : store.MembersOf(session.SpaceId)) here.insert(user.Id);
  auto users = MakeRef<UserArray>();
  for (const StoredUser& user : store.MembersOfSpacesOf(session.UserId)) users->Add(UserStruct(user, here.contains(user.Id)));
  return users;
}

void RevokeShare(CallContext& call, const Session& session, ObjectType type, int64_t userId, int64_t objectId) {
  ServiceStore& store = call.State.Store;
  std::optional<StoredSpace> space = store.GetSpace(session.SpaceId);
  // Ownership is asked for, not write access: a member with a read-write share can invite others
  // but cannot revoke.
  if (!space || space->OwnerId != session.UserId) Refuse("Only the owner of the space can revoke a share");
  // Without this the owner could drop its own membership, and OnSpace answers None for a
  // non-member even if it owns the space.
  if (userId == session.UserId) Refuse("The owner's own access cannot be revoked");
  if (type == ObjectType_Space) {
    if (objectId != session.SpaceId) Refuse("The space is not the current space");
    // Removing the share alone would leave the user a member who can still read the space;
    // membership has to go in the same transaction.
    store.Transaction([&] {
      store.RemoveShare(ObjectType_Space, objectId, userId);
      store.RemoveMember(objectId, userId);
    });
    // Out at once: no further push reaches the revoked member's sessions.
    call.State.SessionTable.DropUserInSpace(userId, objectId);
  } else {
    if (!InSpace(call, session, "Project", objectId)) Refuse("The project is not in the current space");
    // The member falls back to its access to the space. If the project share was read-only and the
    // space share is read-write, revoking therefore gives write access to the project.
    store.RemoveShare(type, objectId, userId);
  }
}

Ref<ShareArray> Shares(CallContext& call, const Session& session, ObjectType type, int64_t id) {
  ServiceStore& store = call.State.Store;
  auto result = MakeRef<ShareArray>();
  // A space may be any the user belongs to, while a project must lie in the current one. What is
  // not visible gives an empty list, not a refusal.
  const bool visible = type == ObjectType_Space ? store.IsMember(id, session.UserId) : InSpace(call, session, "Project", id);
  if (!visible) return result;
  for (const StoredShare& share : store.SharesOf(type, id)) {
    std::optional<StoredUser> user = store.GetUser(share.UserId);
    // A share whose user is no longer stored is skipped; the other shares are still listed.
    if (!user) continue;
    Ref<Share> item = result->Add();
    item->set_AccessibleBy(UserStruct(*user, store.IsMember(session.SpaceId, user->Id)));
    item->set_ReadWriteAccess(share.ReadWrite);
  }
  return result;
}

}  // namespace

void RunZelqoService(CallContext& call) {
  // A copy taken at the start: later changes to the session table do not alter the space or user
  // this call works with.
  const Session session = RequireSession(call.State, call.Client);
  const std::string& operation = call.Request.MessageName();
  ServiceStore& store = call.State.Store;
  // Each branch reads its parameters and calls End before it does any work, so a malformed call is
  // turned away before it changes anything. New operations should keep that order.
  Ins ins(call);
  TROBinMessage& answer = call.Answer;
  if (operation == "Calendars") {
    ins.End();
    WriteArrayOf(answer, "Result", SpaceObjects<CalendarArray, contract::Calendar>(call, "Calendar", session.SpaceId));
  } else if (operation == "Spaces") {
    ins.End();
    WriteArrayOf(answer, "Result", Spaces(call, session));
  } else if (operation == "SwitchSpace") {
    const int64_t spaceId = ins.Int64("SpaceID");
    ins.End();
    // Must precede the update, since later calls take the session's space from the table.
    if (!store.IsMember(spaceId, session.UserId)) Refuse("You are not a member of this space");
    call.State.SessionTable.Update(call.Client, [&](Session& s) {
      s.SpaceId = spaceId;
      // These projects belong to the space just left. PushAppliedUpdates uses the set to decide
      // who receives tasks, dependencies and requirements.
      s.OpenProjects.clear();
    });
    store.SetLastSpace(session.UserId, spaceId);
  } else if (operation == "Resources") {
    ins.End();
    WriteArrayOf(answer, "Result", SpaceObjects<ResourceArray, Resource>(call, "Resource", session.SpaceId));
  } else if (operation == "ResourceClasses") {
    ins.End();
    WriteArrayOf(answer, "Result",
                 SpaceObjects<ResourceClassArray, ResourceClass>(call, "ResourceClass", session.SpaceId));
  } else if (operation == "Project") {
    const int64_t id = ins.Int64("ID");
    ins.End();
    Ref<contract::Project> project = LoadProject(call, session, id);
    Ref<UpdateableObjectArray> imports;
    if (project) {
      // From here on the session receives other clients' changes to the project's parts. An ID
      // that loaded nothing is not marked open.
      call.State.SessionTable.Update(call.Client, [&](Session& s) { s.OpenProjects.insert(id); });
      // Looking up and erasing under one lock hands waiting imports to a single call; the next
      // load of the project gets an empty array.
      std::lock_guard guard(call.State.Lock);
      if (auto it = call.State.NextImports.find(id); it != call.State.NextImports.end()) {
        // The reference is taken before the erase, which destroys the map's entry.
        imports = it->second;
        call.State.NextImports.erase(it);
      }
    }
    WriteStructOf(answer, "Result", project);
    WriteArrayOf(answer, "Imports", imports ? imports : MakeRef<UpdateableObjectArray>());
  } else if (operation == "UnloadProject") {
    const int64_t id = ins.Int64("ID");
    ins.End();
    // Stops pushes of the project's parts. Changes to the project struct itself still arrive, as
    // ReachesSession lets every other kind through.
    call.State.SessionTable.Update(call.Client, [&](Session& s) { s.OpenProjects.erase(id); });
  } else if (operation == "Projects") {
    ins.End();
    WriteArrayOf(answer, "Result", SpaceObjects<ProjectArray, contract::Project>(call, "Project", session.SpaceId));
  } else if (operation == "UnitOfMeasure") {
    ins.End();
    WriteArrayOf(answer, "Result", SpaceObjects<UOMArray, UOM>(call, "UOM", session.SpaceId));
  } else if (operation == "InviteNewUser") {
    // Each parameter is read in a statement of its own. As arguments of one call they could be
    // read in any order, because C++ leaves the order of argument evaluation open.
    const CString email = ins.Text("Email");
    const auto inviteFor = ins.Enum<ObjectType>("InviteFor", ObjectTypeType);
    const int64_t invitationId = ins.Int64("InvitationID");
    const auto rights = ins.Enum<AccessRight>("Rights", AccessRightType);
    ins.End();
    WriteStructOf(answer, "Result", InviteNewUser(call, session, email, inviteFor, invitationId, rights));
  } else if (operation == "InviteExistingUser") {
    const int64_t userId = ins.Int64("ID");
    const auto inviteFor = ins.Enum<ObjectType>("InviteFor", ObjectTypeType);
    const int64_t invitationId = ins.Int64("InvitationID");
    const auto rights = ins.Enum<AccessRight>("Rights", AccessRightType);
    ins.End();
    WriteBoolean(answer, "Result", InviteExistingUser(call, session, userId, inviteFor, invitationId, rights));
  } else if (operation == "Users") {
    ins.End();
    WriteArrayOf(answer, "Result", Users(call, session));
  } else if (operation == "Shares") {
    const auto type = ins.Enum<ObjectType>("AType", ObjectTypeType);
    const int64_t id = ins.Int64("ID");
    ins.End();
    WriteArrayOf(answer, "Result", Shares(call, session, type, id));
  } else if (operation == "RevokeShare") {
    const auto type = ins.Enum<ObjectType>("AType", ObjectTypeType);
    const int64_t userId = ins.Int64("UserID");
    const int64_t objectId = ins.Int64("ObjectID");
    ins.End();
    RevokeShare(call, session, type, userId, objectId);
  } else if (operation == "ApplyUpdates") {
    const Ref<UpdateableObjectArray> updates = ins.Array<UpdateableObjectArray>("Updates");
    ins.End();
    // Refused structs do not end the call: they come back in batch.Answer marked Failed, next to
    // those that were applied.
    AppliedBatch batch = ApplyUpdateBatch(store, call.State.Refusals, session, call.Client, updates);
    WriteArrayOf(answer, "Result", batch.Answer);
    // Runs after the transaction has returned, so other sessions hear nothing of a batch that was
    // rolled back. The sender is left out, having its answer already.
    PushAppliedUpdates(call.State.SessionTable, call.Client, session.SpaceId, batch.Pushed);
  } else {
    // End is not called here, so an unknown operation is not recorded in ReceivedCalls.
    RefuseUnknown(call);
  }
}

}  // namespace zelqo::service

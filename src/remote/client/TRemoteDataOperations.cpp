// The service client's operations on spaces, users, shares and invitations, and the loads into
// the project model.
#include <utility>

#include "framework/collections/CArrayList.h"
#include "framework/threading/EventPump.h"
#include "remote/client/TRemoteData.h"
#include "remote/mapping/ModelLoads.h"
#include "remote/mapping/OnlineRecords.h"
#include "remote/mapping/StructReaders.h"
#include "remote/mapping/WireValues.h"

namespace zelqo {

namespace {

// Lets the items go one by one (LetEventsThroughWhileFreeing); items that another holder still
// reads (an in-process service keeps what it answered) stay as they are.
template <class Array>
void ReleaseEach(Ref<Array> items) {
  if (!items || items->GetRefCount() != 1) return;
  for (int32_t i = items->get_Count() - 1; i >= 0; --i) {
    items->set_Items(i, nullptr);
    LetEventsThroughWhileFreeing();
  }
}

}  // namespace

Ref<IUser> TRemoteData::InviteNewUser(const CString& email, ObjectType inviteFor, int64_t invitationID,
                                      AccessRight rights) {
  OperationHold hold(*this);
  Ref<contract::User> wire = WithSession([&] { return Zelqo()->InviteNewUser(email, inviteFor, invitationID, rights); });
  return wire ? WireUserToUser(wire) : nullptr;
}

bool TRemoteData::InviteExistingUser(int64_t id, ObjectType inviteFor, int64_t invitationID, AccessRight rights) {
  OperationHold hold(*this);
  return WithSession([&] { return Zelqo()->InviteExistingUser(id, inviteFor, invitationID, rights); });
}

Ref<IList> TRemoteData::GetSpaces() {
  OperationHold hold(*this);
  Ref<contract::SpaceArray> spaces = WithSession([&] { return Zelqo()->Spaces(); });
  SessionSpace_ = ActiveSpaceOf(spaces);
  return SpacesFromWire(spaces);
}

Ref<IList> TRemoteData::GetShares(ObjectType type, int64_t id) {
  OperationHold hold(*this);
  return SharesFromWire(WithSession([&] { return Zelqo()->Shares(type, id); }));
}

void TRemoteData::SwitchSpace(int64_t spaceID) {
  OperationHold hold(*this);
  WithSession([&] { return Zelqo()->SwitchSpace(spaceID); });
  SessionSpace_ = spaceID;
}

bool TRemoteData::RevokeShare(ObjectType type, int64_t userID, int64_t objectID) {
  OperationHold hold(*this);
  try {
    WithSession([&] { return Zelqo()->RevokeShare(type, userID, objectID); });
    return true;
  } catch (const EROException& error) {
    ShowServerError(error);
    return false;
  }
}

Ref<IList> TRemoteData::GetUsers() {
  OperationHold hold(*this);
  return UsersFromWire(WithSession([&] { return Zelqo()->Users(); }));
}

void TRemoteData::LoadProjects(const Ref<IScheduleApplication>& application, const Ref<IList>& target) {
  OperationHold hold(*this);
  AddProjectModules(WithSession([&] { return Zelqo()->Projects(); }), application, target);
}

void TRemoteData::LoadProject(const Ref<IScheduleApplication>& application, const Ref<IProject>& project,
                              const Ref<IServerUpdateHandler>& handler) {
  OperationHold hold(*this);
  Ref<contract::UpdateableObjectArray> imports;
  Ref<contract::Project> wire = WithSession([&] { return Zelqo()->Project(ToWireID(project->get_ID()), imports); });
  if (imports && imports->get_Count() > 0) {
    // What came in by an import is merged before the project's own tasks are read.
    Ref<IList> updates = MakeRef<CArrayList>();
    for (int32_t i = 0; i < imports->get_Count(); ++i) updates->Add(CObject(imports->get_Items(i)));
    MergeServerUpdates(handler, updates);
  }
  if (!wire) return;
  ReadProject(*wire, project, application);
  // The answer's structs go one by one, the windows getting their events in between
  // (LetEventsThroughWhileFreeing): a project of 50,000 tasks held the window for 50 ms while
  // they went at once.
  Ref<contract::TaskArray> tasks = wire->get_Tasks();
  Ref<contract::DependencyArray> dependencies = wire->get_Dependencies();
  Ref<contract::ResourceRequirementArray> requirements = wire->get_ResourceRequirements();
  wire->set_Tasks(nullptr);
  wire->set_Dependencies(nullptr);
  wire->set_ResourceRequirements(nullptr);
  ReleaseEach(std::move(tasks));
  ReleaseEach(std::move(dependencies));
  ReleaseEach(std::move(requirements));
}

void TRemoteData::LoadCalendars(const Ref<IScheduleApplication>&, const Ref<ICalendarList>& target) {
  OperationHold hold(*this);
  AddCalendars(WithSession([&] { return Zelqo()->Calendars(); }), target);
}

void TRemoteData::LoadResourceClasses(const Ref<IScheduleApplication>& application,
                                      const Ref<IS95ResourceClassList>& target) {
  OperationHold hold(*this);
  AddResourceClasses(WithSession([&] { return Zelqo()->ResourceClasses(); }), application, target);
}

void TRemoteData::LoadResources(const Ref<IScheduleApplication>& application, const Ref<IResourceList>& target) {
  OperationHold hold(*this);
  AddResources(WithSession([&] { return Zelqo()->Resources(); }), application, target);
}

void TRemoteData::LoadUnitsOfMeasure(const Ref<IScheduleApplication>&, const Ref<IUnitOfMeasureList>& target) {
  OperationHold hold(*this);
  AddUnitsOfMeasure(WithSession([&] { return Zelqo()->UnitOfMeasure(); }), target);
}

void TRemoteData::UnloadProject(const Ref<IProject>& project) {
  OperationHold hold(*this);
  try {
    WithSession([&] { return Zelqo()->UnloadProject(ToWireID(project->get_ID())); });
  } catch (...) {
    // Closing a project never fails for the user: the service forgets the session's projects
    // at logout anyway.
  }
}

}  // namespace zelqo

#include "service/ops/UpdateBatch.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "framework/system/CDateTime.h"
#include "remote/contract/ServerUpdateSink.h"
#include "service/ops/Rights.h"
#include "service/store/StructCodec.h"

namespace zelqo::service {
namespace {

using namespace contract;

constexpr std::array<std::string_view, 11> ReferenceFields = {
    "ParentID", "ProjectID", "TaskID", "PredecessorID", "CalendarID", "ResourceID",
    "ResourceClassID", "UOMID", "ClassIDs", "PropertyID", "TaskOwner"};

bool IsReferenceField(std::string_view name) {
  return std::find(ReferenceFields.begin(), ReferenceFields.end(), name) != ReferenceFields.end();
}

bool IsProjectPart(const std::string& kind) {
  return kind == "Task" || kind == "Dependency" || kind == "ResourceRequirement";
}

bool IsUpdatableKind(const std::string& kind) {
  return kind == "Project" || IsProjectPart(kind) || kind == "Calendar" || kind == "ResourceClass" ||
         kind == "Resource" || kind == "UOM";
}

int64_t Int64Field(const ContractStruct& value, std::string_view name) {
  const CObject field = value.GetFieldValue(name);
  return field.IsNull() ? 0 : field.ToInt64();
}

Ref<UpdateableObject> Clone(const UpdateableObject& source) {
  Ref<TROComplexType> copy = source.GetClass().CreateInstance();
  copy->Assign(const_cast<UpdateableObject*>(&source));
  return Ref<UpdateableObject>::Retain(static_cast<UpdateableObject*>(copy.get()));
}

using IdMap = std::map<int64_t, int64_t>;

// Calls visit with the name and ID of every reference field of value and of the structs
// nested in it; an ID that visit answers takes the old one's place.
void VisitReferences(ContractStruct& value,
                     const std::function<std::optional<int64_t>(std::string_view field, int64_t id)>& visit) {
  auto each = [&](ContractStruct& s) {
    for (const StructField& field : s.GetStructClass().Fields()) {
      if (!IsReferenceField(field.Name)) continue;
      if (field.Type == FieldType::Int64) {
        if (std::optional<int64_t> replaced = visit(field.Name, Int64Field(s, field.Name)))
          s.SetInt64Field(field.Name, *replaced);
      } else if (auto* ids = dynamic_cast<Int64Array*>(s.StoredMember(field.Name).get())) {
        for (int32_t i = 0; i < ids->get_Count(); ++i)
          if (std::optional<int64_t> replaced = visit(field.Name, ids->get_Items(i))) ids->set_Items(i, *replaced);
      }
    }
  };
  each(value);
  ForEachNestedStruct(value, each);
}

// A negative reference becomes the final ID that map gives it. Empty when every one
// resolved, else the first that did not, as "ParentID -9".
std::string RemapReferences(ContractStruct& value, const std::function<std::optional<int64_t>(int64_t)>& finalIdOf) {
  std::string unresolved;
  VisitReferences(value, [&](std::string_view field, int64_t id) -> std::optional<int64_t> {
    if (id >= 0) return std::nullopt;
    std::optional<int64_t> finalId = finalIdOf(id);
    if (!finalId && unresolved.empty()) unresolved = std::string(field) + " " + std::to_string(id);
    return finalId;
  });
  return unresolved;
}

std::string VersionConflict(int64_t stored, int64_t sent) {
  return "modified first by another user (stored version " + std::to_string(stored) + ", sent version " +
         std::to_string(sent) + ")";
}

std::string NothingStored(const std::string& kind, int64_t id) {
  return "no " + kind + " is stored under ID " + std::to_string(id);
}

class BatchRun {
 public:
  BatchRun(ServiceStore& store, UpdateLedger& ledger, RefusalLog& refusals, const Session& session,
           const TROClientID& client)
      : Store_(store),
        Ledger_(ledger),
        Refusals_(refusals),
        Session_(session),
        Client_(client),
        Rights_(store, session.SpaceId, session.UserId) {}

  Ref<UpdateableObject> Apply(const UpdateableObject& input, std::vector<Ref<UpdateableObject>>& pushed) {
    const std::string kind = input.GetClass().Name();
    const UpdateState state = input.get_State();
    if (!IsUpdatableKind(kind)) return Refused(input, "the service stores no objects of this kind");
    Ref<UpdateableObject> wire = Clone(input);
    if (auto* project = dynamic_cast<contract::Project*>(wire.get())) {
      // Tasks, dependencies and requirements travel as structs of their own.
      project->set_Tasks(nullptr);
      project->set_Dependencies(nullptr);
      project->set_ResourceRequirements(nullptr);
    }
    const int64_t clientId = input.get_ID();
    IdMap given;
    std::optional<int64_t> finalId;
    bool repeatedInsert = false;
    if (state == UpdateState_Inserted) {
      if (std::optional<UpdateLedger::Insert> earlier = clientId < 0 ? Ledger_.InsertOf(Client_, clientId) : std::nullopt) {
        // Taken for a resend, it would answer for the other object (and references would
        // resolve to it).
        if (earlier->Kind != kind)
          return Refused(input, "the temporary ID " + std::to_string(clientId) + " already named a " + earlier->Kind +
                                    " of this client");
        finalId = earlier->FinalId;
      }
      repeatedInsert = finalId.has_value();
      if (!finalId) finalId = Store_.NextId();
      if (clientId < 0) given[clientId] = *finalId;
    } else {
      finalId = clientId < 0 ? FinalIdOf(clientId) : clientId;
      if (!finalId) return Refused(input, "the temporary ID names no object this client inserted");
    }
    wire->set_ID(*finalId);
    if (state != UpdateState_Deleted) GiveNestedIds(*wire, given);
    auto finalIdOf = [&](int64_t id) -> std::optional<int64_t> {
      if (auto it = given.find(id); it != given.end()) return it->second;
      return FinalIdOf(id);
    };
    if (const std::string unresolved = RemapReferences(*wire, finalIdOf); !unresolved.empty())
      return Refused(input, "its " + unresolved + " names no object this client inserted");

    const int64_t projectId = kind == "Project" ? *finalId : IsProjectPart(kind) ? Int64Field(*wire, "ProjectID") : 0;
    if (IsProjectPart(kind) && !InSpace("Project", projectId))
      return Refused(input, "its project " + std::to_string(projectId) + " is not one of the session's space");
    // A fresh ID has nothing stored under it.
    const bool freshInsert = state == UpdateState_Inserted && !repeatedInsert;
    std::optional<StoredObject> stored = freshInsert ? std::nullopt : Store_.GetObject(kind, *finalId);
    if (stored && stored->SpaceId != Session_.SpaceId) return Refused(input, "it belongs to another space");
    // A resend names the project it named the first time; else it would overwrite another's.
    if (repeatedInsert && stored && IsProjectPart(kind) && stored->ProjectId != projectId)
      return Refused(input, "the temporary ID " + std::to_string(clientId) + " already named a " + kind +
                                " of project " + std::to_string(stored->ProjectId));
    if (state == UpdateState_Inserted || state == UpdateState_Modified || state == UpdateState_Deleted) {
      if (std::optional<std::string> readOnly = ReadOnlyFor(kind, state, *finalId, projectId, stored))
        return Refused(input, *readOnly + " is read-only for this user");
      if (state != UpdateState_Deleted)
        if (std::optional<std::string> foreign = ForeignReference(*wire)) return Refused(input, *foreign);
    }

    int64_t version = 0;
    bool write = true;
    if (freshInsert) {
      version = 1;
    } else if (state == UpdateState_Inserted || state == UpdateState_Modified) {
      if (!stored) return Refused(input, NothingStored(kind, *finalId));
      const bool current = state == UpdateState_Modified && stored->Version == input.get_Version();
      if (!current && state == UpdateState_Modified && !IsOwnLastChange(*finalId, input.get_Version(), *stored))
        return Refused(input, VersionConflict(stored->Version, input.get_Version()));
      // A resend identical to what is stored gets the answer it got the first time.
      version = stored->Version;
      write = current || Normalised(*wire, version) != stored->Data;
      if (write) ++version;
    } else if (state == UpdateState_Deleted) {
      if (stored) {
        if (stored->Version != input.get_Version() && !IsOwnLastChange(*finalId, input.get_Version(), *stored))
          return Refused(input, VersionConflict(stored->Version, input.get_Version()));
        version = stored->Version + 1;
        Remove(kind, *stored);
      } else {
        std::optional<UpdateLedger::Change> last = Ledger_.LastChange(Client_, *finalId);
        if (!last || !last->Deleted || last->SentVersion != input.get_Version())
          return Refused(input, NothingStored(kind, *finalId));
        version = last->StoredVersion;
        write = false;
      }
    } else {
      // No change to apply: the struct comes back as it is.
      Ref<UpdateableObject> echo = Clone(*wire);
      echo->set_ID(clientId);
      echo->set_ContainsData(false);
      return echo;
    }

    if (state != UpdateState_Deleted && write) {
      Store_.PutObject({kind, *finalId, Session_.SpaceId, projectId, version, Normalised(*wire, version)});
    }
    if (state == UpdateState_Inserted && clientId < 0) Ledger_.RecordInsert(Client_, clientId, {*finalId, kind});
    if (state != UpdateState_Inserted)
      Ledger_.RecordChange(Client_, *finalId, {input.get_Version(), version, state == UpdateState_Deleted});
    else
      Ledger_.RecordChange(Client_, *finalId, {0, version, false});
    for (const auto& [from, to] : given) Given_[from] = to;

    wire->set_Version(version);
    wire->set_Failed(false);
    if (write) {
      Ref<UpdateableObject> push = Clone(*wire);
      push->set_NewID(0);
      push->set_State(state == UpdateState_Deleted ? UpdateState_Deleted : UpdateState_Modified);
      push->set_ContainsData(true);
      pushed.push_back(push);
    }
    Ref<UpdateableObject> answer = wire;
    answer->set_ID(clientId);
    answer->set_NewID(state == UpdateState_Inserted ? *finalId : 0);
    answer->set_State(state);
    answer->set_ContainsData(kind == "Calendar" || kind == "ResourceClass");
    return answer;
  }

 private:
  // Every refusal goes through here: logged with its reason, answered Failed.
  Ref<UpdateableObject> Refused(const UpdateableObject& input, const std::string& reason) {
    Refusals_.Record({input.GetClass().Name(), input.get_ID(), reason});
    Ref<UpdateableObject> answer = Clone(input);
    answer->set_Failed(true);
    answer->set_ContainsData(false);
    answer->set_NewID(0);
    return answer;
  }


  // What the change needs write access to and the user only reads, if anything: the project
  // (both, when a part moves to another one), or the space for a new project and for master
  // data.
  std::optional<std::string> ReadOnlyFor(const std::string& kind, UpdateState state, int64_t id, int64_t projectId,
                                         const std::optional<StoredObject>& stored) {
    auto readOnlyProject = [&](int64_t which) -> std::optional<std::string> {
      if (Rights_.OnProject(which) == Access::Write) return std::nullopt;
      return "project " + std::to_string(which);
    };
    if (kind == "Project" && state != UpdateState_Inserted) return readOnlyProject(id);
    if (IsProjectPart(kind)) {
      if (std::optional<std::string> readOnly = readOnlyProject(projectId)) return readOnly;
      return stored ? readOnlyProject(stored->ProjectId) : std::nullopt;
    }
    if (Rights_.OnSpace() == Access::Write) return std::nullopt;
    return std::string("the space");
  }

  // Why the struct may not be stored as it refers: an object of another space, named.
  std::optional<std::string> ForeignReference(ContractStruct& wire) {
    std::optional<std::string> found;
    VisitReferences(wire, [&](std::string_view field, int64_t id) -> std::optional<int64_t> {
      if (id <= 0 || found) return std::nullopt;
      auto known = Foreign_.find(id);
      if (known == Foreign_.end()) known = Foreign_.emplace(id, Store_.KindOutsideSpace(id, Session_.SpaceId)).first;
      if (known->second)
        found = "its " + std::string(field) + " names " + *known->second + " " + std::to_string(id) + " of another space";
      return std::nullopt;
    });
    return found;
  }

  // The stored form: no change pending, the stored version.
  static ByteArray Normalised(UpdateableObject& wire, int64_t version) {
    wire.set_State(UpdateState_None);
    wire.set_ContainsData(false);
    wire.set_Failed(false);
    wire.set_NewID(0);
    wire.set_Version(version);
    return EncodeStruct(Ref<TROComplexType>::Retain(&wire), wire.GetClass());
  }

  std::optional<int64_t> FinalIdOf(int64_t id) const {
    if (auto it = Given_.find(id); it != Given_.end()) return it->second;
    // A resend of an insert whose answer was lost: the same client's own ID.
    if (std::optional<UpdateLedger::Insert> insert = Ledger_.InsertOf(Client_, id)) return insert->FinalId;
    return std::nullopt;
  }

  // The client resends the change it made last, and nobody changed the object since.
  bool IsOwnLastChange(int64_t id, int64_t sentVersion, const StoredObject& stored) const {
    std::optional<UpdateLedger::Change> last = Ledger_.LastChange(Client_, id);
    return last && !last->Deleted && last->SentVersion == sentVersion && last->StoredVersion == stored.Version;
  }

  // Asked once per project and batch: a save of thousands of tasks names one project.
  bool InSpace(const std::string& kind, int64_t id) {
    const auto key = std::make_pair(kind, id);
    if (auto known = InSpace_.find(key); known != InSpace_.end()) return known->second;
    std::optional<StoredObject> object = Store_.GetObject(kind, id);
    const bool inSpace = object && object->SpaceId == Session_.SpaceId;
    InSpace_[key] = inSpace;
    return inSpace;
  }

  // Rules, property classes and the other nested records without an ID get one.
  void GiveNestedIds(UpdateableObject& wire, IdMap& given) {
    ForEachNestedStruct(wire, [&](ContractStruct& nested) {
      auto* record = dynamic_cast<UpdateableObject*>(&nested);
      if (!record || record->get_ID() > 0) return;
      const int64_t id = Store_.NextId();
      if (record->get_ID() < 0) given[record->get_ID()] = id;
      record->set_ID(id);
    });
  }

  void Remove(const std::string& kind, const StoredObject& stored) {
    InSpace_.clear();
    Store_.RemoveObject(kind, stored.Id);
    if (kind == "Project") {
      for (const char* part : {"Task", "Dependency", "ResourceRequirement"})
        for (const StoredObject& o : Store_.ObjectsOfProject(part, stored.Id)) Store_.RemoveObject(part, o.Id);
    } else if (kind == "Task") {
      RemoveSubtree(stored);
    }
  }

  // The task's descendants, and every link and requirement of the task or of them.
  void RemoveSubtree(const StoredObject& task) {
    std::map<int64_t, std::vector<int64_t>> children;
    for (const StoredObject& o : Store_.ObjectsOfProject("Task", task.ProjectId))
      children[Int64Field(*DecodeStruct<contract::Task>(o.Data), "ParentID")].push_back(o.Id);
    std::set<int64_t> removed{task.Id};
    std::vector<int64_t> open{task.Id};
    while (!open.empty()) {
      const int64_t id = open.back();
      open.pop_back();
      for (int64_t child : children[id])
        if (removed.insert(child).second) {
          open.push_back(child);
          Store_.RemoveObject("Task", child);
        }
    }
    for (const StoredObject& o : Store_.ObjectsOfProject("Dependency", task.ProjectId)) {
      Ref<Dependency> link = DecodeStruct<Dependency>(o.Data);
      if (removed.contains(link->get_TaskID()) || removed.contains(link->get_PredecessorID()))
        Store_.RemoveObject("Dependency", o.Id);
    }
    for (const StoredObject& o : Store_.ObjectsOfProject("ResourceRequirement", task.ProjectId))
      if (removed.contains(DecodeStruct<ResourceRequirement>(o.Data)->get_TaskID()))
        Store_.RemoveObject("ResourceRequirement", o.Id);
  }

  ServiceStore& Store_;
  UpdateLedger& Ledger_;
  RefusalLog& Refusals_;
  const Session& Session_;
  const TROClientID& Client_;
  // The final IDs the batch gave so far, by the client's negative ID.
  IdMap Given_;
  // What InSpace found, until something is removed.
  std::map<std::pair<std::string, int64_t>, bool> InSpace_;
  // Asked at the time of the batch: a share changed a moment ago counts.
  SessionRights Rights_;
  // What ForeignReference found, by ID: the kind of another space's object, or nothing.
  std::map<int64_t, std::optional<std::string>> Foreign_;
};

bool ReachesSession(const UpdateableObject& object, const Session& session) {
  const std::string& kind = object.GetClass().Name();
  if (!IsProjectPart(kind)) return true;
  return session.OpenProjects.contains(Int64Field(object, "ProjectID"));
}

}  // namespace

AppliedBatch ApplyUpdateBatch(ServiceStore& store, RefusalLog& refusals, const Session& session,
                              const TROClientID& client, const Ref<UpdateableObjectArray>& updates) {
  AppliedBatch batch;
  store.Transaction([&] {
    // Written with the batch: a batch rolled back leaves no trace in it either.
    UpdateLedger ledger(store, CDateTime::UtcNow().Ticks());
    ledger.Trim();
    batch = AppliedBatch{MakeRef<UpdateableObjectArray>(), {}};
    BatchRun run(store, ledger, refusals, session, client);
    const int32_t count = updates ? updates->get_Count() : 0;
    for (int32_t i = 0; i < count; ++i) {
      Ref<UpdateableObject> input = updates->get_Items(i);
      batch.Answer->Add(input ? run.Apply(*input, batch.Pushed) : nullptr);
    }
  });
  return batch;
}

void PushAppliedUpdates(Sessions& sessions, const TROClientID& sender, int64_t spaceId,
                        const std::vector<Ref<UpdateableObject>>& pushed) {
  if (pushed.empty()) return;
  for (const auto& [client, session] : sessions.SessionsOfSpace(spaceId)) {
    if (client == sender) continue;
    auto updates = MakeRef<UpdateableObjectArray>();
    for (const Ref<UpdateableObject>& object : pushed)
      if (ReachesSession(*object, session)) updates->Add(object);
    if (updates->get_Count() == 0) continue;
    auto writer = MakeRef<TServerUpdateSink_Writer>();
    writer->Bind(&sessions);
    writer->ExcludeSender = false;
    writer->SessionList = ClientIDText(client);
    writer->ServerUpdates(sender, updates);
  }
}

}  // namespace zelqo::service

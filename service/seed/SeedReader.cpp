/*
 * Fills an empty store from an XML seed file inside one transaction. SeedStore parses the file,
 * works out how far its dates must move and hands the root's elements to a Seeder: accounts first,
 * then spaces, which refer to accounts by e-mail. The Seeder turns a space's children into structs
 * through XmlStructReader and stores them encoded. It also tracks the highest ID met, which
 * SeedStore reserves at the end.
 */
#include "service/seed/SeedReader.h"

#include <pugixml.hpp>

#include <algorithm>

#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "service/seed/XmlStructReader.h"
#include "service/store/StructCodec.h"

namespace zelqo::service {

namespace {

using namespace contract;

// An attribute that is present but empty counts as missing.
std::string Required(pugi::xml_node node, const char* name) {
  pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute || attribute.value()[0] == '\0')
    throw SeedError(std::string("<") + node.name() + "> needs " + name);
  return attribute.value();
}

// Only an absent attribute yields the fallback; an empty one makes stoll throw and is refused.
int64_t Number(pugi::xml_node node, const char* name, int64_t fallback) {
  pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return fallback;
  const std::string text = attribute.value();
  int64_t value = 0;
  size_t used = 0;
  try {
    value = std::stoll(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // stoll stops at the first character it cannot use: "12x" gives used 2 against a size of 3 and
  // is refused instead of being read as 12.
  if (used == 0 || used != text.size()) throw SeedError(std::string("<") + node.name() + "> " + name + " is no number");
  return value;
}

// The ticks by which the file's dates move: FirstMonday to the first Monday after today.
int64_t DateShiftTicks(pugi::xml_node root, const std::optional<CDateTime>& today) {
  pugi::xml_attribute anchor = root.attribute("FirstMonday");
  if (!today || !anchor) return 0;
  int64_t anchorTicks = 0;
  // The parse must come first, as it fills anchorTicks for the two checks after it. Anchor and
  // target are both Mondays at midnight, so the shift is whole weeks and moved dates keep their
  // weekday and time of day.
  if (!ParseIsoDateTicks(anchor.value(), anchorTicks) || CDateTime::Create(anchorTicks).DayOfWeek() != DayOfWeek::Monday ||
      CDateTime::Create(anchorTicks).TimeOfDay() != CTimeSpan::Zero())
    throw SeedError("<Seed> FirstMonday is no Monday's date");
  const CDateTime day = today->Date();
  // Adding 7 keeps the dividend from going negative. Wednesday 2026-12-16 gives 5 and so
  // 2026-12-21; a Monday gives 0, which the next line turns into 7 so that the day itself is not
  // chosen.
  const int32_t toMonday = (DayOfWeek(DayOfWeek::Monday).ToInteger() - day.DayOfWeek().ToInteger() + 7) % 7;
  const CDateTime nextMonday = day.AddDays(toMonday == 0 ? 7 : toMonday);
  return nextMonday.Ticks() - anchorTicks;
}

// Serves one seeding run. The accounts must be in the store before Space is called, since UserId
// looks them up there.
class Seeder {
 public:
  Seeder(ServiceStore& store, int64_t dateShift) : Store_(store), DateShift_(dateShift) {}

  void Account(pugi::xml_node node) {
    const std::string digest = Required(node, "PasswordDigest");
    StoredUser user{Number(node, "ID", 0), node.attribute("FirstName").value(), node.attribute("LastName").value(),
                    Required(node, "Email"), node.attribute("Initials").value(),
                    node.attribute("Organization").value(), 0, false};
    user.Id = Store_.AddUser(user);
    // The store receives HashPassword of the file's digest, under the ID that AddUser returned.
    Store_.SetPassword(user.Id, HashPassword(digest));
    Note(user.Id);
  }

  void Space(pugi::xml_node node) {
    const int64_t owner = UserId(node, "Owner");
    int64_t created = 0;
    if (pugi::xml_attribute when = node.attribute("CreatedWhen"); when && !ParseIsoDateTicks(when.value(), created))
      throw SeedError("<Space> CreatedWhen is no ISO 8601 date");
    // 0 stands for a missing CreatedWhen; shifting it would invent a date.
    if (created != 0) created += DateShift_;
    StoredSpace space{Number(node, "ID", 0), Required(node, "Name"), Number(node, "Kind", 0), owner, created, owner};
    space.Id = Store_.AddSpace(space);
    Note(space.Id);
    for (pugi::xml_node child : node.children()) {
      const std::string name = child.name();
      if (name == "Member") {
        const int64_t user = UserId(child, "Email");
        Store_.AddMember(space.Id, user);
        // Only the exact text "True" yields true; a missing ReadWrite yields false.
        Store_.AddShare(ObjectType_Space, space.Id, user, std::string(child.attribute("ReadWrite").value()) == "True");
        Store_.SetLastSpace(user, space.Id);
      } else if (name == "Project") {
        NoteIds(child);
        Project(child, space.Id);
      } else if (name == "Calendar" || name == "UOM" || name == "ResourceClass" || name == "Resource") {
        NoteIds(child);
        // Declaring UpdateableObject makes ReadElement refuse other classes, which the unchecked
        // cast in Put relies on.
        Ref<TROComplexType> object = XmlStructReader::ReadElement(child, UpdateableObject::StaticClass());
        Put(name, object, space.Id, 0);
      } else {
        throw SeedError("<Space> cannot hold <" + name + ">");
      }
    }
  }

  // Fresh IDs start above every ID the file gave.
  int64_t HighestId() const noexcept { return Highest_; }

 private:
  int64_t UserId(pugi::xml_node node, const char* attribute) {
    const std::string email = Required(node, attribute);
    std::optional<StoredUser> user = Store_.FindUserByEmail(email);
    if (!user) throw SeedError(std::string("<") + node.name() + "> names no account " + email);
    return user->Id;
  }

  void Put(const std::string& kind, const Ref<TROComplexType>& object, int64_t spaceId, int64_t projectId) {
    auto* updateable = static_cast<UpdateableObject*>(object.get());
    // The ID must be settled before EncodeStruct runs, so that the encoded struct and the stored
    // row carry the same one.
    if (updateable->get_ID() <= 0) updateable->set_ID(Store_.NextId());
    Note(updateable->get_ID());
    Store_.PutObject({kind, updateable->get_ID(), spaceId, projectId, updateable->get_Version(),
                      EncodeStruct(object, object->GetClass())});
  }

  // Tasks, dependencies and requirements are kept apart from their project.
  void Project(pugi::xml_node node, int64_t spaceId) {
    Ref<TROComplexType> object = XmlStructReader::ReadElement(node, contract::Project::StaticClass());
    auto* project = static_cast<contract::Project*>(object.get());
    // Must run while the arrays still hang on the project; once they are set to nullptr, the walk
    // would miss the tasks' dates.
    if (DateShift_ != 0) ShiftDates(*project);
    if (project->get_ID() <= 0) project->set_ID(Store_.NextId());
    const int64_t id = project->get_ID();
    // These references keep the arrays alive once the project lets go of them, so it is encoded
    // without items that are stored on their own below.
    Ref<TaskArray> tasks = project->get_Tasks();
    Ref<DependencyArray> dependencies = project->get_Dependencies();
    Ref<ResourceRequirementArray> requirements = project->get_ResourceRequirements();
    project->set_Tasks(nullptr);
    project->set_Dependencies(nullptr);
    project->set_ResourceRequirements(nullptr);
    Put("Project", object, spaceId, id);
    for (int32_t i = 0; i < tasks->get_Count(); ++i) {
      // Overwrites any ProjectID the file gave: a task belongs to the project that encloses it,
      // even if that project's ID was only just drawn from the store.
      tasks->get_Items(i)->set_ProjectID(id);
      Put("Task", Ref<TROComplexType>(tasks->get_Items(i)), spaceId, id);
    }
    for (int32_t i = 0; i < dependencies->get_Count(); ++i) {
      dependencies->get_Items(i)->set_ProjectID(id);
      Put("Dependency", Ref<TROComplexType>(dependencies->get_Items(i)), spaceId, id);
    }
    for (int32_t i = 0; i < requirements->get_Count(); ++i) {
      requirements->get_Items(i)->set_ProjectID(id);
      Put("ResourceRequirement", Ref<TROComplexType>(requirements->get_Items(i)), spaceId, id);
    }
  }

  // The project's dates and those of its tasks, dependencies and requirements.
  void ShiftDates(ContractStruct& project) const {
    ForEachNestedStruct(project, [&](ContractStruct& nested) {
      auto* date = dynamic_cast<DateTime64*>(&nested);
      // An unset date stays unset.
      if (date && date->get_Ticks() != 0) date->set_Ticks(date->get_Ticks() + DateShift_);
    });
  }

  void Note(int64_t id) noexcept { Highest_ = std::max(Highest_, id); }
  // Nested objects (rules, properties, tasks) carry IDs from the same sequence.
  void NoteIds(pugi::xml_node node) {
    // A node without an ID counts as 0 and leaves the maximum alone.
    Note(Number(node, "ID", 0));
    for (pugi::xml_node child : node.children()) NoteIds(child);
  }

  ServiceStore& Store_;
  const int64_t DateShift_;
  int64_t Highest_ = 0;
};

}  // namespace

bool SeedStore(ServiceStore& store, const std::string& path, std::optional<CDateTime> today) {
  if (store.HasData()) return false;
  pugi::xml_document document;
  // No DTD is ever processed: pugixml reads none, and entities other than the five
  // predefined ones stay text.
  const pugi::xml_parse_result parsed = document.load_file(path.c_str(), pugi::parse_default);
  if (!parsed) throw SeedError("The seed file '" + path + "' is not readable XML: " + parsed.description());
  pugi::xml_node root = document.child("Seed");
  if (!root) throw SeedError("The seed file '" + path + "' has no <Seed> root");
  // The errors above already name the file; a SeedError raised from here on does not, so the catch
  // adds the path.
  try {
    const int64_t dateShift = DateShiftTicks(root, today);
    store.Transaction([&] {
      Seeder seeder(store, dateShift);
      // Accounts get a pass of their own, so a <Space> may stand before the account that owns it.
      for (pugi::xml_node node : root.children("Account")) seeder.Account(node);
      for (pugi::xml_node node : root.children()) {
        const std::string name = node.name();
        if (name == "Space")
          seeder.Space(node);
        else if (name != "Account")
          throw SeedError("<Seed> cannot hold <" + name + ">");
      }
      // Has to follow both loops, when the Seeder has met the file's last ID.
      store.ReserveIdsUpTo(seeder.HighestId());
    });
  } catch (const SeedError& e) {
    throw SeedError("The seed file '" + path + "': " + e.what());
  }
  return true;
}

}  // namespace zelqo::service

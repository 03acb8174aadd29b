// RequirementCombinationWalk: the combinations of resources that can serve one task's
// requirements, enumerated depth-first and one at a time, so that the scheduler can try
// each in turn without building them all first.
//
//   RequirementCombinationWalk walk(app, requirements, onNoCapableResources);
//   while (walk.Next()) Try(walk.Current());
//
// A combination holds one requirement per requirement of the task, in the task's order: a
// requirement that names a resource stands for itself; a class requirement is replaced by a
// path node of one of its capable resources. No resource serves twice in one combination
// (resources compare by ID). Combinations come in lexicographic order of the capable-resource
// lists, the first requirement's first capable resource first.
//
// Each class requirement's capable resources are asked of the application once per walk and
// kept; a path node is made once per requirement and resource and shared by every
// combination through it. The handler for a class requirement without any capable resource
// is still called every time a branch of the walk reaches it, as a walk that asked again
// each time would report it.
//
// Lifetime: a value that lives while one task is placed. Thread rules: none.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/system/CObject.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/S95Interfaces.h"

namespace zelqo {

class RequirementCombinationWalk {
 public:
  using NoCapableResourcesHandler = std::function<void(const Ref<IS95ResourceRequirementByClass>&)>;

  // Every requirement must name a resource or a class.
  RequirementCombinationWalk(const Ref<IS95Application>& application, const Ref<IResourceRequirementList>& requirements,
                             NoCapableResourcesHandler onNoCapableResources);

  // Whether some requirement asks for a class (named resources only give no combinations).
  bool HasClassRequirement() const noexcept { return HasClassRequirement_; }

  // Moves to the next combination; false when there is none left.
  bool Next();
  // The combination Next moved to.
  const std::vector<Ref<IResourceRequirement>>& Current() const noexcept { return Current_; }
  // The resource serving requirement index in the current combination.
  IResource* CurrentResource(size_t index) const noexcept {
    const Level& level = Levels_[index];
    return level.Candidates[level.Chosen].Resource.get();
  }
  // Passes over the combinations left that share the current choices up to requirement
  // index: the next one chooses anew there.
  void SkipBranch(size_t index) noexcept { ResumeDepth_ = index; }

 private:
  struct Candidate {
    Ref<IResource> Resource;
    CObject ResourceID;
    Ref<IResourceRequirement> Requirement;  // the path node, made on first use
  };
  struct Level {
    Ref<IResourceRequirement> Requirement;
    Ref<IS95ResourceRequirementByClass> ByClass;  // null for a requirement naming a resource
    bool Fetched = false;
    std::vector<Candidate> Candidates;
    size_t Cursor = 0;
    size_t Chosen = 0;
  };

  void Enter(Level& level);
  // Chooses the level's next candidate that no earlier level uses; false when none is left.
  bool Advance(size_t depth);
  bool IsUsed(const CObject& resourceID, size_t depth) const;

  Ref<IS95Application> Application_;
  NoCapableResourcesHandler OnNoCapableResources_;
  std::vector<Level> Levels_;
  std::vector<Ref<IResourceRequirement>> Current_;
  size_t ResumeDepth_ = SIZE_MAX;  // where Next moves on; the deepest level unless skipped
  bool HasClassRequirement_ = false;
  bool Started_ = false;
  bool Finished_ = false;
};

}  // namespace zelqo

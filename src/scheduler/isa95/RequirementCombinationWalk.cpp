/*
 * Walks the tree of choices without recursion, with one Level per requirement. Next moves a depth
 * index: Advance picks a candidate at that depth, Enter rewinds the level below, and a level that
 * has run out sends the depth back up by one. Cursors and choices stay in Levels_ between calls,
 * so Next can go on from the last combination.
 */
#include "scheduler/isa95/RequirementCombinationWalk.h"

#include <algorithm>

#include "framework/system/Exception.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/isa95/S95ResourceRequirement.h"

namespace zelqo {

RequirementCombinationWalk::RequirementCombinationWalk(const Ref<IS95Application>& application,
                                                       const Ref<IResourceRequirementList>& requirements,
                                                       NoCapableResourcesHandler onNoCapableResources)
    : Application_(application), OnNoCapableResources_(std::move(onNoCapableResources)) {
  const int32_t count = requirements ? requirements->Count() : 0;
  Levels_.resize(count);
  Current_.resize(count);
  for (int32_t i = 0; i < count; ++i) {
    Level& level = Levels_[i];
    level.Requirement = requirements->get_Item_requirement(i);
    ZELQO_ASSERT(level.Requirement);
    if (Ref<IResource> resource = level.Requirement->get_Resource()) {
      // A named resource wins over a class; it is its own only choice.
      level.Candidates.push_back({resource, resource->get_ID(), level.Requirement});
      // Keeps Enter from querying the application with this level's null ByClass; the one
      // candidate also keeps the handler from being called with it.
      level.Fetched = true;
      continue;
    }
    level.ByClass = Query<IS95ResourceRequirementByClass>(level.Requirement);
    ZELQO_ASSERT(level.ByClass && level.ByClass->get_ResourceClass());
    HasClassRequirement_ = true;
  }
}

// The cursor restarts on every entry because the choices above have changed, and a candidate they
// blocked before may be free now.
void RequirementCombinationWalk::Enter(Level& level) {
  level.Cursor = 0;
  if (!level.Fetched) {
    level.Fetched = true;
    // Classes are an ISA-95 application's.
    ZELQO_ASSERT(Application_);
    Ref<IResourceList> capable = Application_->CapableResources(level.ByClass);
    const int32_t count = capable ? capable->Count() : 0;
    level.Candidates.reserve(count);
    for (int32_t i = 0; i < count; ++i) {
      Ref<IResource> resource = capable->get_Item_resource(i);
      level.Candidates.push_back({resource, resource->get_ID(), nullptr});
    }
  }
  if (level.Candidates.empty() && OnNoCapableResources_) OnNoCapableResources_(level.ByClass);
}

// Looks only at levels above depth: deeper ones may hold an outdated choice or no candidates to
// index.
bool RequirementCombinationWalk::IsUsed(const CObject& resourceID, size_t depth) const {
  for (size_t i = 0; i < depth; ++i)
    if (Levels_[i].Candidates[Levels_[i].Chosen].ResourceID == resourceID) return true;
  return false;
}

bool RequirementCombinationWalk::Advance(size_t depth) {
  Level& level = Levels_[depth];
  while (level.Cursor < level.Candidates.size()) {
    // Moved on before the test, so a candidate, used or chosen, is not offered again until Enter
    // rewinds the level.
    const size_t index = level.Cursor++;
    Candidate& candidate = level.Candidates[index];
    if (IsUsed(candidate.ResourceID, depth)) continue;
    if (!candidate.Requirement) candidate.Requirement = MakeRef<TResourcePathNode>(candidate.Resource, level.ByClass);
    level.Chosen = index;
    Current_[depth] = candidate.Requirement;
    return true;
  }
  return false;
}

bool RequirementCombinationWalk::Next() {
  if (Finished_) return false;
  const size_t count = Levels_.size();
  // A fresh walk starts at the top; a resumed one moves on at the deepest level.
  size_t depth = 0;
  if (!Started_) {
    Started_ = true;
    // Without requirements there is no level 0 to enter, and count - 1 in the other branch would
    // wrap round.
    if (count == 0) {
      Finished_ = true;
      return false;
    }
    Enter(Levels_[0]);
  } else {
    // ResumeDepth_ is normally SIZE_MAX, which gives the last level. After SkipBranch(0) it gives
    // 0: level 0 advances and the levels below are entered afresh. The reset makes a skip last for
    // one call.
    depth = std::min(ResumeDepth_, count - 1);
    ResumeDepth_ = SIZE_MAX;
  }
  for (;;) {
    if (Advance(depth)) {
      if (++depth == count) return true;
      Enter(Levels_[depth]);
    } else if (depth == 0) {
      Finished_ = true;
      return false;
    } else {
      --depth;
    }
  }
}

}  // namespace zelqo

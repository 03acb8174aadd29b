// The project model's start-up and shut-down: registers the display names of its
// enumeration records (and drops them again), after starting the framework it stands on.
//
//   int main() {
//     ProjectModelScope model;   // FrameworkStartup, names registered … and back
//   }
//
// Calls are counted like the framework's: only the first start-up and the matching last
// shut-down act. Both run on the main thread before any model object exists and after the
// last one is gone.
#pragma once

namespace zelqo {

void ProjectModelStartup();
void ProjectModelShutdown();

class ProjectModelScope {
 public:
  ProjectModelScope() { ProjectModelStartup(); }
  ~ProjectModelScope() { ProjectModelShutdown(); }
  ProjectModelScope(const ProjectModelScope&) = delete;
  ProjectModelScope& operator=(const ProjectModelScope&) = delete;
};

}  // namespace zelqo

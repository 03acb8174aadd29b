#include "projectmodel/ProjectModelInit.h"

#include "framework/FrameworkInit.h"
#include "projectmodel/internal/ProjectEnumRegistration.h"

namespace zelqo {

namespace {
int StartCount_ = 0;
}  // namespace

void ProjectModelStartup() {
  if (StartCount_++ > 0) return;
  FrameworkStartup();
  internal::RegisterProjectEnums();
}

void ProjectModelShutdown() {
  if (StartCount_ == 0 || --StartCount_ > 0) return;
  internal::UnregisterProjectEnums();
  FrameworkShutdown();
}

}  // namespace zelqo

#include "remote/RemoteInit.h"

#include "projectmodel/ProjectModelInit.h"

namespace zelqo {

namespace {

int StartCount_ = 0;

}  // namespace

void RemoteStartup() {
  if (StartCount_++ > 0) return;
  ProjectModelStartup();
}

void RemoteShutdown() {
  if (StartCount_ == 0 || --StartCount_ > 0) return;
  ProjectModelShutdown();
}

}  // namespace zelqo

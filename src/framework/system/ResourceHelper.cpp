#include "framework/system/ResourceHelper.h"

#include <unistd.h>

#include <climits>

#include "framework/system/Environment.h"
#include "framework/system/Exception.h"
#include "platform/StringTableModule.h"

namespace zelqo {

namespace {
std::string ExecutableDirectory() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n <= 0) return ".";
  std::string path(buffer, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}
}  // namespace

ResourceHelper::ResourceHelper(std::string directory) : Directory_(std::move(directory)) {}
ResourceHelper::~ResourceHelper() = default;

bool ResourceHelper::IsLoaded() const {
  std::lock_guard<std::mutex> guard(Lock_);
  return Module_ != nullptr;
}

CString ResourceHelper::GetResourceString(uint32_t key) {
  std::lock_guard<std::mutex> guard(Lock_);
  if (!Module_) {
    Module_ = platform::StringTableModule::Open(Directory_ + "/" + ModuleFileName);
    if (!Module_) throw Exception(CString("Failed to load resource file " + std::string(ModuleFileName)));
  }
  return CString(Module_->GetString(key));
}

ResourceHelper& ResourceHelper::Instance() {
  static ResourceHelper helper(ExecutableDirectory());
  return helper;
}

CString Environment::GetResourceString(uint32_t key) { return ResourceHelper::Instance().GetResourceString(key); }

}  // namespace zelqo
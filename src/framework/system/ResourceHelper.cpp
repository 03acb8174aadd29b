/*
 * Opens the string table on first request and finds entries by number; one lock covers opening and
 * reading, so threads take turns with the shared reader.
 */
#include "framework/system/ResourceHelper.h"

#include <memory>

#include "framework/io/CStream.h"
#include "framework/io/TStream.h"
#include "framework/resources/ResourceReader.h"
#include "framework/system/Environment.h"
#include "framework/system/Exception.h"

namespace zelqo {

ResourceHelper::ResourceHelper(CString blobName) : BlobName_(std::move(blobName)) {}
// Defined here because releasing Reader_ needs the complete ResourceReader, which the header only
// declares.
ResourceHelper::~ResourceHelper() = default;

bool ResourceHelper::IsLoaded() const {
  std::lock_guard<std::mutex> guard(Lock_);
  return Reader_ != nullptr;
}

CString ResourceHelper::GetResourceString(uint32_t key) {
  std::lock_guard<std::mutex> guard(Lock_);
  if (!Reader_) {
    try {
      // Assigned only once construction succeeds, so after a throw Reader_ stays null and the next
      // call retries.
      Reader_ = MakeRef<ResourceReader>(
          Ref<Stream>(MakeRef<CStream>(std::make_unique<TResourceStream>(BlobName_))));
    } catch (const Exception&) {
      throw Exception(CString(u"Failed to load resource file ") + CString(ModuleFileName));
    }
  }
  int32_t position = Reader_->FindDataPosition(CString(std::to_string(key)));
  if (position < 0) return CString::Empty();
  CString text = Reader_->LoadString(position);
  // Null and absent entries both end as the empty string.
  return text.IsNull() ? CString::Empty() : text;
}

ResourceHelper& ResourceHelper::Instance() {
  static ResourceHelper helper{CString(ModuleFileName)};
  return helper;
}

CString Environment::GetResourceString(uint32_t key) { return ResourceHelper::Instance().GetResourceString(key); }

}  // namespace zelqo

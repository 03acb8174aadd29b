// ResourceHelper: numbered strings of the controls package "Zelqo_Controls.bpl". Its string
// table is an embedded resource blob of ours (one entry per string number, named by the
// number in decimal), opened on first use. A failed load raises "Failed to load resource
// file Zelqo_Controls.bpl" and is tried again on the next request.
// Environment::GetResourceString(number) goes through the process-wide helper.
#pragma once

#include <cstdint>
#include <mutex>

#include "framework/system/CString.h"
#include "framework/system/Ref.h"

namespace zelqo {

class ResourceReader;

class ResourceHelper {
 public:
  static constexpr const char16_t* ModuleFileName = u"Zelqo_Controls.bpl";

  // blobName: the embedded blob that holds the string table (ModuleFileName for the
  // process-wide helper).
  explicit ResourceHelper(CString blobName);
  ~ResourceHelper();

  // String number key; an absent string gives an empty string.
  CString GetResourceString(uint32_t key);
  bool IsLoaded() const;

  // The process-wide helper, created on first use.
  static ResourceHelper& Instance();

 private:
  CString BlobName_;
  mutable std::mutex Lock_;
  Ref<ResourceReader> Reader_;
};

}  // namespace zelqo

// Component streams: any bytes as the stored form of a data-model dataset, whose stored
// data model holds columns with their maps; bytes that open with "TPF0" as a whole form of
// such datasets and view components, with their references and sets.
#include <string>

#include "FuzzSupport.h"
#include "data/TVirtualDatasetDataModel.h"
#include "platform/ComponentClasses.h"
#include "platform/TComponent.h"
#include "platform/TFiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelqo;
  fuzz::Started();
  static const bool registered = [] {
    platform::RegisterComponentClass<TVirtualDatasetDataModel>();
    return true;
  }();
  (void)registered;
  const std::string form(reinterpret_cast<const char*>(data), size);
  fuzz::Refusing([&] {
    if (form.starts_with("TPF0")) {
      platform::TComponent root(nullptr);
      platform::TReader(form).ReadRootComponent(root);
      return;
    }
    TVirtualDatasetDataModel dataset(nullptr);
    platform::TReader(form).ReadProperties(dataset);
  });
  return 0;
}

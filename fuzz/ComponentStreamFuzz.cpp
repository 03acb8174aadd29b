// Component streams: any bytes as the stored form of a data-model dataset, whose stored
// data model holds columns with their maps.
#include <string>

#include "FuzzSupport.h"
#include "data/TVirtualDatasetDataModel.h"
#include "platform/TFiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelqo;
  fuzz::Started();
  const std::string form(reinterpret_cast<const char*>(data), size);
  fuzz::Refusing([&] {
    TVirtualDatasetDataModel dataset(nullptr);
    platform::TReader(form).ReadProperties(dataset);
  });
  return 0;
}

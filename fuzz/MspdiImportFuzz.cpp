// Microsoft Project XML import: any bytes as a file, imported into a project of its own.
#include "MspdiImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelqo;
  fuzz::Started();
  testing::ModelProject model(u"Fuzzed");
  fuzz::ImportInto(model, data, size, "import.xml");
  return 0;
}

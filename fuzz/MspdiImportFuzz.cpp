// Microsoft Project XML import: any bytes as a file, imported into a project of its own.
#include "FuzzSupport.h"
#include "projectmodel/mspdi/TXmlImport.h"
#include "projectmodel/testing/ModelProject.h"
#include "projectmodel/testing/TempFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelqo;
  fuzz::Started();
  const testing::TempFile file("import.xml", fuzz::Text(data, size));
  fuzz::Refusing([&] {
    testing::ModelProject model(u"Fuzzed");
    TXmlImport importer;
    importer.LoadFrom(CString(file.Path().c_str()));
    importer.SaveTo(model.DataModel());
  });
  return 0;
}

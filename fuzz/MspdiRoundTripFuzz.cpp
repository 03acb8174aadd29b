// Microsoft Project XML import, export and import again: what the first import accepts, the
// export writes so that the second import accepts it and holds the same project, up to what
// the format subset leaves out by design (see ProjectSnapshot).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MspdiImport.h"
#include "projectmodel/mspdi/TXmlExport.h"
#include "projectmodel/testing/ProjectSnapshot.h"

namespace {

void Finding(const std::string& what, const std::vector<std::string>& first, const std::vector<std::string>& second) {
  std::fprintf(stderr, "round trip: %s\n--- first import\n", what.c_str());
  for (const std::string& line : first) std::fprintf(stderr, "%s\n", line.c_str());
  std::fprintf(stderr, "--- after export and import\n");
  for (const std::string& line : second) std::fprintf(stderr, "%s\n", line.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelqo;
  fuzz::Started();
  testing::ModelProject first(u"Fuzzed");
  if (!fuzz::ImportInto(first, data, size, "round-trip.xml")) return 0;
  const std::vector<std::string> before = testing::ProjectSnapshot(first.Project);

  const testing::TempFile exported("exported.xml");
  testing::ModelProject second(u"Fuzzed");
  try {
    TXmlExport exporter;
    exporter.LoadFrom(first.DataModel());
    exporter.SaveTo(CString(exported.Path().c_str()));
    TXmlImport importer;
    importer.LoadFrom(CString(exported.Path().c_str()));
    importer.SaveTo(second.DataModel());
  } catch (const std::exception& e) {
    Finding(std::string("the export is refused: ") + e.what(), before, {});
  }
  const std::vector<std::string> after = testing::ProjectSnapshot(second.Project);
  if (after != before) Finding("the project differs", before, after);
  return 0;
}

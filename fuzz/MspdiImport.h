// The first step of every Microsoft Project XML target: any bytes imported as a file into a
// model's project, where a refusal of the input is no finding.
//
//   testing::ModelProject model(u"Fuzzed");
//   if (!fuzz::ImportInto(model, data, size, "schedule.xml")) return 0;
#pragma once

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "projectmodel/mspdi/TXmlImport.h"
#include "projectmodel/testing/ModelProject.h"
#include "projectmodel/testing/TempFile.h"

namespace zelqo::fuzz {

// True when the import took the bytes; fileName names the scratch file they are written to.
inline bool ImportInto(const testing::ModelProject& model, const uint8_t* data, size_t size, const char* fileName) {
  const testing::TempFile file(fileName, Text(data, size));
  bool imported = false;
  Refusing([&] {
    TXmlImport importer;
    importer.LoadFrom(CString(file.Path().c_str()));
    importer.SaveTo(model.DataModel());
    imported = true;
  });
  return imported;
}

}  // namespace zelqo::fuzz

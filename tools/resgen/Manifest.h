// The text manifest resgen compiles into a ".resources" blob. One entry a line:
//
//   # comment
//   string   SyntaxError   "Syntax error."
//   string   EveryText     "every {0} "        (trailing blanks live inside the quotes)
//   textfile ApplicationStyle  styles/application.css   (UTF-8 file, read as one string)
//   bitmap   InsertAfter   images/insert_after.png
//   null | bool | char | int32 | int64 | double | datetime | timespan  <name> <value>
//
// A name is a bare word or a quoted string. Quoted strings are UTF-8 with the escapes
// \\ \" \n \r \t and \uXXXX. File paths are relative to the manifest's folder.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "resgen/ResourcesWriter.h"

namespace zelqo::resgen {

class ManifestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Adds the entries of manifest text to writer. sourceName prefixes error messages; every
// file the manifest names is appended to filesRead (for the build's dependency file).
void ParseManifest(std::string_view text, const std::filesystem::path& baseDir,
                   const std::string& sourceName, ResourcesWriter& writer,
                   std::vector<std::string>& filesRead);

// Reads the manifest file and parses it as above.
void LoadManifest(const std::filesystem::path& path, ResourcesWriter& writer,
                  std::vector<std::string>& filesRead);

std::vector<uint8_t> ReadBinaryFile(const std::filesystem::path& path);

}  // namespace zelqo::resgen

// Test helper: the shared corpus of Microsoft Project XML files that no one here wrote, found
// through the test data path CMake gives (build_paths::TestDataDir), and the test names made of its
// file names.
//
//   INSTANTIATE_TEST_SUITE_P(Corpus, MyTest, ::testing::ValuesIn(testing::MspdiCorpusFiles()),
//                            testing::MspdiCorpusTestName);
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/testing/BuildPaths.h"

namespace zelqo::testing {

inline const std::filesystem::path MspdiCorpusDir = std::filesystem::path(build_paths::TestDataDir) / "mspdi";

// The corpus's files by name, sorted; none when the test data is not there.
inline std::vector<std::string> MspdiCorpusFiles() {
  std::vector<std::string> files;
  std::error_code error;
  if (!std::filesystem::is_directory(MspdiCorpusDir, error)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(MspdiCorpusDir))
    if (entry.path().extension() == ".xml") files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

// A file's name without ".xml", every character a test name cannot hold as '_'.
inline std::string MspdiCorpusTestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.substr(0, info.param.rfind(".xml"));
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

}  // namespace zelqo::testing

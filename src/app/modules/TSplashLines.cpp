#include "app/modules/TSplashLines.h"

#include <fstream>
#include <string>

#include "framework/io/IOException.h"

namespace zelqo {

namespace {

// A message that holds line breaks (a question of the service client) stays one line of the
// file: each run of breaks becomes one space.
std::string OneLine(std::string text) {
  std::string line;
  bool inBreak = false;
  for (char c : text) {
    const bool isBreak = c == '\r' || c == '\n';
    if (isBreak && !inBreak) line += ' ';
    if (!isBreak) line += c;
    inBreak = isBreak;
  }
  return line;
}

}  // namespace

void TSplashLines::AddMessage(const CString& text) {
  Lines_.push_back(text);
  Changed();
}

void TSplashLines::AppendMessage(const CString& text) {
  if (Lines_.empty())
    Lines_.push_back(text);
  else
    Lines_.back() = Lines_.back() + text;
  Changed();
}

void TSplashLines::SaveToFile(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const CString& line : Lines_) out << OneLine(line.ToUtf8()) << '\n';
  out.close();
  if (!out) throw IOException(CString("Cannot write the file '" + file.string() + "'"));
}

void TSplashLines::Changed() const {
  if (OnChanged) OnChanged();
}

}  // namespace zelqo

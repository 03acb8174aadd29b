/*
 * Turns manifest text into entries of a ResourcesWriter, one line at a time. LoadManifest reads
 * the file and passes its text to ParseManifest, which gives each line to a fresh LineParser,
 * takes a kind and a name from it and lets the kind decide how the value is read and which Add
 * call stores it. The parser keeps one cursor that moves forward, so its methods must be called in
 * the order the line is written. Syntax errors, and names or text the writer refuses, come out as
 * ManifestError with the source name and line number.
 */
#include "resgen/Manifest.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

namespace zelqo::resgen {

namespace {

class LineParser {
 public:
  LineParser(std::string_view line, std::string where) : Line_(line), Where_(std::move(where)) {}

  [[noreturn]] void Fail(const std::string& what) const { throw ManifestError(Where_ + ": " + what); }

  void SkipBlanks() {
    while (Pos_ < Line_.size() && (Line_[Pos_] == ' ' || Line_[Pos_] == '\t')) ++Pos_;
  }
  bool AtEnd() {
    // A # starts a comment where a token could begin. Inside a word, as in a#b, it is ordinary
    // text, because Word stops at blanks alone.
    SkipBlanks();
    return Pos_ >= Line_.size() || Line_[Pos_] == '#';
  }

  std::string Word() {
    SkipBlanks();
    size_t start = Pos_;
    while (Pos_ < Line_.size() && Line_[Pos_] != ' ' && Line_[Pos_] != '\t') ++Pos_;
    if (start == Pos_) Fail("a value is missing");
    return std::string(Line_.substr(start, Pos_ - start));
  }

  // A bare word or a quoted string, as UTF-16.
  std::u16string Name() {
    SkipBlanks();
    if (Pos_ < Line_.size() && Line_[Pos_] == '"') return Quoted();
    return Decode(Word());
  }

  std::u16string Quoted() {
    SkipBlanks();
    if (Pos_ >= Line_.size() || Line_[Pos_] != '"') Fail("a quoted string is expected");
    ++Pos_;
    std::string utf8;
    std::u16string out;
    // Plain bytes gather in utf8 and are decoded as a run, since one character may span several
    // bytes that cannot be decoded singly.
    auto flush = [&] {
      out += Decode(utf8);
      utf8.clear();
    };
    while (true) {
      if (Pos_ >= Line_.size()) Fail("the quoted string is not closed");
      char c = Line_[Pos_++];
      if (c == '"') break;
      if (c != '\\') {
        utf8 += c;
        continue;
      }
      if (Pos_ >= Line_.size()) Fail("the escape at the end of the line is incomplete");
      char e = Line_[Pos_++];
      switch (e) {
        case '\\': utf8 += '\\'; break;
        case '"': utf8 += '"'; break;
        case 'n': utf8 += '\n'; break;
        case 'r': utf8 += '\r'; break;
        case 't': utf8 += '\t'; break;
        case 'u': {
          if (Pos_ + 4 > Line_.size()) Fail("\\u needs four hexadecimal digits");
          unsigned v = 0;
          auto [p, ec] = std::from_chars(Line_.data() + Pos_, Line_.data() + Pos_ + 4, v, 16);
          if (ec != std::errc() || p != Line_.data() + Pos_ + 4) Fail("\\u needs four hexadecimal digits");
          Pos_ += 4;
          flush();
          out += static_cast<char16_t>(v);
          break;
        }
        default: Fail(std::string("unknown escape \\") + e);
      }
    }
    flush();
    return out;
  }

  // The rest of the line, blanks trimmed (file paths may hold blanks).
  std::string Rest() {
    SkipBlanks();
    // All that is left belongs to the path, a # included. Moving Pos_ to the end makes the later
    // ExpectEnd pass.
    std::string_view r = Line_.substr(Pos_);
    while (!r.empty() && (r.back() == ' ' || r.back() == '\t' || r.back() == '\r')) r.remove_suffix(1);
    Pos_ = Line_.size();
    if (r.empty()) Fail("a file name is missing");
    return std::string(r);
  }

  template <class T>
  T Number() {
    std::string w = Word();
    T v{};
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // Both tests are needed: ec reports text that holds no number or one outside the range of T,
    // while p catches trailing text, as in 12x, where parsing stops at the x.
    if (ec != std::errc() || p != w.data() + w.size()) Fail("'" + w + "' is not a valid number");
    return v;
  }

  void ExpectEnd() {
    if (!AtEnd()) Fail("unexpected text after the value");
  }

  std::u16string Decode(const std::string& utf8) const {
    try {
      return FromUtf8(utf8);
    } catch (const std::invalid_argument&) {
      Fail("the text is not valid UTF-8");
    }
  }

 private:
  // A view, so the manifest text must outlive the parser.
  std::string_view Line_;
  std::string Where_;
  size_t Pos_ = 0;
};

std::string ReadTextFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ManifestError("cannot open " + path.string());
  // istreambuf_iterator yields blanks and line ends as they stand, and binary mode stops their
  // translation, so images can be read this way too.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The image formats the program decodes; anything else is a mistake in the manifest.
bool LooksLikeImage(const std::vector<uint8_t>& b) {
  static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The size is tested first because std::equal reads eight bytes from b whatever its length.
  if (b.size() >= 8 && std::equal(std::begin(kPng), std::end(kPng), b.begin())) return true;
  return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

}  // namespace

std::vector<uint8_t> ReadBinaryFile(const std::filesystem::path& path) {
  std::string s = ReadTextFile(path);
  return std::vector<uint8_t>(s.begin(), s.end());
}

void ParseManifest(std::string_view text, const std::filesystem::path& baseDir,
                   const std::string& sourceName, ResourcesWriter& writer,
                   std::vector<std::string>& filesRead) {
  size_t lineNo = 0;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // With no newline left the remainder becomes empty and ends the loop, so a last line without a
    // newline is still parsed.
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    ++lineNo;
    // Word stops at blanks but not at a carriage return, so with CRLF files "false\r" would
    // otherwise be compared as the value.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    LineParser p(line, sourceName + ":" + std::to_string(lineNo));
    if (p.AtEnd()) continue;
    std::string kind = p.Word();
    std::u16string name = p.Name();
    // The writer reports a duplicate name as std::invalid_argument, which is rethrown with the
    // line's position. ManifestError derives from runtime_error, so errors from p.Fail pass this
    // handler and are not prefixed twice.
    try {
      if (kind == "string") {
        writer.AddString(std::move(name), p.Quoted());
      } else if (kind == "textfile" || kind == "bitmap") {
        std::filesystem::path file = baseDir / p.Rest();
        // Recorded before the read, so the list also names a file that then fails to open.
        filesRead.push_back(file.string());
        if (kind == "bitmap") {
          std::vector<uint8_t> image = ReadBinaryFile(file);
          if (!LooksLikeImage(image)) p.Fail(file.string() + " is neither a PNG nor a JPEG file");
          writer.AddBitmap(std::move(name), image);
        } else {
          writer.AddString(std::move(name), p.Decode(ReadTextFile(file)));
        }
      } else if (kind == "null") {
        writer.AddNull(std::move(name));
      } else if (kind == "bool") {
        std::string w = p.Word();
        if (w != "true" && w != "false") p.Fail("a Boolean is true or false");
        writer.AddBoolean(std::move(name), w == "true");
      } else if (kind == "char") {
        std::u16string c = p.Quoted();
        if (c.size() != 1) p.Fail("a character value holds exactly one UTF-16 code unit");
        writer.AddChar(std::move(name), c[0]);
      } else if (kind == "int32") {
        writer.AddInt32(std::move(name), p.Number<int32_t>());
      } else if (kind == "int64") {
        writer.AddInt64(std::move(name), p.Number<int64_t>());
      } else if (kind == "double") {
        writer.AddDouble(std::move(name), p.Number<double>());
      } else if (kind == "datetime") {
        writer.AddDateTime(std::move(name), p.Number<int64_t>());
      } else if (kind == "timespan") {
        writer.AddTimeSpan(std::move(name), p.Number<int64_t>());
      } else {
        p.Fail("unknown kind '" + kind + "'");
      }
    } catch (const std::invalid_argument& e) {
      p.Fail(e.what());
    }
    // By now the entry is already in the writer, so a caller that catches the error holds the
    // entries up to and including this line.
    p.ExpectEnd();
  }
}

void LoadManifest(const std::filesystem::path& path, ResourcesWriter& writer,
                  std::vector<std::string>& filesRead) {
  std::string text = ReadTextFile(path);
  ParseManifest(text, path.parent_path(), path.string(), writer, filesRead);
}

}  // namespace zelqo::resgen

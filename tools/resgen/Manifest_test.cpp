/*
 * Checks the manifest parser by comparing whole blobs: one writer is filled from manifest text,
 * another by direct calls, and both must write the same bytes. Because Write keeps the order of
 * insertion in its name and data sections, the direct calls have to follow the order of the
 * manifest lines. The error tests compare complete messages, so the wording in the parser and
 * writer is part of what they fix.
 */
#include "resgen/Manifest.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zelqo::resgen {
namespace {

// Builds a blob from manifest text and a reference blob from direct writer calls.
std::vector<uint8_t> Compile(std::string_view text, const std::filesystem::path& dir = ".") {
  ResourcesWriter w;
  std::vector<std::string> files;
  // The source name given here is the prefix that the expected error messages carry.
  ParseManifest(text, dir, "test.manifest", w, files);
  return w.Write();
}

TEST(Manifest, StringsKeepBlanksAndEscapes) {
  ResourcesWriter expected;
  expected.AddString(u"EveryText", u"every {0} ");
  expected.AddString(u"Quote", u"say \"hi\"\\ \u20AC\n");
  expected.AddString(u"Spaced name", u" lead");
  // The text mixes a comment line, an empty line, a tab as separator, a trailing comment and one
  // CRLF ending; none of them may leave a trace in the blob.
  EXPECT_EQ(Compile("# the catalogue\n"
                    "string EveryText \"every {0} \"\n"
                    "\n"
                    "string\tQuote \"say \\\"hi\\\"\\\\ \\u20AC\\n\"   # comment\r\n"
                    "string \"Spaced name\" \" lead\"\n"),
            expected.Write());
}

TEST(Manifest, ScalarKinds) {
  ResourcesWriter expected;
  expected.AddNull(u"n");
  expected.AddBoolean(u"b", false);
  expected.AddChar(u"c", u'x');
  expected.AddInt32(u"i", -12);
  // 9000000000 does not fit in 32 bits, so a parse through int32_t would fail.
  expected.AddInt64(u"l", INT64_C(9000000000));
  expected.AddDouble(u"d", 0.25);
  expected.AddDateTime(u"dt", 5);
  expected.AddTimeSpan(u"ts", -5);
  EXPECT_EQ(Compile("null n\nbool b false\nchar c \"x\"\nint32 i -12\nint64 l 9000000000\n"
                    "double d 0.25\ndatetime dt 5\ntimespan ts -5\n"),
            expected.Write());
}

TEST(Manifest, FilesAreReadRelativeToTheManifest) {
  std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "resgen_manifest_test";
  std::filesystem::create_directories(dir / "img");
  // The eight signature bytes are enough for the image check; what follows need not be a decodable
  // picture.
  const std::string png = std::string("\x89PNG\r\n\x1A\n", 8) + "rest";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before LoadManifest opens it.
  std::ofstream(dir / "img" / "a.png", std::ios::binary) << png;
  std::ofstream(dir / "style.css", std::ios::binary) << "tree { color: red; }\n";
  std::ofstream(dir / "m.manifest", std::ios::binary)
      << "bitmap pic img/a.png\ntextfile Style style.css\n";

  ResourcesWriter w;
  std::vector<std::string> files;
  LoadManifest(dir / "m.manifest", w, files);
  // The two files named by entries are listed; the manifest itself is not.
  EXPECT_EQ(files.size(), 2u);

  ResourcesWriter expected;
  expected.AddBitmap(u"pic", std::vector<uint8_t>(png.begin(), png.end()));
  expected.AddString(u"Style", u"tree { color: red; }\n");
  EXPECT_EQ(w.Write(), expected.Write());
}

TEST(Manifest, ErrorsNameTheLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"string a \"open", "test.manifest:1: the quoted string is not closed"},
      {"\nstring a x", "test.manifest:2: a quoted string is expected"},
      {"blob a \"x\"", "test.manifest:1: unknown kind 'blob'"},
      {"int32 a 12x", "test.manifest:1: '12x' is not a valid number"},
      {"int32 a 99999999999", "test.manifest:1: '99999999999' is not a valid number"},
      {"bool a yes", "test.manifest:1: a Boolean is true or false"},
      {"string a \"x\" extra", "test.manifest:1: unexpected text after the value"},
      {"string a \"\\q\"", "test.manifest:1: unknown escape \\q"},
      {"string a \"\\u12\"", "test.manifest:1: \\u needs four hexadecimal digits"},
      {"string a \"x\"\nstring a \"y\"", "test.manifest:2: duplicate resource name: a"},
      {"string a \"\xC3\"", "test.manifest:1: the text is not valid UTF-8"},
      {"char c \"ab\"", "test.manifest:1: a character value holds exactly one UTF-16 code unit"},
      {"string", "test.manifest:1: a value is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Compile(c.text);
      // Reached when Compile returns normally; without it a case that stops failing would go
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const ManifestError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(Manifest, BitmapMustBeAnImageFile) {
  std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "resgen_manifest_bad";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "x.png", std::ios::binary) << "not an image";
  // This file opens but lacks an image signature, while the next one cannot be opened; both have
  // to end in ManifestError.
  EXPECT_THROW(Compile("bitmap pic x.png", dir), ManifestError);
  EXPECT_THROW(Compile("bitmap pic missing.png", dir), ManifestError);
}

}  // namespace
}  // namespace zelqo::resgen

/*
 * Checks the stream wrapper over memory, files and an embedded resource. The memory cases pin down
 * partial reads, argument errors, seeking and the closed state; the file cases use a small file
 * that the fixture writes anew before each test, and cover opening modes and locks between streams
 * open at the same time.
 */
#include "framework/io/CStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/io/IOException.h"
#include "framework/testing/TestStreams.h"

namespace zelqo {
namespace {

using testing_streams::MessageOf;
using testing_streams::StreamOver;

// Each byte equals its own position, so a value read also tells where it was read from.
const std::vector<uint8_t> kTen = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST(CStream, ReadFillsTheBufferFromTheGivenOffset) {
  Ref<Stream> s = StreamOver(kTen);
  // The filler EE shows which bytes a read left alone.
  ByteArray buffer(6, 0xEE);
  EXPECT_EQ(s->Read(buffer, 3, 2), 2);
  EXPECT_EQ(buffer, (ByteArray{0xEE, 0xEE, 0xEE, 0, 1, 0xEE}));
  EXPECT_EQ(s->Read(buffer, 0, 6), 6);
  EXPECT_EQ(buffer, (ByteArray{2, 3, 4, 5, 6, 7}));
  // 2 + 6 of the ten bytes are gone, so a request for six gets the last two; only the next read
  // answers 0.
  EXPECT_EQ(s->Read(buffer, 0, 6), 2);
  EXPECT_EQ(s->Read(buffer, 0, 6), 0);
}

TEST(CStream, ReadRejectsRangesOutsideTheBuffer) {
  Ref<Stream> s = StreamOver(kTen);
  ByteArray buffer(4);
  EXPECT_EQ(MessageOf<ArgumentOutOfRangeException>([&] { s->Read(buffer, -1, 1); }),
            "ArgumentOutOfRange_NeedNonNegNum - offset");
  EXPECT_EQ(MessageOf<ArgumentOutOfRangeException>([&] { s->Read(buffer, 0, -1); }),
            "ArgumentOutOfRange_NeedNonNegNum - count");
  EXPECT_EQ(MessageOf<ArgumentException>([&] { s->Read(buffer, 3, 2); }), "Argument_InvalidOffLen");
  // An offset beyond the end is refused even when no bytes are wanted; offset 4 would be the last
  // one accepted.
  EXPECT_EQ(MessageOf<ArgumentException>([&] { s->Read(buffer, 5, 0); }), "Argument_InvalidOffLen");
  // None of the refused calls moved the stream.
  EXPECT_EQ(s->get_Position(), 0);
}

TEST(CStream, ReadByteRaisesAtTheEnd) {
  Ref<Stream> s = StreamOver({7});
  EXPECT_EQ(s->ReadByte(), 7);
  EXPECT_EQ(MessageOf<EndOfStreamException>([&] { s->ReadByte(); }), "IO.EOF_ReadBeyondEOF");
}

TEST(CStream, SeekAndPosition) {
  Ref<Stream> s = StreamOver(kTen);
  EXPECT_EQ(s->Seek(0, SeekOrigin::End), 10);
  EXPECT_EQ(s->get_Length(), 10);
  // Counts from the end reached above: 10 - 4 = 6.
  EXPECT_EQ(s->Seek(-4, SeekOrigin::Current), 6);
  EXPECT_EQ(s->ReadByte(), 6);
  s->set_Position(2);
  EXPECT_EQ(s->ReadByte(), 2);
  EXPECT_EQ(s->Seek(1, SeekOrigin::Begin), 1);
  // Past the end a read delivers nothing.
  s->set_Position(50);
  ByteArray buffer(2);
  EXPECT_EQ(s->Read(buffer, 0, 2), 0);
}

TEST(CStream, EveryOperationFailsAfterClose) {
  Ref<Stream> s = StreamOver(kTen);
  s->Close();
  // The one accessor that answers null after Close instead of raising.
  EXPECT_EQ(s->get_InnerStream(), nullptr);
  ByteArray buffer(2);
  const char* closed = "ObjectDisposed_FileClosed";
  EXPECT_EQ(MessageOf<ObjectDisposedException>([&] { s->Read(buffer, 0, 1); }), closed);
  EXPECT_EQ(MessageOf<ObjectDisposedException>([&] { s->ReadByte(); }), closed);
  EXPECT_EQ(MessageOf<ObjectDisposedException>([&] { s->Seek(0, SeekOrigin::Begin); }), closed);
  EXPECT_EQ(MessageOf<ObjectDisposedException>([&] { s->get_Position(); }), closed);
  EXPECT_EQ(MessageOf<ObjectDisposedException>([&] { s->get_Length(); }), closed);
  // Closing twice is an error too.
  EXPECT_EQ(MessageOf<ObjectDisposedException>([&] { s->Close(); }), closed);
}

// Gives each test a five-byte file in a temporary folder.
class CFileStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir_ = std::filesystem::path(::testing::TempDir()) / "cfilestream_test";
    std::filesystem::create_directories(Dir_);
    Path_ = Dir_ / "data.bin";
    // Opening truncates the file, which undoes what an earlier test appended; the temporary closes
    // at the end of the statement, so the bytes are written before the test opens the file.
    std::ofstream(Path_, std::ios::binary) << "hello";
  }
  CString Path() const { return CString(Path_.string()); }

  std::filesystem::path Dir_;
  std::filesystem::path Path_;
};

TEST_F(CFileStreamTest, ReadsAFileAndAnswersBothInterfaces) {
  Ref<CFileStream> f = MakeRef<CFileStream>(Path(), FileMode::Open);
  EXPECT_EQ(f->get_Length(), 5);
  EXPECT_EQ(f->ReadByte(), 'h');
  EXPECT_TRUE(Query<Stream>(f.get()));
  EXPECT_TRUE(Query<FileStream>(f.get()));
  EXPECT_EQ(f->Seek(0, SeekOrigin::End), 5);
}

TEST_F(CFileStreamTest, OnlyOpenIsSupported) {
  // Every mode except Open is listed.
  for (FileMode mode : {FileMode::CreateNew, FileMode::Create, FileMode::OpenOrCreate, FileMode::Truncate,
                        FileMode::Append}) {
    // Only the start of the message is compared, because the source file and line number follow
    // it.
    EXPECT_EQ(MessageOf<EAssertionFailed>([&] { (void)MakeRef<CFileStream>(Path(), mode); }).rfind("Not implemented (", 0),
              0u);
  }
}

TEST_F(CFileStreamTest, MissingFilesAndFoldersFailToOpen) {
  std::string missing = MessageOf<EFOpenError>([&] { (void)MakeRef<CFileStream>(CString((Dir_ / "nope").string()), FileMode::Open); });
  EXPECT_EQ(missing.rfind("Cannot open file \"", 0), 0u) << missing;
  // A folder must fail as well; its message is left open, and the test only requires that
  // EFOpenError was raised.
  EXPECT_NE(MessageOf<EFOpenError>([&] { (void)MakeRef<CFileStream>(CString(Dir_.string()), FileMode::Open); }),
            "<no exception>");
}

TEST_F(CFileStreamTest, ShareModesLockAgainstEachOther) {
  {
    // The block limits the lock's life: the reference goes at the closing brace and frees the file
    // for the next part.
    Ref<Stream> exclusive = MakeRef<CFileStream>(Path(), FileMode::Open, FileAccess::Read, FileShare::None);
    EXPECT_THROW((void)MakeRef<CFileStream>(Path(), FileMode::Open), EFOpenError);
  }
  {
    Ref<Stream> reader1 = MakeRef<CFileStream>(Path(), FileMode::Open);
    Ref<Stream> reader2 = MakeRef<CFileStream>(Path(), FileMode::Open);  // readers share
    // The lock works both ways: existing readers keep out an exclusive opener, just as an
    // exclusive one kept out a reader above.
    EXPECT_THROW((void)MakeRef<CFileStream>(Path(), FileMode::Open, FileAccess::Read, FileShare::None), EFOpenError);
  }
  // ReadWrite takes no lock: the file stays open for writing elsewhere.
  Ref<Stream> open = MakeRef<CFileStream>(Path(), FileMode::Open, FileAccess::Read, FileShare::ReadWrite);
  // Succeeds although the file is already open, because the first stream holds no lock.
  Ref<Stream> other = MakeRef<CFileStream>(Path(), FileMode::Open, FileAccess::Read, FileShare::None);
  std::ofstream(Path_, std::ios::binary | std::ios::app) << "!";
  // The stream was opened at five bytes and now answers 5 + 1 = 6, so the length is not remembered
  // from the opening.
  EXPECT_EQ(open->get_Length(), 6);
}

TEST(TResourceStream, OpensEmbeddedBlobsByNameIgnoringCase) {
  Ref<Stream> s = MakeRef<CStream>(std::make_unique<TResourceStream>(u"zelqo_resources"));
  EXPECT_EQ(s->ReadByte(), 0xCE);  // the magic, low byte first
  // The message repeats the name as the caller spelled it.
  EXPECT_EQ(MessageOf<EResNotFound>([] { TResourceStream missing(u"Nope"); }), "Resource Nope not found");
}

}  // namespace
}  // namespace zelqo

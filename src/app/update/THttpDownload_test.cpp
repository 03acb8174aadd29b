/*
 * Runs THttpDownload against a local web server and compares the file, the outcome fields and the
 * progress calls. SetUp registers a body with a length, the same body without one, and a 404, then
 * starts the server. Download makes one run into a fixed target path and adds its callbacks to
 * Calls, which gathers them over the whole test.
 */
#include "app/update/THttpDownload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/testing/LocalWebServer.h"
#include "remote/testing/SettingsFolders.h"

namespace zelqo {
namespace {

using testing::LocalWebServer;
using testing::SettingsFolders;

// A body of three full blocks of 1024 bytes would hide a fault at a block's end.
constexpr size_t BodySize = 3000;

// The running alphabet makes lost or swapped blocks visible: 1024 is no multiple of 26, so the
// blocks at 0, 1024 and 2048 begin with "a", "k" and "u".
std::string Body() {
  std::string body(BodySize, '\0');
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 26);
  return body;
}

class HttpDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Server.Http.Get("/sized", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(Body(), "application/octet-stream");
    });
    Server.Http.Get("/unsized", [](const httplib::Request&, httplib::Response& response) {
      // A chunked answer carries no Content-Length, which is what leaves the download without a
      // maximum.
      response.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
        const std::string body = Body();
        sink.write(body.data(), body.size());
        sink.done();
        return true;
      });
    });
    Server.Http.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      // The text matters: with a body the 404 reaches the write callback, which has to refuse it
      // before the file is opened.
      response.set_content("not here", "text/plain");
    });
    Server.Start();
  }

  struct Call {
    uint32_t Progress;
    uint32_t ProgressMax;
  };

  // The returned object still holds the handler, which points to this fixture, so it must not
  // outlive the test.
  THttpDownload Download(const std::string& url, bool cancelAtFirst = false) {
    THttpDownload download;
    download.SetSource(CString(url));
    download.SetDestination(CString(Target().string()));
    download.SetProgressEvent([this, cancelAtFirst](THttpDownload&, uint32_t progress, uint32_t max, bool& cancel) {
      Calls.push_back({progress, max});
      cancel = cancelAtFirst;
    });
    download.ExecuteTarget();
    return download;
  }
  std::filesystem::path Target() const { return Folders.Work / "download.bin"; }

  SettingsFolders Folders;
  LocalWebServer Server;
  std::vector<Call> Calls;
};

TEST_F(HttpDownloadTest, ABodyArrivesInBlocksOfAtMost1024BytesWithItsAnnouncedLength) {
  const THttpDownload download = Download(Server.Url("/sized"));
  EXPECT_TRUE(download.Result());
  EXPECT_EQ(download.ErrorCode(), 0u);
  EXPECT_FALSE(download.IsHttpError());
  EXPECT_EQ(SettingsFolders::Read(Target()), Body());
  ASSERT_FALSE(Calls.empty());
  uint32_t previous = 0;
  // libcurl may cut the body anywhere, so the exact steps are not fixed. The loop asks only that
  // each call adds between 1 and 1024 bytes; the check after it asks that they end at 3000.
  for (const Call& call : Calls) {
    EXPECT_GT(call.Progress, previous);
    EXPECT_LE(call.Progress - previous, 1024u);
    EXPECT_EQ(call.ProgressMax, BodySize);
    previous = call.Progress;
  }
  EXPECT_EQ(Calls.back().Progress, BodySize);
}

TEST_F(HttpDownloadTest, WithoutAnAnnouncedLengthTheMaximumIsZero) {
  const THttpDownload download = Download(Server.Url("/unsized"));
  EXPECT_TRUE(download.Result());
  EXPECT_EQ(download.ProgressMax(), 0u);
  EXPECT_EQ(Calls.back().Progress, BodySize);
  EXPECT_EQ(Calls.back().ProgressMax, 0u);
  EXPECT_EQ(SettingsFolders::Read(Target()), Body());
}

TEST_F(HttpDownloadTest, CancellingAtTheFirstCallbackRemovesThePartialFile) {
  const THttpDownload download = Download(Server.Url("/sized"), true);
  // One call shows that the transfer stopped after its first block, when part of the 3000 bytes
  // was already in the file.
  EXPECT_EQ(Calls.size(), 1u);
  EXPECT_TRUE(download.Abort());
  EXPECT_FALSE(download.Result());
  EXPECT_FALSE(std::filesystem::exists(Target()));
}

TEST_F(HttpDownloadTest, FailuresAreReportedWithTheirCodeAndCreateNoFile) {
  // The request count tells a refused address from a failed answer: the ftp row names the running
  // server's own port, so its 0 shows that nothing was sent there.
  const struct {
    std::string url;
    bool httpError;
    uint32_t code;
    const char* message;
    int requests;  // what reached the local server
  } cases[] = {
      {Server.Url("/missing"), true, 404, "HTTP error while downloading: 404", 1},
      // 7: libcurl's "could not connect".
      {"http://127.0.0.1:" + std::to_string(testing::ClosedLoopbackPort()) + "/file", false, 7,
       "Download failed, error: 7", 0},
      // Plain http leaves this machine only as https; 1: libcurl's "unsupported protocol".
      {"http://download.zelqo.example/Zarn", false, 1, "Download failed, error: 1", 0},
      {"ftp://127.0.0.1:" + std::to_string(Server.Port()) + "/sized", false, 1, "Download failed, error: 1", 0},
      {"not an address", false, 1, "Download failed, error: 1", 0},
  };
  for (const auto& c : cases) {
    // The server counts over the whole test, so each case compares with the count before it.
    const int before = Server.Requests();
    const THttpDownload download = Download(c.url);
    EXPECT_FALSE(download.Result()) << c.url;
    EXPECT_EQ(download.IsHttpError(), c.httpError) << c.url;
    EXPECT_EQ(download.ErrorCode(), c.code) << c.url;
    EXPECT_EQ(download.ErrorMessage().ToUtf8(), c.message) << c.url;
    EXPECT_FALSE(std::filesystem::exists(Target())) << c.url;
    EXPECT_EQ(Server.Requests() - before, c.requests) << c.url;
  }
  // Progress is reported only after a block is written, so even the 404 with its 8 bytes of text
  // must leave no call.
  EXPECT_TRUE(Calls.empty());
}

TEST_F(HttpDownloadTest, AFailedDownloadLeavesAFileItDidNotMake) {
  // The file is there beforehand, and its contents must survive too: a download that opened the
  // target before looking at the status would have emptied it.
  SettingsFolders::Write(Target(), "kept");
  const THttpDownload download = Download(Server.Url("/missing"));
  EXPECT_TRUE(download.IsHttpError());
  EXPECT_EQ(SettingsFolders::Read(Target()), "kept");
}

}  // namespace
}  // namespace zelqo

/*
 * Drives one download handler by hand, with no network: each test makes a handler for a temporary
 * file, waits for its preparation, then feeds in headers, bytes and the outcome as a web request
 * would. The handler's file work runs on a worker, so frames must be stepped until that work is
 * visible before a result or the disk is looked at. Time is a plain number held by the fixture.
 */
#include "client/update/FileDownloadHandler.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ClientTestSupport.h"
#include "FileWork.h"
#include "base/Bytes.h"
#include "client/update/DownloadClock.h"
#include "platform/crypto/Md5.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using keel::test::EngineTest;
using keel::test::ReadTextFile;
using keel::test::SettleFileWork;
using keel::test::StepUntilDone;
using keel::test::TempDir;
using Code = CheckVersionDownloadCode;

class FileDownloadHandlerTest : public EngineTest {
 protected:
  FileDownloadHandlerTest() {
    // The clock reads the member on each call, so a test moves time by adding to it. The lambda
    // holds this fixture's address, which is why the destructor must replace the source.
    DownloadClock::SetSource([this] { return clock; });
  }
  ~FileDownloadHandlerTest() override { DownloadClock::SetSource({}); }

  // What the handler's preparation of its file found.
  Code Prepared(FileDownloadHandler& handler) {
    // InitCode() is read after the job is done, since the preparation finds its result on the
    // worker.
    EXPECT_TRUE(StepUntilDone(handler.CheckAndInit(), [this] { Step(); }));
    return handler.InitCode();
  }
  void Settle() {
    SettleFileWork([this] { Step(); });
  }

  TempDir dir;
  double clock = 50;
};

// With a length of 0 no OnData call comes, so completion has to follow from OnComplete alone, and
// the digest is checked against that of no bytes.
TEST_F(FileDownloadHandlerTest, AnEmptyBodyCompletesOnceAndIsChecked) {
  const std::string path = dir / "res/empty.res.7.download";
  FileDownloadHandler handler(path, platform::Md5::Hex({}));
  int completed = 0;
  handler.eventComplete = [&](const std::string&) { ++completed; };
  ASSERT_EQ(Prepared(handler), Code::None);
  handler.OnReceiveHeaders(200, 0);
  handler.OnComplete(platform::WebOutcome::Success);
  Settle();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(handler.GetErrorCode(), Code::None);
}

// Four of ten bytes are on disk, so the 206 reply announces the remaining 6 and the total is 4 + 6
// = 10. Progress includes the held bytes: (4 + 3) / 10 = 0.7 after the first piece, then 10 / 10 =
// 1.
TEST_F(FileDownloadHandlerTest, ResumesFromTheHeldBytesAndCountsThemAsReceived) {
  const std::string content = "0123456789";
  dir.Write("a.res.7.download", content.substr(0, 4));
  FileDownloadHandler handler(dir / "a.res.7.download", platform::Md5::Hex(base::ToBytes(content)));
  std::vector<float> fractions;
  handler.eventProgress = [&](float f) { fractions.push_back(f); };
  ASSERT_EQ(Prepared(handler), Code::None);
  EXPECT_EQ(handler.DownloadedFileLen(), 4u);
  handler.OnReceiveHeaders(206, 6);
  EXPECT_EQ(handler.TotalFileLen(), 10u);
  EXPECT_TRUE(handler.OnData(base::ToBytes(content.substr(4, 3))));
  EXPECT_TRUE(handler.OnData(base::ToBytes(content.substr(7))));
  handler.OnComplete(platform::WebOutcome::Success);
  Settle();
  EXPECT_EQ(fractions, (std::vector<float>{0.7f, 1.0f}));
  EXPECT_EQ(ReadTextFile(dir / "a.res.7.download"), content);
  EXPECT_EQ(handler.GetErrorCode(), Code::None);
}

// Bytes arrive at 65, so 84.5 is still within the limit although 34.5 seconds have passed since
// the start at 50. At 85 exactly 20 seconds have gone by without bytes, which counts as a timeout.
TEST_F(FileDownloadHandlerTest, StallsCountOnTheDownloadClockFromTheLastBytes) {
  FileDownloadHandler handler(dir / "s.res.7.download", "");
  ASSERT_EQ(Prepared(handler), Code::None);
  clock += 15;
  EXPECT_TRUE(handler.OnData(base::ToBytes(std::string("abc"))));
  Settle();
  clock += 19.5;
  EXPECT_EQ(handler.GetErrorCode(), Code::None);
  clock += 0.5;
  EXPECT_EQ(handler.GetErrorCode(), Code::TimeoutErr);
}

TEST_F(FileDownloadHandlerTest, AMismatchedFileIsDeletedAndAReleasedHandlerTakesNoMoreBytes) {
  const std::string path = dir / "m.res.7.download";
  FileDownloadHandler handler(path, std::string(32, '0'));
  ASSERT_EQ(Prepared(handler), Code::None);
  EXPECT_TRUE(handler.OnData(base::ToBytes(std::string("abc"))));
  handler.OnComplete(platform::WebOutcome::Success);
  Settle();
  EXPECT_EQ(handler.GetErrorCode(), Code::Md5Err);
  EXPECT_FALSE(std::filesystem::exists(path));

  FileDownloadHandler released(dir / "r.res.7.download", "");
  ASSERT_EQ(Prepared(released), Code::None);
  released.ErrorDispose(false);
  EXPECT_FALSE(released.OnData(base::ToBytes(std::string("late"))));
  // Waiting here gives a wrongly queued write time to reach the file before its content is
  // compared.
  Settle();
  EXPECT_EQ(ReadTextFile(dir / "r.res.7.download"), "");
}

// Preparation alone finds that the held bytes already match the digest, so neither headers nor
// data are needed.
TEST_F(FileDownloadHandlerTest, ACompleteTemporaryFileIsReportedAsExisting) {
  dir.Write("e.res.7.download", "done");
  FileDownloadHandler handler(dir / "e.res.7.download",
                              platform::Md5::Hex(base::ToBytes(std::string("done"))));
  EXPECT_EQ(Prepared(handler), Code::Existed);
}

}  // namespace

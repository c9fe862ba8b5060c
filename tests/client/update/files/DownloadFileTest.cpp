/*
 * Runs DownloadFile against real files in a temporary folder and checks both what it reports and
 * what it leaves on disk. Prepare, Append, Finish and Close are queued on FileWorker and run in
 * the order queued, while the test thread steps frames until a job shows as done. AddPending
 * counts bytes on the test thread before they are queued, and the count has to be back at zero
 * once Finish has run. Write is used only after a Prepare that gave Code::None.
 */
#include "client/update/files/DownloadFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/update/files/FileWorker.h"
#include "platform/crypto/Md5.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using keel::test::EngineTest;
using keel::test::TempDir;
using update::DownloadFile;
using update::FileWorker;
using Code = CheckVersionDownloadCode;
namespace fs = std::filesystem;

// Body(5 * kPiece + 123) is 327803 bytes: for an empty file Write sends six pieces, the last of
// 123 bytes; with 1000 bytes held, the other 326803 go out in five.
constexpr std::size_t kPiece = 64 * 1024;

std::string Body(std::size_t size) {
  std::string body(size, '\0');
  // The low byte of i * 131 repeats after 256 bytes, and i >> 9 changes the pattern every 512. The
  // whole repeats after 131072 bytes, which is two pieces, so neighbouring pieces differ and
  // swapping them would show.
  for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>((i * 131) ^ (i >> 9));
  return body;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Md5(const std::string& text) {
  return platform::Md5::Hex(base::ToBytes(text));
}

// Drives a file as its handler does: each step on the worker, the main thread polling between frames.
class DownloadFileTest : public EngineTest {
 protected:
  // A finished job becomes visible through Step, so merely sleeping here would run into the 20
  // second limit. A failed ASSERT_TRUE leaves just this helper; the caller goes on.
  void Await(const std::shared_ptr<update::FileJob>& job) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!job->IsDone() && std::chrono::steady_clock::now() < deadline) {
      Step();
      std::this_thread::yield();
    }
    ASSERT_TRUE(job->IsDone());
  }
  Code Prepare(const std::shared_ptr<DownloadFile>& file) {
    // Starts as IOErr so that a job that did not run cannot pass for a good Prepare. The job
    // shares ownership, so it can still write here after Await has given up.
    auto found = std::make_shared<Code>(Code::IOErr);
    Await(FileWorker::Run([file, found] { *found = file->Prepare(); }));
    return *found;
  }
  // Appends in pieces, polling what the main thread may read meanwhile, then finishes the file.
  void Write(const std::shared_ptr<DownloadFile>& file, const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
      const std::string piece = bytes.substr(at, kPiece);
      file->AddPending(piece.size());
      // The job carries its own copy of the bytes, because the local string is gone by the next
      // round of the loop.
      FileWorker::Post([file, piece = base::ToBytes(piece)] { file->Append(piece); });
      if (file->Failure() == Code::None) {
        EXPECT_LE(file->Pending(), bytes.size());
      }
      Step();
    }
    Await(FileWorker::Run([file] { file->Finish(); }));
    EXPECT_EQ(file->Pending(), 0u) << "every queued byte was written or given up";
  }

  TempDir dir;
};

TEST_F(DownloadFileTest, WritesChecksAndReportsEachOutcome) {
  struct Case {
    std::string name;
    std::size_t held;                              // bytes of the body already in the file
    std::function<void(const fs::path&)> arrange;  // what lies in the file's place beforehand
    bool wrongMd5;
    Code prepared;
    Code finished;
    bool kept;  // the file holds the whole body afterwards
  };
  const std::string body = Body(5 * kPiece + 123);
  const std::vector<Case> cases = {
      {"a fresh file", 0, {}, false, Code::None, Code::None, true},
      {"held bytes are resumed", 1000, {}, false, Code::None, Code::None, true},
      {"another md5 deletes the file", 0, {}, true, Code::None, Code::Md5Err, false},
      {"a full disk fails the writes", 0,
       [](const fs::path& p) {
         fs::create_directories(p.parent_path());
         // Opening /dev/full works but writing to it fails for lack of space, so Prepare succeeds
         // and the error comes up later.
         fs::create_symlink("/dev/full", p);
       },
       false, Code::None, Code::IOErr, false},
      {"a folder that cannot be made", 0,
       [](const fs::path& p) {
         // Makes just the folder above "res"; "res" itself becomes a plain file, so no folder can
         // be created under that name.
         fs::create_directories(p.parent_path().parent_path());
         std::ofstream(p.parent_path()) << "a file in the folder's place";
       },
       false, Code::IOErr, Code::IOErr, false},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir.Path() / std::to_string(index++) / "res/f.res.7.download";
    if (c.arrange) c.arrange(path);
    if (c.held > 0) dir.Write(fs::relative(path, dir.Path()).string(), body.substr(0, c.held));
    auto file = std::make_shared<DownloadFile>(path.string(), c.wrongMd5 ? std::string(32, 'a') : Md5(body));
    ASSERT_EQ(Prepare(file), c.prepared);
    if (c.prepared == Code::None) {
      EXPECT_EQ(file->HeldBytes(), c.held);
      // Sends the rest alone, while the md5 covers the whole body, so the 1000 held bytes have to
      // count towards the check.
      Write(file, body.substr(c.held));
    }
    EXPECT_EQ(file->Failure(), c.finished) << file->FailureText();
    // is_regular_file follows the symlink and has to come first: /dev/full yields zero bytes
    // without end, so Read would not return.
    EXPECT_EQ(fs::is_regular_file(path) && Read(path) == body, c.kept);
  }
}

TEST_F(DownloadFileTest, ACompleteFileIsFoundWithoutBeingOpened) {
  const std::string body = Body(3000);
  dir.Write("e.res.7.download", body);
  auto file = std::make_shared<DownloadFile>((dir.Path() / "e.res.7.download").string(), Md5(body));
  EXPECT_EQ(Prepare(file), Code::Existed);
  auto unchecked = std::make_shared<DownloadFile>((dir.Path() / "e.res.7.download").string(), "");
  EXPECT_EQ(Prepare(unchecked), Code::None) << "without an md5 a held file is resumed";
  EXPECT_EQ(unchecked->HeldBytes(), body.size());
}

TEST_F(DownloadFileTest, ClosingDeletesOnlyWhenAsked) {
  for (const bool remove : {false, true}) {
    SCOPED_TRACE(remove ? "deleted" : "kept");
    const fs::path path = dir.Path() / (remove ? "d.res" : "k.res");
    auto file = std::make_shared<DownloadFile>(path.string(), "");
    ASSERT_EQ(Prepare(file), Code::None);
    Write(file, "partial");
    // Write has already run Finish, and in the kept round the file is still there afterwards, so
    // it is Close(true) that deletes it.
    Await(FileWorker::Run([file, remove] { file->Close(remove); }));
    EXPECT_EQ(fs::exists(path), !remove);
  }
}

}  // namespace

/*
 * Checks UnpackPass, which reads stored files from a package folder, passes their bytes through a
 * decipher function and writes the result under the map's keys in a data folder. PassKeys picks
 * and orders the keys, SplitKeys deals them out to eight workers, Start sets the workers going and
 * Join waits for them. The workers share an error flag and a count of finished files, so a test
 * that needs final values joins first. The later tests cover a pass destroyed midway and a hot-fix
 * slot reached from worker threads.
 */
#include "client/update/unpack/UnpackPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "TempDir.h"
#include "base/Log.h"
#include "script/HotfixRegistry.h"
#include "script/HotfixSlot.h"

namespace {

using update::UnpackPass;

// The test's file layer: a stored file is the plain content behind "enc:".
std::optional<base::Bytes> StripPrefix(const base::Bytes& stored) {
  const std::string text(stored.begin(), stored.end());
  // Two kinds of input give nullopt: "plain", which lacks the prefix, and a bare "enc:", which
  // would leave nothing. An empty result therefore counts as a failure, not as an empty file.
  if (!text.starts_with("enc:") || text.size() == 4) return std::nullopt;
  return base::Bytes(stored.begin() + 4, stored.end());
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The marker keeps an absent file apart from an empty one in a failed comparison.
  if (!in) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class UnpackPassTest : public testing::Test {
 protected:
  // log is a member, so it exists before this body runs and still exists when the destructor takes
  // it off the sinks.
  UnpackPassTest() { base::Log::AddSink(log); }
  ~UnpackPassTest() override { base::Log::RemoveSink(log); }

  // A package of `count` files "res/dir<i%3>/f<i>.res", stored as "s<i>" with the content "enc:plain <i>".
  UnpackPass::PathMap Package(int count) {
    UnpackPass::PathMap map;
    for (int i = 0; i < count; ++i) {
      const std::string stored = "s" + std::to_string(i);
      // For i = 5 the key is "res/dir2/f5.res" and the stored name "s5", so a pass that wrote
      // under the stored name would be noticed.
      map["res/dir" + std::to_string(i % 3) + "/f" + std::to_string(i) + ".res"] = stored;
      package.Write(stored, "enc:plain " + std::to_string(i));
    }
    return map;
  }
  std::string In() const { return package.Path().string() + "/"; }
  std::string Out() const { return data.Path().string() + "/"; }

  keel::test::TempDir package;
  keel::test::TempDir data;
  std::shared_ptr<base::CaptureLogSink> log = std::make_shared<base::CaptureLogSink>();
};

// The kept keys end in .res; a start of "res/" is neither needed, as "x_res/c.res" shows, nor
// enough, as "res/lua" shows. The result is sorted although b.res is listed before a.res.
TEST_F(UnpackPassTest, PassKeysAreTheResFilesButTheSilentListInMapOrder) {
  const UnpackPass::PathMap map{{"res/b.res", "1"},
                                {"res/a.res", "2"},
                                {"config2.json", "3"},
                                {"res/lua", "4"},
                                {"res/versionsilent.res", "5"},
                                {"x_res/c.res", "6"}};
  EXPECT_EQ(UnpackPass::PassKeys(map), (std::vector<std::string>{"res/a.res", "res/b.res", "x_res/c.res"}));
}

// Key n goes to list n % 8, so list 0 gets k0, k8 and k16 and the other seven get two keys each.
// The map's first key is thus the first one of worker 0, which the test of a failure among 800
// files builds on.
TEST_F(UnpackPassTest, SeventeenKeysGoRoundRobinToEightWorkers) {
  std::vector<std::string> keys;
  for (int i = 0; i < 17; ++i) keys.push_back("k" + std::to_string(i));
  const UnpackPass::KeyLists lists = UnpackPass::SplitKeys(keys);

  ASSERT_EQ(lists.size(), 8u);
  std::vector<std::size_t> sizes;
  for (const auto& list : lists) sizes.push_back(list.size());
  EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 2, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(lists[0], (std::vector<std::string>{"k0", "k8", "k16"}));
  EXPECT_EQ(lists[7], (std::vector<std::string>{"k7", "k15"}));
}

TEST_F(UnpackPassTest, EveryFileIsWrittenDecipheredUnderItsKey) {
  const UnpackPass::PathMap map = Package(17);
  // An existing target has to be replaced; keeping it or appending to it would fail the comparison
  // below.
  data.Write("res/dir1/f1.res", "an older copy");
  UnpackPass pass(map, In(), Out(), StripPrefix);
  pass.Start();
  pass.Join();

  EXPECT_FALSE(pass.IsError());
  EXPECT_EQ(pass.Total(), 17);
  EXPECT_EQ(pass.HasDecryptCount(), 17);
  EXPECT_TRUE(pass.IsDone());
  for (int i = 0; i < 17; ++i) {
    const std::string key = "res/dir" + std::to_string(i % 3) + "/f" + std::to_string(i) + ".res";
    EXPECT_EQ(ReadAll(data.Path() / key), "plain " + std::to_string(i)) << key;
  }
}

// IsDone is asked without a Join: with a total of zero there is nothing to wait for.
TEST_F(UnpackPassTest, AnEmptyMapIsDoneAtOnce) {
  UnpackPass pass({}, In(), Out(), StripPrefix);
  pass.Start();
  EXPECT_EQ(pass.Total(), 0);
  EXPECT_TRUE(pass.IsDone());
}

// Each case breaks one thing and leaves the rest valid, so the expected message can come from that
// cause alone.
struct FailureCase {
  std::string name;
  std::string key;
  std::string content;  // of the stored file "bad", which is absent when empty
  bool targetIsFolder;  // the data folder holds a folder where the file goes
  std::string logged;
};

// googletest finds this overload through the namespace of the type and prints the name instead of
// the bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class UnpackPassFailureTest : public UnpackPassTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(UnpackPassFailureTest, AFailedFileSetsTheErrorFlagAndIsLogged) {
  const FailureCase& c = GetParam();
  UnpackPass::PathMap map{{c.key, "bad"}};
  if (!c.content.empty()) package.Write("bad", c.content);
  // Turns "res/a.res" itself into a folder, and one that is not empty, so no file can take its
  // place.
  if (c.targetIsFolder) std::filesystem::create_directories(data.Path() / c.key / "inside");
  UnpackPass pass(map, In(), Out(), StripPrefix);
  pass.Start();
  pass.Join();

  EXPECT_TRUE(pass.IsError());
  EXPECT_EQ(pass.HasDecryptCount(), 0);
  // Stays false although the workers have ended, so a caller that polls IsDone alone would wait
  // forever after a failure; IsError has to be polled too.
  EXPECT_FALSE(pass.IsDone());
  EXPECT_TRUE(log->Contains(base::LogLevel::Error, "解压错误：")) << c.name;
  EXPECT_TRUE(log->Contains(base::LogLevel::Error, c.logged)) << c.name;
  // "../escaped.res", taken from the data folder, would land beside that folder.
  EXPECT_FALSE(std::filesystem::exists(data.Path().parent_path() / "escaped.res"));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, UnpackPassFailureTest,
    testing::Values(FailureCase{"MissingSource", "res/a.res", "", false, "bad"},
                    FailureCase{"DeciphersToNothing", "res/a.res", "enc:", false, "deciphers to nothing"},
                    FailureCase{"NoFileLayer", "res/a.res", "plain", false, "deciphers to nothing"},
                    FailureCase{"KeyLeavesTheDataFolder", "../escaped.res", "enc:x", false,
                                "leaves the data folder"},
                    FailureCase{"TargetIsAFolder", "res/a.res", "enc:x", true, "it is a folder"}),
    keel::test::PrintedCaseName());

TEST_F(UnpackPassTest, AFailureStopsTheOtherWorkersAtTheirNextFile) {
  // Worker 0's first key fails; the others hold 100 keys each and check the flag before every file.
  UnpackPass::PathMap map = Package(800);
  // Swaps one key for another, so the total stays 800, or 100 for each worker. "a_first" sorts
  // before the "f..." names of dir0 and so becomes the first key of worker 0; its stored file does
  // not exist.
  map.erase(map.begin());
  map["res/dir0/a_first.res"] = "missing";
  UnpackPass pass(map, In(), Out(), StripPrefix);
  pass.Start();
  pass.Join();
  EXPECT_TRUE(pass.IsError());
  // The failed file is not counted, so 799 is the most possible. How far below that the count ends
  // depends on thread timing, hence no exact number.
  EXPECT_LT(pass.HasDecryptCount(), pass.Total());
}

// Destroying a pass (a retry, or the screen going away) must not leave workers running on its state.
TEST_F(UnpackPassTest, DestroyingAPassMidwayJoinsItsWorkersAndFreesTheirState) {
  const UnpackPass::PathMap map = Package(400);
  auto token = std::make_shared<int>(0);
  std::atomic<int> running{0};
  {
    // The callable owns a copy of token, so the use count tells whether copies of the callable are
    // still alive. running is captured by reference and has to outlive the pass, so it is declared
    // outside the block.
    UnpackPass pass(map, In(), Out(), [token, &running](const base::Bytes& stored) {
      ++running;
      std::optional<base::Bytes> plain = StripPrefix(stored);
      --running;
      return plain;
    });
    // There is no Join here: leaving the block destroys the pass while files may still be waiting,
    // and the destructor has to see the workers out.
    pass.Start();
  }
  EXPECT_EQ(running.load(), 0);
  EXPECT_EQ(token.use_count(), 1);  // no worker holds the pass's state any more
}

// The file layer's methods carry hot-fix slots, and the workers call them: a replacement filled on the
// main thread must never run on a worker (the one Lua state is not thread-safe).
class Layer {
 public:
  static std::optional<base::Bytes> Decrypt(const base::Bytes& stored) {
    KEEL_HOTFIX_STATIC(Layer, Hotfix0_Decrypt, stored);
    return StripPrefix(stored);
  }
  KEEL_HOTFIX_SLOT(Hotfix0_Decrypt, std::optional<base::Bytes>(const base::Bytes&));
};
KEEL_REGISTER_HOTFIX(Layer, Hotfix0_Decrypt);

TEST_F(UnpackPassTest, HotfixedFileLayerRunsItsHostMethodOnTheWorkers) {
  std::atomic<int> replacementCalls{0};
  // If a worker ran this replacement, it would show in the counter and in the files, which would
  // hold "x" instead of "plain 5".
  Layer::Hotfix0_Decrypt.Fill([&](const base::Bytes&) -> std::optional<base::Bytes> {
    ++replacementCalls;
    return base::Bytes{'x'};
  });
  const UnpackPass::PathMap map = Package(24);
  UnpackPass pass(map, In(), Out(), &Layer::Decrypt);
  pass.Start();
  pass.Join();
  // The slot is static and the replacement refers to a local counter, so it has to be emptied
  // before this test returns.
  Layer::Hotfix0_Decrypt.Clear();

  EXPECT_FALSE(pass.IsError());
  EXPECT_EQ(replacementCalls.load(), 0);
  EXPECT_EQ(ReadAll(data.Path() / "res/dir2/f5.res"), "plain 5");
  // One warning for 24 files: the refusal is reported once, not for each call.
  EXPECT_EQ(log->Count(base::LogLevel::Warning), 1u);
  EXPECT_TRUE(log->Contains(base::LogLevel::Warning, "Layer.__Hotfix0_Decrypt: reached from a thread"));
}

}  // namespace

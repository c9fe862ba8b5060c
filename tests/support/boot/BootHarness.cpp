/*
 * Prepares a packaged game, two local servers and a sandbox, then lets a test run the game against
 * them and inspect the data folder. The constructor copies the sample, adds filler, has the tool
 * build the package and update folders and starts the servers; the first failed build or start
 * sets problem_ and ends it. A test must see an empty Problem() before calling OfferUpdate(),
 * StartRun() or the server accessors, since the server pointers stay null otherwise.
 */
#include "BootHarness.h"

#include <fstream>
#include <iterator>

#include "ProcessRun.h"
#include "base/Format.h"
#include "client/update/VersionListText.h"
#include "platform/crypto/Md5.h"
#include "platform/prefs/PreferenceStore.h"

namespace keel::test {
namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Text that differs from file to file and from revision to revision, and does not compress to nothing.
std::string FillerText(int file, int revision, std::size_t bytes) {
  std::string text;
  text.reserve(bytes);
  // Revisions 1 and 2 give each file its own multiplier: 2 and 3 for file 0, 4 and 5 for file 1.
  // It is never zero, a state the shifts below could not leave.
  std::uint64_t state = 0x9e3779b97f4a7c15ull * static_cast<std::uint64_t>(file * 2 + revision + 1);
  while (text.size() < bytes) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    text += static_cast<char>('a' + state % 26);
  }
  return text;
}

void WriteFiller(const fs::path& content, const BootHarness::Filler& filler) {
  for (int i = 0; i < filler.files; ++i) {
    const fs::path folder = content / "bundles" / base::Format("filler{0}", i);
    fs::create_directories(folder);
    std::ofstream(folder / "bundle.json") << base::Format(
        R"({{"key": "res/filler/f{0}", "assets": [{{"name": "f{0}", "type": "Text", "file": "f{0}.txt"}}]}})",
        i);
    std::ofstream(folder / base::Format("f{0}.txt", i), std::ios::binary) << FillerText(i, 1, filler.bytes);
    // With 5 files and 2 updated, f0 and f1 get a second revision under "update", while f2 to f4
    // exist only in the base content.
    if (i >= filler.updated) continue;
    const fs::path updated = content / "update" / "bundles" / base::Format("filler{0}", i);
    fs::create_directories(updated);
    std::ofstream(updated / base::Format("f{0}.txt", i), std::ios::binary) << FillerText(i, 2, filler.bytes);
  }
}

}  // namespace

BootHarness::BootHarness() : BootHarness(Filler()) {}

// Paths build on members declared earlier (data_ on sandbox_, updateList_ on update_), so the
// declaration order in the class matters.
BootHarness::BootHarness(const Filler& filler)
    : package_(root_.Path() / "package"),
      update_(root_.Path() / "update"),
      sandbox_(root_.Path() / "sandbox"),
      data_(sandbox_ / "data"),
      output_(root_.Path() / "run.log"),
      updateList_(update_ / "res/version.res"),
      filler_(filler) {
  const fs::path content = root_.Path() / "content";
  fs::copy(KEEL_SAMPLE_GAME_DIR, content, fs::copy_options::recursive);
  WriteFiller(content, filler);
  const ProcessRun built = RunProcess(
      root_.Path(), {KEEL_TOOL_PATH, "package", "--content", content.string(), "--out", package_.string(),
                     "--update-out", update_.string(), "--base-version", std::to_string(kBaseVersion)});
  if (built.exitCode != 0) {
    problem_ = "keel-tool package failed: " + built.out + built.err;
    return;
  }
  servers::HttpServerOptions serving;
  serving.root = update_;
  auto updateServer = servers::HttpServer::Start(serving);
  auto gameServer = servers::game::GameServer::Start();
  if (!updateServer || !gameServer) {
    problem_ = !updateServer ? updateServer.Error() : gameServer.Error();
    return;
  }
  // Both servers are stored only once both have started, so either both pointers are set or
  // neither is.
  updateServer_ = std::move(*updateServer);
  gameServer_ = std::move(*gameServer);
  OfferUpdate(false);
}

void BootHarness::OfferUpdate(bool offered) {
  // Offered, the reply carries code 10000 and version 2; otherwise code 0 and version 1, the
  // version the package was built with.
  const int version = offered ? kBaseVersion + 1 : kBaseVersion;
  gameServer_->Http().SetReply("version/check",
                               base::Format(R"({{"code":{0},"resversion":{1},"resPath":"{2}/"}})",
                                            offered ? 10000 : 0, version, updateServer_->BaseUrl()));
}

ChildProcess BootHarness::StartRun() {
  // ChildProcess cannot be copied or moved, so it has to be built directly in the return
  // statement.
  return ChildProcess({KEEL_PATH, "run", "--package", package_.string(), "--data", data_.string(), "--server",
                       gameServer_->BaseUrl()},
                      sandbox_, output_);
}

std::string BootHarness::TakeOutput() {
  std::string text = ReadWhole(output_);
  // The next run creates the file anew. A child still running would go on writing to the removed
  // file, and that text would not be seen here.
  fs::remove(output_);
  return text;
}

std::vector<std::string> BootHarness::WrongFiles(const fs::path& list) const {
  const auto entries = VersionListText::Parse(ReadWhole(list), list.string());
  // An unreadable list comes back as one entry with the error, so it cannot pass for a list
  // without wrong files.
  if (!entries) return {"the list " + list.string() + ": " + entries.Error()};
  std::vector<std::string> wrong;
  for (const auto& entry : entries->Entries()) {
    if (entry->isVersionInfo) continue;  // the header line names no file
    const auto md5 = platform::Md5::HexOfFile(data_ / (entry->key + ".res"));
    if (!md5 || *md5 != entry->md5) wrong.push_back(entry->key);
  }
  return wrong;
}

bool BootHarness::UnpackRecorded() const {
  // Before a first run there is no data folder, and the answer is false without opening a store.
  if (!fs::exists(data_)) return false;
  const auto store = platform::PreferenceStore::Open(data_);
  return store && (*store)->GetInt("_GAME_FINISH_COMPRESSED") == 1;
}

std::size_t BootHarness::FillerInDataFolder() const {
  std::error_code error;
  std::size_t count = 0;
  // A folder that does not exist yet sets the error and counts as 0. The error-code forms keep the
  // loop from throwing while a running game changes the folder.
  for (fs::directory_iterator it(data_ / "res/filler", error), end; !error && it != end;
       it.increment(error)) {
    if (it->path().extension() == ".res") ++count;
  }
  return count;
}

}  // namespace keel::test

/*
 * Deciphers packaged files in parallel and writes them under an output root. The constructor picks
 * the keys and deals them out, Start gives each list a thread, and every worker takes its files
 * through UnpackOne in list order. Workers and owner communicate through atomics in a shared
 * state, where an error or a stop request ends the others at their next file. The pass is complete
 * only after the last worker has synced the file system.
 */
#include "client/update/unpack/UnpackPass.h"

#include <atomic>
#include <filesystem>
#include <system_error>

#include "base/Log.h"
#include "base/Result.h"
#include "platform/AtomicFile.h"
#include "platform/PosixFile.h"
#include "platform/codec/EntryPath.h"

namespace update {
namespace {

constexpr const char* kDomain = "UIInit";
constexpr std::string_view kResEnd = ".res";
constexpr std::string_view kSilentList = "res/versionsilent.res";

}  // namespace

// The maps, paths, decipher function and total are set before any thread starts and are only read
// afterwards, so they need no lock. The atomics are what changes while workers run.
struct UnpackPass::State {
  PathMap fileMap;
  std::string inPath;
  std::string outPath;
  Decipher decipher;
  KeyLists taskKeys;
  int total = 0;
  std::atomic<int> hasDecryptCount{0};
  std::atomic<std::uint64_t> bytesWritten{0};
  std::atomic<bool> isError{false};
  std::atomic<bool> stopRequested{false};
  std::atomic<std::size_t> finishedWorkers{0};
  std::atomic<bool> onDisk{false};
};

std::vector<std::string> UnpackPass::PassKeys(const PathMap& fileMap) {
  std::vector<std::string> keys;
  for (const auto& entry : fileMap) {
    const std::string& key = entry.first;
    // The silent list also ends with ".res", so it has to be excluded by name.
    if (key.ends_with(kResEnd) && key != kSilentList) keys.push_back(key);
  }
  return keys;
}

UnpackPass::KeyLists UnpackPass::SplitKeys(const std::vector<std::string>& keys, std::size_t count) {
  // A count of 0 becomes one list, which keeps the modulo below from dividing by zero. With 10
  // keys and 8 lists, keys 8 and 9 wrap round, so lists 0 and 1 hold two and the rest one.
  KeyLists lists(count == 0 ? 1 : count);
  for (std::size_t i = 0; i < keys.size(); ++i) lists[i % lists.size()].push_back(keys[i]);
  return lists;
}

UnpackPass::UnpackPass(const PathMap& fileMap, std::string inPath, std::string outPath, Decipher decipher)
    : state_(std::make_shared<State>()) {
  const std::vector<std::string> keys = PassKeys(fileMap);
  state_->fileMap = fileMap;
  state_->inPath = std::move(inPath);
  state_->outPath = std::move(outPath);
  state_->decipher = std::move(decipher);
  state_->taskKeys = SplitKeys(keys);
  state_->total = static_cast<int>(keys.size());
}

UnpackPass::~UnpackPass() {
  StopAndJoin();
}

void UnpackPass::Start() {
  if (!workers_.empty()) return;
  workers_.reserve(state_->taskKeys.size());
  for (std::size_t list = 0; list < state_->taskKeys.size(); ++list) {
    // The thread holds its own reference to the state, not to the pass.
    workers_.emplace_back([state = state_, list] { RunWorker(state, list); });
  }
}

void UnpackPass::Join() {
  for (std::thread& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
  workers_.clear();
}

void UnpackPass::StopAndJoin() {
  // Nothing clears this flag again, so a stopped pass cannot be resumed; a new try needs a new
  // object.
  state_->stopRequested.store(true);
  Join();
}

int UnpackPass::Total() const {
  return state_->total;
}
int UnpackPass::HasDecryptCount() const {
  return state_->hasDecryptCount.load();
}
std::uint64_t UnpackPass::BytesWritten() const {
  return state_->bytesWritten.load();
}
bool UnpackPass::IsError() const {
  return state_->isError.load();
}
bool UnpackPass::IsDone() const {
  // With nothing to unpack the pass counts as done even before Start.
  return state_->total == 0 || state_->onDisk.load();
}
const UnpackPass::KeyLists& UnpackPass::TaskKeys() const {
  return state_->taskKeys;
}

void UnpackPass::RunWorker(const std::shared_ptr<State>& state, std::size_t list) {
  for (const std::string& key : state->taskKeys[list]) {
    // Checked between files only: a file already begun is still completed, so stopping may wait
    // for one file per worker.
    if (state->isError.load() || state->stopRequested.load()) return;
    if (!UnpackOne(*state, key)) {
      state->isError.store(true);
      return;
    }
    state->hasDecryptCount.fetch_add(1);
  }
  // Files are renamed into place unsynced; the last worker to end syncs them all at once.
  if (state->finishedWorkers.fetch_add(1) + 1 < state->taskKeys.size()) return;
  if (state->hasDecryptCount.load() < state->total) return;
  const base::Result<bool> synced = platform::SyncFileSystem(state->outPath);
  if (!synced) {
    base::Log::Error(kDomain, "解压错误：{0}", synced.Error());
    state->isError.store(true);
    return;
  }
  state->onDisk.store(true);
}

bool UnpackPass::UnpackOne(State& state, const std::string& key) {
  // The key names the file in the data folder: it must stay inside that folder.
  const base::Result<std::string> relative = platform::EntryPath::Normalise(key);
  if (!relative || relative->empty()) {
    base::Log::Error(kDomain, "解压错误：{0}", "the path '" + key + "' leaves the data folder");
    return false;
  }
  // The key came from this same map, so find cannot miss. The parts are joined as plain text,
  // hence the "/" that inPath must end with.
  const std::string source = state.inPath + state.fileMap.find(key)->second;
  const base::Result<base::Bytes> bytes = platform::PosixFile::ReadWhole(source);
  if (!bytes) {
    base::Log::Error(kDomain, "解压错误：{0}", bytes.Error());
    return false;
  }
  const std::optional<base::Bytes> plain = state.decipher(*bytes);
  // An empty result counts as a failure, so one file that deciphers to nothing ends the whole
  // pass.
  if (!plain || plain->empty()) {
    base::Log::Error(kDomain, "解压错误：{0}", "'" + source + "' (" + key + ") deciphers to nothing");
    return false;
  }
  const std::filesystem::path target = std::filesystem::path(state.outPath) / *relative;
  std::error_code made;
  // Workers may want the same folder at once; one that already exists is not an error here.
  std::filesystem::create_directories(target.parent_path(), made);
  if (made) {
    base::Log::Error(kDomain, "解压错误：{0}",
                     "cannot create the folder '" + target.parent_path().string() + "': " + made.message());
    return false;
  }
  const base::Result<bool> written =
      platform::WriteFileAtomically(target, *plain, platform::Durability::Deferred);
  if (!written) {
    base::Log::Error(kDomain, "解压错误：{0}", written.Error());
    return false;
  }
  state.bytesWritten.fetch_add(plain->size());
  return true;
}

}  // namespace update

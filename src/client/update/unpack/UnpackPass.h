// One pass of the first-run unpacking: eight workers decipher their share of the packaged files and write
// them into the data folder, while the main thread polls the counter and the error flag once per frame.
// Each file replaces its target at once; the last worker syncs the data folder's file system, after which
// the pass is done.
// The workers share the pass's state, so none of them outlives what it reads; the pass asks them to stop
// at their next file and joins them when it is stopped or destroyed. Thread-safe as its methods say.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/Bytes.h"

namespace update {

class UnpackPass {
 public:
  // Relative package path -> stored file name, as the path mapper holds them.
  using PathMap = std::map<std::string, std::string, std::less<>>;
  // The file layer; null or empty means the source deciphers to nothing. Called on the workers.
  using Decipher = std::function<std::optional<base::Bytes>(const base::Bytes&)>;
  using KeyLists = std::vector<std::vector<std::string>>;

  static constexpr std::size_t kWorkerCount = 8;

  // The keys a pass unpacks: every path of the map that ends with ".res" but "res/versionsilent.res", in
  // the map's order.
  static std::vector<std::string> PassKeys(const PathMap& fileMap);
  // The key at position i goes to list i mod count.
  static KeyLists SplitKeys(const std::vector<std::string>& keys, std::size_t count = kWorkerCount);

  // `inPath` and `outPath` are folder roots ending with "/".
  UnpackPass(const PathMap& fileMap, std::string inPath, std::string outPath, Decipher decipher);
  ~UnpackPass();
  UnpackPass(const UnpackPass&) = delete;
  UnpackPass& operator=(const UnpackPass&) = delete;

  // Main thread: starts one worker per key list, empty lists included. Once per pass.
  void Start();
  // Main thread: waits until the workers have ended (every file written, or a failure).
  void Join();
  // Main thread: asks the workers to stop before their next file and waits for them.
  void StopAndJoin();

  // Any thread.
  int Total() const;
  int HasDecryptCount() const;
  // The deciphered bytes of the files written so far.
  std::uint64_t BytesWritten() const;
  bool IsError() const;
  // Every file written and on the disk.
  bool IsDone() const;
  const KeyLists& TaskKeys() const;

 private:
  struct State;
  static void RunWorker(const std::shared_ptr<State>& state, std::size_t list);
  static bool UnpackOne(State& state, const std::string& key);

  std::shared_ptr<State> state_;
  std::vector<std::thread> workers_;
};

}  // namespace update

// The sample game booted by `keel run`, for the tests of the whole flow: a copy of samples/game (with
// filler bundles when asked, so that unpacking and downloading take a while), its package and update
// folders built by keel-tool, the update folder served over HTTP and the game server answering the
// version check on 127.0.0.1, and the data folder in a sandbox of its own.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TempDir.h"
#include "servers/game/GameServer.h"
#include "servers/http/HttpServer.h"

namespace keel::test {

class BootHarness {
 public:
  struct Filler {
    int files = 0;          // bundles of one text asset each, "res/filler/fN"
    std::size_t bytes = 0;  // per file
    int updated = 0;        // how many of them the update changes
  };
  static constexpr int kBaseVersion = 1;

  // Builds and serves everything; Problem() says what failed.
  BootHarness();
  explicit BootHarness(const Filler& filler);

  const std::string& Problem() const { return problem_; }
  const std::filesystem::path& Package() const { return package_; }
  const std::filesystem::path& Data() const { return data_; }
  const std::filesystem::path& Output() const { return output_; }
  servers::HttpServer& UpdateServer() { return *updateServer_; }
  servers::game::GameServer& GameServer() { return *gameServer_; }
  int FillerFiles() const { return filler_.files; }

  // Whether the sample's update scene has its screen (UIUpdate): without it the boot stops in that scene.
  // The version check answers "nothing new" (false) or the update (true).
  void OfferUpdate(bool offered);
  // keel run on the data folder, its output appended to Output().
  ChildProcess StartRun();
  // What a run printed so far, and forgets it.
  std::string TakeOutput();

  // The keys of a version list (plain, as the data folder or the update server has it) whose data-folder
  // file is missing or differs from the list's md5.
  std::vector<std::string> WrongFiles(const std::filesystem::path& list) const;
  const std::filesystem::path& UpdateList() const { return updateList_; }
  // Whether the first-run unpacking recorded itself as done in the data folder's preferences.
  bool UnpackRecorded() const;
  // The filler files unpacked so far (their data-folder files).
  std::size_t FillerInDataFolder() const;

 private:
  TempDir root_;
  std::filesystem::path package_;
  std::filesystem::path update_;
  std::filesystem::path sandbox_;
  std::filesystem::path data_;
  std::filesystem::path output_;
  std::filesystem::path updateList_;
  Filler filler_;
  std::unique_ptr<servers::HttpServer> updateServer_;
  std::unique_ptr<servers::game::GameServer> gameServer_;
  std::string problem_;
};

}  // namespace keel::test

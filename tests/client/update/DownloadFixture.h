// The downloader's fixture: the client folders, the test HTTP server serving a folder of update files
// on 127.0.0.1, and a download clock the test moves, so that a stall of 20 seconds takes a few frames.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ClientFiles.h"
#include "ClientTestSupport.h"
#include "client/update/UpdateFileInfo.h"
#include "servers/http/HttpServer.h"

namespace keel::test {

class DownloadTest : public ClientFilesTest {
 protected:
  static constexpr const char* kVersionCode = "7";

  DownloadTest();
  ~DownloadTest() override;

  // Serves `bytes` pseudo-random bytes as key + ".res" and returns the file's record, located in the
  // data folder as the updaters locate it.
  std::shared_ptr<UpdateFileInfo> Serve(const std::string& key, std::size_t bytes);
  std::string Served(const std::string& key) const;
  std::string UrlPath(const std::string& key) const { return "/" + key + ".res"; }
  // Frames until the predicate holds, bounded in real time (the server answers in real time).
  bool PumpUntil(const std::function<bool()>& holds, double seconds = 20);
  // The requests the server answered for the key, in order, once at least `count` were logged.
  std::vector<servers::RequestRecord> RequestsOf(const std::string& key, std::size_t count = 0) const;
  std::vector<std::uint64_t> RangeStarts(const std::string& key, std::size_t count = 0) const;
  void MoveClock(double seconds) { clock += seconds; }

  TempDir served;
  std::unique_ptr<servers::HttpServer> server;
  double clock = 1000;
};

}  // namespace keel::test

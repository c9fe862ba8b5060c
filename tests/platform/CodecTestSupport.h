// Helpers of the codec and crypto tests: a fresh temporary folder per test, whole-file reads and writes,
// and running the system's own tools as independent encoders and decoders.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/Log.h"

namespace platform::testing {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "keel-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, base::ByteView bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteFile(const std::filesystem::path& path, std::string_view text) {
  WriteFile(path, base::ToBytes(text));
}

inline base::Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return base::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline base::Bytes ReadTestData(std::string_view name) {
  return ReadFile(std::filesystem::path(KEEL_TEST_DATA_DIR) / name);
}

// The text that the checked-in streams of tests/platform/data hold.
inline std::string Lines() {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

// Incompressible bytes, the same for the same seed.
inline base::Bytes RandomBytes(std::size_t size, unsigned seed = 7) {
  std::mt19937 generator(seed);
  base::Bytes bytes(size);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(generator());
  return bytes;
}

struct ToolRun {
  int exitCode = -1;
  base::Bytes output;
};

// Runs a shell command and collects its standard output.
inline ToolRun RunTool(const std::string& command) {
  ToolRun run;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    run.output.insert(run.output.end(), buffer, buffer + n);
  }
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A damaged copy of a good stream.
inline base::Bytes Changed(base::Bytes bytes, const std::function<void(base::Bytes&)>& change) {
  change(bytes);
  return bytes;
}

inline base::Bytes Prefix(const base::Bytes& bytes, std::size_t size) {
  return base::Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

struct BadInput {
  const char* name;
  base::Bytes input;
};

// Every input must be refused, with an error that names the codec and is logged as it is returned.
inline void ExpectRefused(const std::vector<BadInput>& inputs,
                          const std::function<base::Result<base::Bytes>(base::ByteView)>& decode,
                          const std::string& codec) {
  auto log = std::make_shared<base::CaptureLogSink>();
  base::Log::AddSink(log);
  for (const BadInput& bad : inputs) {
    log->Clear();
    base::Result<base::Bytes> result = decode(bad.input);
    EXPECT_FALSE(result.Ok()) << bad.name;
    EXPECT_NE(result.Error().find(codec), std::string::npos) << bad.name << ": " << result.Error();
    EXPECT_TRUE(log->Contains(base::LogLevel::Error, result.Error())) << bad.name;
  }
  base::Log::RemoveSink(log);
}

// Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict overlap for "'" + text + "'".
inline std::string Quoted(const std::filesystem::path& path) {
  std::string quoted = "'";
  quoted.append(path.string()).append("'");
  return quoted;
}

}  // namespace platform::testing

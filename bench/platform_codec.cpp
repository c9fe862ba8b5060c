// MD5 of a large file and gzip decoding of a large stream, each timed beside the system tool that does the
// same job (md5sum, gzip -dc), so the counters say how close the library layer comes to the tool; gzip
// decoding also beside libdeflate called directly, the fastest decoder at hand.
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/codec/Gzip.h"
#include "platform/crypto/Md5.h"

namespace {

constexpr std::size_t kMiB = 1024 * 1024;
constexpr std::size_t kMd5FileSize = 512 * kMiB;
constexpr std::size_t kGzipPlainSize = 256 * kMiB;

// The benchmark's files, made once in a temporary folder that goes away at exit.
class Workspace {
 public:
  static Workspace& Get() {
    static Workspace workspace;
    return workspace;
  }
  ~Workspace() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  const std::filesystem::path& Md5File() {
    if (md5File_.empty()) {
      md5File_ = folder_ / "md5.bin";
      Write(md5File_, kMd5FileSize, [](std::uint64_t& state, char* block, std::size_t size) {
        // splitmix64: incompressible content, made fast enough not to dominate the set-up
        for (std::size_t i = 0; i < size; i += 8) {
          std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
          z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
          z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
          z ^= z >> 31;
          std::memcpy(block + i, &z, 8);
        }
      });
    }
    return md5File_;
  }

  // A gzip stream of text-like content, on disk for the tool and in memory for the library.
  const base::Bytes& GzipStream() {
    if (gzipStream_.empty()) {
      base::Bytes plain;
      plain.reserve(kGzipPlainSize);
      static const char* const kWords[] = {"update",  "bundle", "version",  "scene", "player",
                                           "texture", "script", "manifest", "level", "reward",
                                           "battle",  "config", "asset",    "timer"};
      std::uint64_t state = 1;
      while (plain.size() < kGzipPlainSize) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        std::string line = std::string(kWords[(state >> 33) % 14]) + " " +
                           std::to_string((state >> 40) % 10000) + " " + kWords[(state >> 20) % 14] + ";\n";
        plain.insert(plain.end(), line.begin(), line.end());
      }
      plain.resize(kGzipPlainSize);
      gzipPlainSize_ = plain.size();
      gzipStream_ = platform::Gzip::Compress(plain);
      gzipFile_ = folder_ / "stream.gz";
      std::ofstream(gzipFile_, std::ios::binary)
          .write(reinterpret_cast<const char*>(gzipStream_.data()),
                 static_cast<std::streamsize>(gzipStream_.size()));
    }
    return gzipStream_;
  }
  const std::filesystem::path& GzipFile() { return GzipStream(), gzipFile_; }
  std::size_t GzipPlainSize() { return GzipStream(), gzipPlainSize_; }

 private:
  Workspace() {
    std::string pattern = (std::filesystem::temp_directory_path() / "keel-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
    folder_ = pattern;
  }

  template <class Fill>
  static void Write(const std::filesystem::path& path, std::size_t size, Fill fill) {
    std::ofstream out(path, std::ios::binary);
    std::string block(4 * kMiB, '\0');
    std::uint64_t state = 42;
    for (std::size_t written = 0; written < size; written += block.size()) {
      fill(state, block.data(), block.size());
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
  }

  std::filesystem::path folder_;
  std::filesystem::path md5File_;
  std::filesystem::path gzipFile_;
  base::Bytes gzipStream_;
  std::size_t gzipPlainSize_ = 0;
};

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

template <class Work>
double Timed(Work work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return Seconds(std::chrono::steady_clock::now() - start);
}

void RunTool(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("the tool failed: " + command);
}

// Per iteration: the library once, the tool once. The manual time is the library's; the counters give
// both throughputs and the library's share of the tool's (1.0: as fast as the tool).
template <class Ours>
void BesideTool(benchmark::State& state, std::size_t bytes, const std::string& toolCommand, Ours ours) {
  double oursTotal = 0, toolTotal = 0;
  for (auto _ : state) {
    double t = Timed(ours);
    state.SetIterationTime(t);
    oursTotal += t;
    toolTotal += Timed([&] { RunTool(toolCommand); });
  }
  double mib = static_cast<double>(bytes) / kMiB * static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  state.counters["ours_MiBps"] = mib / oursTotal;
  state.counters["tool_MiBps"] = mib / toolTotal;
  state.counters["ratio"] = toolTotal / oursTotal;
}

void Md5OfFileBesideMd5sum(benchmark::State& state) {
  const std::filesystem::path& file = Workspace::Get().Md5File();
  RunTool("md5sum '" + file.string() + "' > /dev/null");  // both start from a warm page cache
  BesideTool(state, kMd5FileSize, "md5sum '" + file.string() + "' > /dev/null", [&] {
    auto digest = platform::Md5::HexOfFile(file);
    if (!digest) throw std::runtime_error(digest.Error());
    benchmark::DoNotOptimize(digest->data());
  });
}

void GzipDecodeBesideGzipTool(benchmark::State& state) {
  Workspace& workspace = Workspace::Get();
  const base::Bytes& stream = workspace.GzipStream();
  BesideTool(state, workspace.GzipPlainSize(), "gzip -dc '" + workspace.GzipFile().string() + "' > /dev/null",
             [&] {
               auto plain = platform::Gzip::Decompress(stream, workspace.GzipPlainSize());
               if (!plain) throw std::runtime_error(plain.Error());
               benchmark::DoNotOptimize(plain->data());
             });
}

// libdeflate's own speed on the same stream, into an output of the size the trailer tells, as a caller
// of the library would write it.
void GzipDecodeBesideLibdeflate(benchmark::State& state) {
  Workspace& workspace = Workspace::Get();
  const base::Bytes& stream = workspace.GzipStream();
  libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
  double oursTotal = 0, theirsTotal = 0;
  for (auto _ : state) {
    const double ours = Timed([&] {
      auto plain = platform::Gzip::Decompress(stream, workspace.GzipPlainSize());
      if (!plain) throw std::runtime_error(plain.Error());
      benchmark::DoNotOptimize(plain->data());
    });
    state.SetIterationTime(ours);
    oursTotal += ours;
    theirsTotal += Timed([&] {
      base::Bytes plain(workspace.GzipPlainSize());
      if (libdeflate_gzip_decompress(decompressor, stream.data(), stream.size(), plain.data(), plain.size(),
                                     nullptr) != LIBDEFLATE_SUCCESS) {
        throw std::runtime_error("libdeflate refused the stream");
      }
      benchmark::DoNotOptimize(plain.data());
    });
  }
  libdeflate_free_decompressor(decompressor);
  double mib =
      static_cast<double>(workspace.GzipPlainSize()) / kMiB * static_cast<double>(state.iterations());
  state.counters["ours_MiBps"] = mib / oursTotal;
  state.counters["libdeflate_MiBps"] = mib / theirsTotal;
  state.counters["ratio"] = theirsTotal / oursTotal;
}

BENCHMARK(Md5OfFileBesideMd5sum)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(GzipDecodeBesideGzipTool)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(GzipDecodeBesideLibdeflate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// First-run unpacking of a package of 2,000 files (200 MiB, a third of them XXTEA-enciphered) with the eight
// workers, each file written through the file layer and replaced atomically, against `cp -r` of the same
// folder. Wall time: the work is spread over threads and the disk.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "client/files/FileUtils.h"
#include "client/files/XXTEA.h"
#include "client/update/unpack/UnpackPass.h"
#include "platform/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 2000;
constexpr std::size_t kFileBytes = 100 * 1024;  // 2,000 x 100 KiB = about 200 MiB

// mkdtemp overwrites the six X's in place, so the name is held in a mutable string and that same
// string is returned once filled in. The caller has to remove the folder.
fs::path MakeTempFolder(const char* tag) {
  std::string name = "keel-bench-";
  name += tag;
  name += "-XXXXXX";
  std::string pattern = (fs::temp_directory_path() / name).string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
  return pattern;
}

// A linear congruential generator modulo 2^32, so a seed gives the same bytes on every run. It
// takes the top byte of each state because the low bits of such a generator repeat after short
// periods.
base::Bytes Content(int seed) {
  base::Bytes bytes(kFileBytes);
  std::uint32_t state = 2166136261u ^ static_cast<std::uint32_t>(seed);
  for (auto& b : bytes) {
    state = state * 1664525u + 1013904223u;
    b = static_cast<std::uint8_t>(state >> 24);
  }
  return bytes;
}

// The package, written once per process: stored names "sN", every third one in the XXTEA file layer.
struct Package {
  // Index 41 is stored as "s41" under the key "res/group1/file41.res", so the keys spread over 40
  // folders. Indexes 0, 3, ... 1998 are enciphered, 667 files in all.
  Package() : folder(MakeTempFolder("package")) {
    const base::Bytes sign = base::ToBytes(FileUtils::FILE_ENCRYPT_SIGN);
    for (int i = 0; i < kFiles; ++i) {
      std::string stored = "s";
      stored += std::to_string(i);
      std::string key = "res/group";
      key += std::to_string(i % 40);
      key += "/file";
      key += std::to_string(i);
      key += ".res";
      map[key] = stored;
      base::Bytes bytes = Content(i);
      if (i % 3 == 0) {
        // The sign goes in front of the cipher text and is itself left unenciphered.
        base::Bytes layered = sign;
        const base::Bytes cipher = XXTEA::Encrypt(bytes, FileUtils::FILE_ENCRYPT_KEY);
        layered.insert(layered.end(), cipher.begin(), cipher.end());
        bytes = std::move(layered);
      }
      if (!platform::WriteFileAtomically(folder / stored, bytes)) throw std::runtime_error("cannot write");
    }
  }
  ~Package() { fs::remove_all(folder); }

  fs::path folder;
  update::UnpackPass::PathMap map;
};

// Built on the first call and shared by both benchmarks. Each calls it before its loop, which
// keeps the writing of the package out of the measured time. The folder goes when the static is
// destroyed at exit.
const Package& ThePackage() {
  static const Package package;
  return package;
}

void BM_UnpackEightWorkers(benchmark::State& state) {
  const Package& package = ThePackage();
  for (auto _ : state) {
    const fs::path data = MakeTempFolder("data");
    // The trailing slashes are added by hand because neither folder's path ends in one.
    update::UnpackPass pass(package.map, package.folder.string() + "/", data.string() + "/",
                            &FileUtils::DecrpytFileBytes);
    pass.Start();
    // The outcome is read only after the join, when the pass has finished its work.
    pass.Join();
    if (pass.IsError() || !pass.IsDone()) state.SkipWithError("the pass failed");
    // Deleting the output is not part of unpacking, so the clock stands still for it.
    state.PauseTiming();
    fs::remove_all(data);
    state.ResumeTiming();
  }
  // Counts the plain size, 204,800,000 bytes an iteration, for both benchmarks, so their rates
  // compare directly.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFiles *
                          static_cast<std::int64_t>(kFileBytes));
}
// By default the main thread's CPU time would be reported, which misses the workers.
BENCHMARK(BM_UnpackEightWorkers)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CopyRecursively(benchmark::State& state) {
  const Package& package = ThePackage();
  for (auto _ : state) {
    const fs::path data = MakeTempFolder("copy");
    std::string command = "cp -r '";
    command += package.folder.string();
    command += "' '";
    // The target does not exist yet, so cp makes it the copy itself instead of nesting the package
    // folder inside it.
    command += (data / "copy").string();
    command += "'";
    if (std::system(command.c_str()) != 0) state.SkipWithError("cp -r failed");
    state.PauseTiming();
    fs::remove_all(data);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFiles *
                          static_cast<std::int64_t>(kFileBytes));
}
// Real time again, since cp runs in a child process whose CPU time is not this thread's.
BENCHMARK(BM_CopyRecursively)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

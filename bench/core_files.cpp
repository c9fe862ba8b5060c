// The file layers on the start-up path: XXTEA deciphering of a whole script pack, the file layer around
// it, and the chunk layer (gzip under XXTEA) of one script module.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "client/config/GameConst.h"
#include "client/files/FileUtils.h"
#include "client/files/XXTEA.h"
#include "client/files/ZipHelper.h"

namespace {

base::Bytes Content(std::size_t size) {
  base::Bytes bytes(size);
  std::uint32_t state = 12345;
  for (auto& b : bytes) {
    state = state * 1664525u + 1013904223u;
    b = static_cast<std::uint8_t>(state >> 24);
  }
  return bytes;
}

// Script-like text, which compresses as a module does.
base::Bytes ScriptText(std::size_t size) {
  std::string text;
  for (int i = 0; text.size() < size; ++i) {
    text += "local value" + std::to_string(i) + " = self:Call(\"名字\", " + std::to_string(i * 7) + ")\n";
  }
  text.resize(size);
  return base::ToBytes(text);
}

void BM_XXTEAEncrypt(benchmark::State& state) {
  const base::Bytes plain = Content(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(XXTEA::Encrypt(plain, FileUtils::FILE_ENCRYPT_KEY));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_XXTEAEncrypt)->Arg(64 << 10)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

void BM_XXTEADecrypt(benchmark::State& state) {
  const base::Bytes cipher =
      XXTEA::Encrypt(Content(static_cast<std::size_t>(state.range(0))), FileUtils::FILE_ENCRYPT_KEY);
  for (auto _ : state) benchmark::DoNotOptimize(XXTEA::Decrypt(cipher, FileUtils::FILE_ENCRYPT_KEY));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_XXTEADecrypt)->Arg(64 << 10)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

// A 4 MiB script pack under the XXTEA file layer, as the game start reads it.
void BM_FileLayerXXTEA(benchmark::State& state) {
  base::Bytes file = base::ToBytes(FileUtils::FILE_ENCRYPT_SIGN);
  const base::Bytes cipher = XXTEA::Encrypt(Content(4 << 20), FileUtils::FILE_ENCRYPT_KEY);
  file.insert(file.end(), cipher.begin(), cipher.end());
  for (auto _ : state) benchmark::DoNotOptimize(FileUtils::DecrpytFileBytes(file));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (4 << 20));
}
BENCHMARK(BM_FileLayerXXTEA)->Unit(benchmark::kMillisecond);

void BM_ChunkLayerDecompress(benchmark::State& state) {
  const base::Bytes chunk = ZipHelper::Compress(ScriptText(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(ZipHelper::Decompress(chunk));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ChunkLayerDecompress)->Arg(16 << 10)->Arg(256 << 10)->Unit(benchmark::kMicrosecond);

}  // namespace

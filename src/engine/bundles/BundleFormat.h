// The bundle container: one file per bundle key (key + ".res"). Little-endian throughout:
//
//   magic "KBDL" (4 bytes), format version (u32, 1)
//   the bundle's own file name: length (u32), UTF-8 bytes ("res/ui/bag.res", lower case)
//   entry count (u32), then per entry in table order:
//     name length (u32), UTF-8 name, kind tag (u16, AssetKind), offset (u64, from the file's start),
//     length (u64)
//   the entries' payloads
//
// Reading checks every length against the bytes that remain before anything is taken or allocated; a
// file that fails is refused with the reason, never half-read. Payload forms, per kind:
//   Template, Scene       the scene file form (JSON text)
//   Texture               width (u32), height (u32), width * height RGBA8 pixels, bottom row first
//   Sprite                texture entry name (u32 length + bytes), rect x, y, width, height, pivot x, y (f32)
//   Text, SkeletonData, VideoClip, RenderPipelineAsset   the bytes as they are
//   AudioClip             length in seconds (f32), then the encoded sound
//   Material              a JSON object of its fields ("shader", "mainTexture", "color")
//   Shader                the source text
//   ShaderVariantCollection   variant names, one per line
//   BundleManifest        see BundleManifest.h
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bytes.h"
#include "base/Result.h"
#include "engine/assets/AssetKind.h"

namespace engine {

inline constexpr char kBundleMagic[4] = {'K', 'B', 'D', 'L'};
inline constexpr std::uint32_t kBundleFormatVersion = 1;

struct BundleEntry {
  std::string name;
  AssetKind kind{};
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

struct BundleTable {
  std::string fileName;
  std::vector<BundleEntry> entries;  // in file order
};

// The table of a bundle file, or why the bytes are no bundle.
base::Result<BundleTable> ReadBundleTable(base::ByteView bytes);

// One entry to write: the payload is placed after the table, in entry order.
struct BundlePart {
  std::string name;
  AssetKind kind{};
  base::Bytes payload;
};
base::Bytes WriteBundle(std::string_view fileName, std::span<const BundlePart> parts);

// Little-endian reading with bounds checks, for the table and the payloads.
class ByteReader {
 public:
  explicit ByteReader(base::ByteView bytes) : bytes_(bytes) {}

  std::size_t Remaining() const { return bytes_.size() - at_; }
  bool U16(std::uint16_t& value);
  bool U32(std::uint32_t& value);
  bool U64(std::uint64_t& value);
  bool F32(float& value);
  // A u32 length, then that many bytes; false when they are not all there.
  bool String(std::string& value);
  // Exactly out.size() bytes.
  bool Fixed(std::span<std::uint8_t> out);
  base::ByteView Rest() const { return bytes_.subspan(at_); }

 private:
  bool Take(std::size_t count, const std::uint8_t*& start);
  base::ByteView bytes_;
  std::size_t at_ = 0;
};

class ByteWriter {
 public:
  void U16(std::uint16_t value);
  void U32(std::uint32_t value);
  void U64(std::uint64_t value);
  void F32(float value);
  void String(std::string_view value);
  void Append(base::ByteView bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
  base::Bytes& Bytes() { return bytes_; }

 private:
  base::Bytes bytes_;
};

}  // namespace engine

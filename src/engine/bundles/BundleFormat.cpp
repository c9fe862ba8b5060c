/*
 * Decodes and encodes the bundle container. The typed reads go through Take, which checks the
 * bytes left and moves the cursor, so a read gets its whole value or returns false.
 * ReadBundleTable uses them to check the header and each entry, and leaves the payloads where they
 * are. WriteBundle works out the table's size first, because entries store payload offsets from
 * the start of the file.
 */
#include "engine/bundles/BundleFormat.h"

#include <bit>
#include <cstring>

#include "base/Format.h"

namespace engine {

bool ByteReader::Take(std::size_t count, const std::uint8_t*& start) {
  // Comparing with what is left avoids computing at_ + count, which could wrap for a huge count.
  // On failure neither the cursor nor start changes.
  if (count > Remaining()) return false;
  start = bytes_.data() + at_;
  at_ += count;
  return true;
}

namespace {
template <class U>
U Little(const std::uint8_t* p) {
  U value = 0;
  // Widening to U before the shift keeps the high bytes of a 64-bit value, where p[7] moves up by
  // 56 bits. Bytes 34 12 give 0x1234 whatever the host's byte order.
  for (std::size_t i = 0; i < sizeof(U); ++i) value |= static_cast<U>(p[i]) << (8 * i);
  return value;
}

template <class U>
void PutLittle(base::Bytes& out, U value) {
  for (std::size_t i = 0; i < sizeof(U); ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
}  // namespace

bool ByteReader::U16(std::uint16_t& value) {
  const std::uint8_t* p = nullptr;
  if (!Take(2, p)) return false;
  value = Little<std::uint16_t>(p);
  return true;
}

bool ByteReader::U32(std::uint32_t& value) {
  const std::uint8_t* p = nullptr;
  if (!Take(4, p)) return false;
  value = Little<std::uint32_t>(p);
  return true;
}

bool ByteReader::U64(std::uint64_t& value) {
  const std::uint8_t* p = nullptr;
  if (!Take(8, p)) return false;
  value = Little<std::uint64_t>(p);
  return true;
}

bool ByteReader::F32(float& value) {
  std::uint32_t bits = 0;
  if (!U32(bits)) return false;
  value = std::bit_cast<float>(bits);
  return true;
}

bool ByteReader::String(std::string& value) {
  std::uint32_t length = 0;
  const std::uint8_t* p = nullptr;
  // The length comes from the data, so Take checks it before value allocates. When the text is cut
  // short, the four length bytes are already consumed and value is unchanged.
  if (!U32(length) || !Take(length, p)) return false;
  value.assign(reinterpret_cast<const char*>(p), length);
  return true;
}

bool ByteReader::Fixed(std::span<std::uint8_t> out) {
  const std::uint8_t* p = nullptr;
  if (!Take(out.size(), p)) return false;
  std::memcpy(out.data(), p, out.size());
  return true;
}

void ByteWriter::U16(std::uint16_t value) {
  PutLittle(bytes_, value);
}
void ByteWriter::U32(std::uint32_t value) {
  PutLittle(bytes_, value);
}
void ByteWriter::U64(std::uint64_t value) {
  PutLittle(bytes_, value);
}
void ByteWriter::F32(float value) {
  PutLittle(bytes_, std::bit_cast<std::uint32_t>(value));
}
void ByteWriter::String(std::string_view value) {
  U32(static_cast<std::uint32_t>(value.size()));
  bytes_.insert(bytes_.end(), value.begin(), value.end());
}

base::Result<BundleTable> ReadBundleTable(base::ByteView bytes) {
  using Fail = base::Result<BundleTable>;
  ByteReader reader(bytes);
  // Eight bytes cover the magic and the version, so the two U32 reads below cannot fail and go
  // unchecked.
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kBundleMagic, 4) != 0) {
    return Fail::Fail("not a bundle (no bundle magic number)");
  }
  std::uint32_t magic = 0, version = 0;
  reader.U32(magic);
  reader.U32(version);
  if (version != kBundleFormatVersion) {
    return Fail::Fail(base::Format("bundle format version {0} is not {1}", version, kBundleFormatVersion));
  }
  BundleTable table;
  std::uint32_t count = 0;
  if (!reader.String(table.fileName)) return Fail::Fail("truncated in the bundle's file name");
  if (!reader.U32(count)) return Fail::Fail("truncated before the entry count");
  // The smallest entry takes 22 bytes of table; a count beyond that is a lie, refused before reserving.
  constexpr std::size_t kMinEntry = 4 + 2 + 8 + 8;
  // With 100 bytes left at most 4 entries fit, so a count of 5 is refused.
  if (count > reader.Remaining() / kMinEntry) {
    return Fail::Fail(
        base::Format("{0} entries cannot fit in the {1} bytes left", count, reader.Remaining()));
  }
  table.entries.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    BundleEntry entry;
    std::uint16_t tag = 0;
    if (!reader.String(entry.name) || !reader.U16(tag) || !reader.U64(entry.offset) ||
        !reader.U64(entry.length)) {
      return Fail::Fail(base::Format("truncated in the table at entry {0}", i));
    }
    const auto kind = AssetKindFromTag(tag);
    if (!kind) return Fail::Fail(base::Format("entry '{0}' has the unknown kind tag {1}", entry.name, tag));
    entry.kind = *kind;
    // Testing offset first keeps the subtraction from wrapping. In a 100-byte file, offset 90 with
    // length 20 is refused because only 10 bytes remain.
    if (entry.offset > bytes.size() || entry.length > bytes.size() - entry.offset) {
      return Fail::Fail(base::Format("entry '{0}' ({1} bytes at {2}) leaves the file of {3} bytes",
                                     entry.name, entry.length, entry.offset, bytes.size()));
    }
    table.entries.push_back(std::move(entry));
  }
  return table;
}

base::Bytes WriteBundle(std::string_view fileName, std::span<const BundlePart> parts) {
  ByteWriter table;
  table.Append(base::ByteView(reinterpret_cast<const std::uint8_t*>(kBundleMagic), 4));
  table.U32(kBundleFormatVersion);
  table.String(fileName);
  table.U32(static_cast<std::uint32_t>(parts.size()));
  std::uint64_t tableSize = table.Bytes().size();
  // This sum must match the fields the next loop writes, or every offset is wrong. A 5-byte file
  // name makes a 21-byte header and a single part named "icon" adds 26, so its payload starts at
  // 47.
  for (const BundlePart& part : parts) tableSize += 4 + part.name.size() + 2 + 8 + 8;
  std::uint64_t offset = tableSize;
  for (const BundlePart& part : parts) {
    table.String(part.name);
    table.U16(static_cast<std::uint16_t>(part.kind));
    table.U64(offset);
    table.U64(part.payload.size());
    offset += part.payload.size();
  }
  for (const BundlePart& part : parts) table.Append(part.payload);
  return std::move(table.Bytes());
}

}  // namespace engine

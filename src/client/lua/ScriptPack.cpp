/*
 * Converts between a pack's bytes and its list of named modules. The layout is a length-prefixed
 * flag and a 32-bit record count, then for each record a length-prefixed name, a 32-bit byte
 * length and the module's bytes. Parse walks this with a forward-only cursor and stops at the
 * first damage; Read adds logging, and ReadInto spreads the records over the caller's two maps.
 * Write emits the same fields in the same order, so a layout change must be made on both sides.
 */
#include "client/lua/ScriptPack.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "base/Format.h"
#include "base/Log.h"

namespace {

using base::Bytes;
using base::ByteView;
using base::Result;

// 2147483647: a larger length would read back as negative through ReadInt32.
constexpr std::uint32_t kMaxLength = std::numeric_limits<std::int32_t>::max();
// Five groups of 7 bits cover every 32-bit length.
constexpr int kMaxPrefixBytes = 5;

// Reads the pack's fields front to back, refusing any field that the data does not hold whole.
class PackCursor {
 public:
  explicit PackCursor(ByteView data) : data_(data) {}

  // The subtraction cannot wrap, because pos_ moves only over bytes already found to be there.
  std::size_t Remaining() const { return data_.size() - pos_; }

  std::optional<std::int32_t> ReadInt32() {
    if (Remaining() < 4) return std::nullopt;
    std::uint32_t value = 0;
    // The lowest byte comes first: 2C 01 00 00 gives 0x2C + (1 << 8) = 300.
    for (int i = 0; i < 4; ++i) value |= std::uint32_t{data_[pos_ + i]} << (8 * i);
    pos_ += 4;
    return static_cast<std::int32_t>(value);
  }

  // A length-prefixed UTF-8 string, kept as the bytes that were stored.
  Result<std::string> ReadString() {
    Result<std::uint32_t> length = ReadPrefix();
    if (!length) return Result<std::string>::Fail(length.Error());
    if (Remaining() < *length) {
      return Result<std::string>::Fail(
          base::Format("the data ends after {0} of the string's {1} bytes", Remaining(), *length));
    }
    ByteView text = Take(*length);
    return std::string(text.begin(), text.end());
  }

  // Does no check of its own; callers compare the size with Remaining() first.
  ByteView Take(std::size_t size) {
    ByteView taken = data_.subspan(pos_, size);
    pos_ += size;
    return taken;
  }

 private:
  // Takes seven bits per byte, lowest group first; a set high bit means another byte follows. AC
  // 02 gives 0x2C + (2 << 7) = 300. The position moves only on success.
  Result<std::uint32_t> ReadPrefix() {
    // Five groups make up to 35 bits, so a 64-bit value keeps the excess for the range check
    // instead of dropping it.
    std::uint64_t value = 0;
    for (int i = 0; i < kMaxPrefixBytes; ++i) {
      if (pos_ + i >= data_.size()) {
        return Result<std::uint32_t>::Fail("the data ends inside the string's length prefix");
      }
      const std::uint8_t byte = data_[pos_ + i];
      value |= std::uint64_t{byte & 0x7Fu} << (7 * i);
      if ((byte & 0x80u) != 0) continue;
      if (value > kMaxLength) {
        return Result<std::uint32_t>::Fail(
            base::Format("the string's length prefix says {0} bytes, more than a length can hold", value));
      }
      pos_ += i + 1;
      return static_cast<std::uint32_t>(value);
    }
    return Result<std::uint32_t>::Fail("the string's length prefix runs past 5 bytes");
  }

  // A view, not a copy: the caller's bytes must outlive the cursor.
  ByteView data_;
  std::size_t pos_ = 0;
};

void WritePrefixed(Bytes& out, std::string_view text) {
  std::uint32_t length = static_cast<std::uint32_t>(text.size());
  while (length >= 0x80u) {
    // The cast keeps the low eight bits: 300 becomes 0x1AC and is stored as AC, then the remaining
    // 2 is the last byte. An empty text writes a single zero byte.
    out.push_back(static_cast<std::uint8_t>(length | 0x80u));
    length >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(length));
  out.insert(out.end(), text.begin(), text.end());
}

void WriteInt32(Bytes& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

Result<ScriptPack> ScriptPack::Read(std::optional<ByteView> bytes) {
  if (!bytes) return base::LoggedFailure<ScriptPack>("ScriptPack", "there are no pack bytes to read");

  Parsed parsed = Parse(*bytes);
  if (!parsed.damage.empty()) base::Log::Error("ScriptPack", parsed.damage);
  return std::move(parsed.pack);
}

ScriptPack::Parsed ScriptPack::Parse(ByteView bytes) {
  Parsed parsed;
  ScriptPack& pack = parsed.pack;
  std::string& damage = parsed.damage;
  PackCursor in(bytes);
  Result<std::string> flag = in.ReadString();
  if (!flag) {
    damage = base::Format("cannot read the flag: {0}", flag.Error());
    return parsed;
  }
  pack.flag = std::move(*flag);
  std::optional<std::int32_t> count = in.ReadInt32();
  if (!count) {
    damage = "the data ends inside the record count";
    return parsed;
  }

  // Counting starts at 1 so that messages read "record 1 of 3".
  for (std::int32_t index = 1; index <= *count; ++index) {
    Result<std::string> name = in.ReadString();
    if (!name) {
      damage =
          base::Format("record {0} of {1}: cannot read the module name: {2}", index, *count, name.Error());
      break;
    }
    std::optional<std::int32_t> length = in.ReadInt32();
    if (!length) {
      damage = base::Format("record {0} of {1}, module \"{2}\": the data ends inside the byte length", index,
                            *count, *name);
      break;
    }
    // Tested before the cast to size_t below, which would turn -1 into a huge size and report the
    // data as cut short.
    if (*length < 0) {
      damage = base::Format("record {0} of {1}, module \"{2}\": the byte length {3} is negative", index,
                            *count, *name, *length);
      break;
    }
    // Storing the part that is there would hand the scripts a module that fails somewhere in the middle.
    if (in.Remaining() < static_cast<std::size_t>(*length)) {
      damage = base::Format(
          "record {0} of {1}, module \"{2}\": the data holds {3} of its {4} bytes; the module is not stored",
          index, *count, *name, in.Remaining(), *length);
      break;
    }
    ByteView module = in.Take(static_cast<std::size_t>(*length));
    // The bytes are copied out of the view, so the pack does not depend on the input buffer.
    pack.records.push_back(Record{std::move(*name), Bytes(module.begin(), module.end())});
  }
  return parsed;
}

Result<std::size_t> ScriptPack::ReadInto(std::optional<ByteView> bytes, ModuleBytes& modules,
                                         ModuleFlags& flags) {
  Result<ScriptPack> pack = Read(bytes);
  if (!pack) return Result<std::size_t>::Fail(pack.Error());
  const bool enciphered = pack->Enciphered();
  for (Record& record : pack.Value().records) {
    // The flag is stored first because the next line moves the name away. Updating both maps
    // together keeps a replaced module's flag in step with its bytes.
    flags.insert_or_assign(record.name, enciphered);
    modules.insert_or_assign(std::move(record.name), std::move(record.bytes));
  }
  // Moving the contents out leaves the vector's size as it was. Repeated names count each time: a,
  // b, a gives 3 for two keys.
  return pack->records.size();
}

Result<Bytes> ScriptPack::Write() const {
  auto tooLong = [](std::string_view what, std::size_t size) {
    return base::LoggedFailure<Bytes>("ScriptPack", "{0} has {1} bytes, more than a pack can hold ({2})",
                                      what, size, kMaxLength);
  };
  // Sizes are checked before they are narrowed to 32 bits, where a larger one would silently lose
  // its high bits.
  if (flag.size() > kMaxLength) return tooLong("the flag", flag.size());
  if (records.size() > kMaxLength) {
    return base::LoggedFailure<Bytes>("ScriptPack", "{0} records are more than a pack can hold",
                                      records.size());
  }

  Bytes out;
  WritePrefixed(out, flag);
  WriteInt32(out, static_cast<std::uint32_t>(records.size()));
  for (const Record& record : records) {
    // A failure here returns no bytes at all, even when earlier records are already in `out`.
    if (record.name.size() > kMaxLength) return tooLong("a module name", record.name.size());
    if (record.bytes.size() > kMaxLength)
      return tooLong("module \"" + record.name + "\"", record.bytes.size());
    WritePrefixed(out, record.name);
    WriteInt32(out, static_cast<std::uint32_t>(record.bytes.size()));
    out.insert(out.end(), record.bytes.begin(), record.bytes.end());
  }
  return out;
}

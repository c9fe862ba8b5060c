#include "platform/codec/ZlibStream.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "base/Log.h"
#include "platform/codec/WholeGzip.h"

namespace platform {
namespace {

// zlib counts bytes in 32-bit fields; larger buffers are fed in slices of at most this size.
constexpr std::size_t kMaxSlice = std::size_t{1} << 30;

int WindowBits(ZlibStream::Framing framing) {
  // zlib selects the gzip wrapper by adding 16 to the window size.
  return framing == ZlibStream::Framing::Gzip ? MAX_WBITS + 16 : MAX_WBITS;
}

std::string Name(ZlibStream::Framing framing) {
  return framing == ZlibStream::Framing::Gzip ? "Gzip" : "Zlib";
}

// Ends the zlib state on every way out, including a failed allocation of the output.
template <int (*End)(z_streamp)>
struct StreamGuard {
  z_stream& stream;
  ~StreamGuard() { End(&stream); }
};

// A gzip trailer ends with the plain size of its member modulo 2^32, little-endian. It is only a hint: a
// wrong one costs a second pass or memory, never content, and the cap at deflate's largest expansion
// (about 1032:1) keeps a small hostile input from asking for much.
std::size_t SizeHint(base::ByteView data, ZlibStream::Framing framing) {
  constexpr std::size_t kSmallestMember = 18;
  constexpr std::size_t kLargestExpansion = 1032;
  if (framing != ZlibStream::Framing::Gzip || data.size() < kSmallestMember) return 0;
  const std::uint8_t* trailer = data.data() + data.size() - 4;
  std::size_t size = trailer[0] | trailer[1] << 8 | trailer[2] << 16 | std::size_t{trailer[3]} << 24;
  return std::min(size, data.size() * kLargestExpansion);
}

// Hands zlib the next slice once it has consumed the previous one; `fed` counts the bytes handed over.
void Feed(z_stream& stream, base::ByteView data, std::size_t& fed) {
  if (stream.avail_in != 0 || fed == data.size()) return;
  std::size_t n = std::min(data.size() - fed, kMaxSlice);
  stream.next_in = const_cast<Bytef*>(data.data() + fed);  // zlib only reads through next_in
  stream.avail_in = static_cast<uInt>(n);
  fed += n;
}

// The output of a decoder that does not know its size: grows by doubling up to a limit, and wipes every
// buffer it lets go of, itself included unless its bytes were taken.
class GrowingOutput {
 public:
  GrowingOutput(std::size_t initial, std::size_t limit) : limit_(limit), bytes_(std::min(initial, limit)) {}
  ~GrowingOutput() { Wipe(bytes_); }
  GrowingOutput(const GrowingOutput&) = delete;
  GrowingOutput& operator=(const GrowingOutput&) = delete;

  std::uint8_t* At(std::size_t offset) { return bytes_.data() + offset; }
  std::size_t Capacity() const { return bytes_.size(); }
  // False once the limit is reached.
  bool Grow() {
    constexpr std::size_t kLeast = 64 * 1024;
    if (bytes_.size() >= limit_) return false;
    const std::size_t doubled = std::max(bytes_.size() * 2, kLeast);
    base::Bytes bigger(bytes_.size() > limit_ / 2 ? limit_ : std::min(doubled, limit_));
    std::copy(bytes_.begin(), bytes_.end(), bigger.begin());
    Wipe(bytes_);
    bytes_.swap(bigger);
    return true;
  }
  base::Bytes Take(std::size_t size) {
    bytes_.resize(size);
    return std::move(bytes_);
  }

 private:
  static void Wipe(base::Bytes& bytes) {
    if (!bytes.empty()) explicit_bzero(bytes.data(), bytes.size());
  }

  std::size_t limit_;
  base::Bytes bytes_;
};

// zlib step by step, straight into the output: either framing, gzip members one after the other, and the
// exact reason when the input is not a good stream.
base::Result<base::Bytes> InflateSteps(base::ByteView data, ZlibStream::Framing framing,
                                       std::size_t maxOutput) {
  z_stream stream{};
  if (inflateInit2(&stream, WindowBits(framing)) != Z_OK) {
    return base::LoggedFailure<base::Bytes>(Name(framing), "cannot set up the decoder");
  }
  StreamGuard<inflateEnd> guard{stream};
  // Typical content expands three to four times; a gzip trailer tells better.
  const std::size_t hint = SizeHint(data, framing);
  GrowingOutput out(hint > 0 ? hint : data.size() * 4, maxOutput);
  std::size_t produced = 0;
  std::size_t fed = 0;
  for (;;) {
    Feed(stream, data, fed);
    // At the limit, one byte of room shows whether the stream has more to give.
    std::uint8_t beyond = 0;
    const bool atLimit = produced == out.Capacity() && !out.Grow();
    stream.next_out = atLimit ? &beyond : out.At(produced);
    stream.avail_out = atLimit ? 1 : static_cast<uInt>(std::min(out.Capacity() - produced, kMaxSlice));
    const int rc = inflate(&stream, Z_NO_FLUSH);
    if (atLimit && stream.avail_out == 0) {
      explicit_bzero(&beyond, 1);
      return base::LoggedFailure<base::Bytes>(Name(framing), PassesLimit(maxOutput));
    }
    if (!atLimit) produced = static_cast<std::size_t>(stream.next_out - out.At(0));
    const std::size_t consumed = fed - stream.avail_in;
    if (rc == Z_STREAM_END) {
      if (consumed == data.size()) return out.Take(produced);
      if (framing == ZlibStream::Framing::Zlib) {
        return base::LoggedFailure<base::Bytes>(
            "Zlib", std::to_string(data.size() - consumed) + " unexpected bytes after the end of the stream");
      }
      inflateReset(&stream);
      continue;
    }
    if (rc == Z_OK) continue;
    if (rc == Z_BUF_ERROR && consumed == data.size()) {
      return base::LoggedFailure<base::Bytes>(Name(framing), "stream is truncated, it ends after " +
                                                                 std::to_string(data.size()) +
                                                                 " bytes without its end marker");
    }
    return base::LoggedFailure<base::Bytes>(Name(framing), "corrupt stream near input byte " +
                                                               std::to_string(consumed) + ": " +
                                                               (stream.msg ? stream.msg : zError(rc)));
  }
}

// The output steps of Deflate, wiped afterwards.
struct StepBuffer {
  std::array<std::uint8_t, 2048> bytes;
  ~StepBuffer() { explicit_bzero(bytes.data(), bytes.size()); }
};

// Runs one zlib call with a fresh step as output and appends what it produced.
template <class Call>
int Step(z_stream& stream, StepBuffer& step, base::Bytes& out, Call call) {
  stream.next_out = step.bytes.data();
  stream.avail_out = static_cast<uInt>(step.bytes.size());
  int rc = call();
  out.insert(out.end(), step.bytes.data(), stream.next_out);
  return rc;
}

}  // namespace

base::Bytes ZlibStream::Deflate(base::ByteView data, int level, Framing framing) {
  z_stream stream{};
  constexpr int kMemLevel = 8;  // zlib's default
  if (deflateInit2(&stream, std::clamp(level, 0, 9), Z_DEFLATED, WindowBits(framing), kMemLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::bad_alloc();
  }
  StreamGuard<deflateEnd> guard{stream};
  StepBuffer step;
  base::Bytes out;
  std::size_t fed = 0;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    Feed(stream, data, fed);
    int flush = fed == data.size() ? Z_FINISH : Z_NO_FLUSH;
    rc = Step(stream, step, out, [&] { return deflate(&stream, flush); });
  }
  return out;
}

base::Result<base::Bytes> ZlibStream::Inflate(base::ByteView data, Framing framing, std::size_t maxOutput) {
  if (data.empty()) return base::LoggedFailure<base::Bytes>(Name(framing), "cannot decompress empty input");
  const std::size_t hint = SizeHint(data, framing);
  if (hint > 0 && hint <= maxOutput) {
    if (std::optional<base::Bytes> plain = WholeGzip::Decode(data, hint)) return std::move(*plain);
  }
  return InflateSteps(data, framing, maxOutput);
}

}  // namespace platform

#include "platform/codec/ZlibStream.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <string>

#include "base/Log.h"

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

struct StepBuffer {
  std::array<std::uint8_t, ZlibStream::kStepSize> bytes;
  ~StepBuffer() { explicit_bzero(bytes.data(), bytes.size()); }
};

// Ends the zlib state on every way out, including a failed allocation of the output.
template <int (*End)(z_streamp)>
struct StreamGuard {
  z_stream& stream;
  ~StreamGuard() { End(&stream); }
};

// A gzip trailer ends with the plain size of its member modulo 2^32, little-endian. Reserving it saves the
// copies of a growing buffer. It is only a hint: a wrong one costs memory, never content, and the cap at
// deflate's largest expansion (about 1032:1) keeps a small hostile input from reserving much.
std::size_t SizeHint(base::ByteView data, ZlibStream::Framing framing, std::size_t maxOutput) {
  constexpr std::size_t kSmallestMember = 18;
  constexpr std::size_t kLargestExpansion = 1032;
  if (framing != ZlibStream::Framing::Gzip || data.size() < kSmallestMember) return 0;
  const std::uint8_t* trailer = data.data() + data.size() - 4;
  std::size_t size = trailer[0] | trailer[1] << 8 | trailer[2] << 16 | std::size_t{trailer[3]} << 24;
  return std::min({size, data.size() * kLargestExpansion, maxOutput});
}

// Hands zlib the next slice once it has consumed the previous one; `fed` counts the bytes handed over.
void Feed(z_stream& stream, base::ByteView data, std::size_t& fed) {
  if (stream.avail_in != 0 || fed == data.size()) return;
  std::size_t n = std::min(data.size() - fed, kMaxSlice);
  stream.next_in = const_cast<Bytef*>(data.data() + fed);  // zlib only reads through next_in
  stream.avail_in = static_cast<uInt>(n);
  fed += n;
}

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
  z_stream stream{};
  if (inflateInit2(&stream, WindowBits(framing)) != Z_OK) {
    return base::LoggedFailure<base::Bytes>(Name(framing), "cannot set up the decoder");
  }
  StreamGuard<inflateEnd> guard{stream};
  StepBuffer step;
  base::Bytes out;
  out.reserve(SizeHint(data, framing, maxOutput));
  std::size_t fed = 0;
  for (;;) {
    Feed(stream, data, fed);
    int rc = Step(stream, step, out, [&] { return inflate(&stream, Z_NO_FLUSH); });
    std::size_t consumed = fed - stream.avail_in;
    if (out.size() > maxOutput)
      return base::LoggedFailure<base::Bytes>(Name(framing), PassesLimit(maxOutput));
    if (rc == Z_STREAM_END) {
      if (consumed == data.size()) return out;
      if (framing == Framing::Zlib) {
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

}  // namespace platform

/*
 * Compresses and decompresses whole buffers by stepping libbz2 over one bz_stream. BzState sets
 * that stream up and tears it down, while BzPump refers to the same stream, refills its input and
 * collects its output. Compress() runs steps until the end marker is written. Decompress() checks
 * the output cap after each step and restarts the state when input remains behind a finished
 * stream. The state must be started before the pump runs and must outlive it.
 */
#include "platform/codec/Bzip2.h"

#include <bzlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <string>

#include "base/Log.h"

namespace platform {
namespace {

constexpr int kBlockSize100k = 9;
// A buffer of 2.5 GiB is fed as slices of 1, 1 and 0.5 GiB.
constexpr std::size_t kMaxSlice = std::size_t{1} << 30;  // bzip2 counts bytes in 32-bit fields
constexpr std::size_t kStepSize = 64 * 1024;

// The library state of one stream; decoding restarts it for each stream of a concatenation.
class BzState {
 public:
  explicit BzState(bool compress) : compress_(compress) {}
  ~BzState() { End(); }
  // A copy would share the library's internal state, and both destructors would then release it.
  BzState(const BzState&) = delete;
  BzState& operator=(const BzState&) = delete;

  bool Start() {
    End();
    // Clearing the fields selects the library's default allocator, but it also drops next_in and
    // avail_in, so a caller restarting in the middle of its input has to save and restore them.
    stream = bz_stream{};
    int rc =
        compress_ ? BZ2_bzCompressInit(&stream, kBlockSize100k, 0, 0) : BZ2_bzDecompressInit(&stream, 0, 0);
    started_ = rc == BZ_OK;
    return started_;
  }

  bz_stream stream{};

 private:
  void End() {
    if (!started_) return;
    compress_ ? BZ2_bzCompressEnd(&stream) : BZ2_bzDecompressEnd(&stream);
    started_ = false;
  }

  bool compress_;
  bool started_ = false;
};

// Drives one stream call at a time: feeds input slices, gives each call a fresh step of output, appends
// what came out and wipes the step at the end.
class BzPump {
 public:
  BzPump(bz_stream& stream, base::ByteView data) : stream_(stream), data_(data) {}
  // A plain memset on an array about to be destroyed may be optimised away; explicit_bzero is not.
  ~BzPump() { explicit_bzero(step_.data(), step_.size()); }

  template <class Call>
  int Run(Call call) {
    // Refills only once the last slice is used up, because replacing next_in earlier would lose
    // unread bytes.
    if (stream_.avail_in == 0 && fed_ < data_.size()) {
      std::size_t n = std::min(data_.size() - fed_, kMaxSlice);
      stream_.next_in = const_cast<char*>(reinterpret_cast<const char*>(data_.data() + fed_));  // only read
      stream_.avail_in = static_cast<unsigned>(n);
      fed_ += n;
    }
    stream_.next_out = reinterpret_cast<char*>(step_.data());
    stream_.avail_out = static_cast<unsigned>(step_.size());
    int rc = call();
    // The library moves next_out past what it wrote, so the distance from the start of the step is
    // the output of this call alone.
    produced_ = static_cast<std::size_t>(reinterpret_cast<std::uint8_t*>(stream_.next_out) - step_.data());
    out_.insert(out_.end(), step_.data(), step_.data() + produced_);
    return rc;
  }

  bool AllFed() const { return fed_ == data_.size(); }
  // Bytes handed over less those still unread: with 1000 fed and 40 left in avail_in, 960 are
  // consumed.
  std::size_t Consumed() const { return fed_ - stream_.avail_in; }
  std::size_t Produced() const { return produced_; }
  std::size_t OutputSize() const { return out_.size(); }
  base::Bytes TakeOutput() { return std::move(out_); }

 private:
  bz_stream& stream_;
  base::ByteView data_;
  std::size_t fed_ = 0;
  std::size_t produced_ = 0;
  std::array<std::uint8_t, kStepSize> step_;
  base::Bytes out_;
};

std::string Describe(int rc) {
  switch (rc) {
    case BZ_DATA_ERROR_MAGIC:
      return "not a bzip2 stream (bad signature)";
    case BZ_DATA_ERROR:
      return "corrupt data (integrity check failed)";
    case BZ_MEM_ERROR:
      return "out of memory";
    default:
      return "library error " + std::to_string(rc);
  }
}

}  // namespace

base::Bytes Bzip2::Compress(base::ByteView data) {
  BzState state(true);
  if (!state.Start()) throw std::bad_alloc();
  BzPump pump(state.stream, data);
  int rc = BZ_RUN_OK;
  while (rc != BZ_STREAM_END) {
    // Run() refills before it makes this call, so AllFed() already counts the current slice. It
    // stays true from then on, as the library requires BZ_FINISH to be repeated until the stream
    // ends. Empty input finishes at once and gives a valid empty stream.
    rc = pump.Run([&] { return BZ2_bzCompress(&state.stream, pump.AllFed() ? BZ_FINISH : BZ_RUN); });
  }
  return pump.TakeOutput();
}

base::Result<base::Bytes> Bzip2::Decompress(base::ByteView data, std::size_t maxOutput) {
  if (data.empty()) return base::LoggedFailure<base::Bytes>("Bzip2", "cannot decompress empty input");
  BzState state(false);
  if (!state.Start()) return base::LoggedFailure<base::Bytes>("Bzip2", "cannot set up the decoder");
  BzPump pump(state.stream, data);
  for (;;) {
    int rc = pump.Run([&] { return BZ2_bzDecompress(&state.stream); });
    // Checked before the end of the stream is looked at, so the last step counts too. The output
    // passes the limit by at most one step before it is refused.
    if (pump.OutputSize() > maxOutput)
      return base::LoggedFailure<base::Bytes>("Bzip2", PassesLimit(maxOutput));
    if (rc == BZ_STREAM_END) {
      if (pump.Consumed() == data.size()) return pump.TakeOutput();
      // The next stream of a concatenation; the unread input stays in the stream fields across the restart.
      char* nextIn = state.stream.next_in;
      unsigned availIn = state.stream.avail_in;
      if (!state.Start()) return base::LoggedFailure<base::Bytes>("Bzip2", "cannot set up the decoder");
      state.stream.next_in = nextIn;
      state.stream.avail_in = availIn;
      continue;
    }
    if (rc != BZ_OK) {
      return base::LoggedFailure<base::Bytes>(
          "Bzip2", Describe(rc) + " near input byte " + std::to_string(pump.Consumed()));
    }
    // BZ_OK without input left is no error by itself, since the library may still hold output that
    // did not fit into the step. Only a call that also produced nothing shows that no progress is
    // possible.
    if (pump.AllFed() && state.stream.avail_in == 0 && pump.Produced() == 0) {
      return base::LoggedFailure<base::Bytes>("Bzip2", "stream is truncated, it ends after " +
                                                           std::to_string(data.size()) +
                                                           " bytes without its end marker");
    }
  }
}

}  // namespace platform

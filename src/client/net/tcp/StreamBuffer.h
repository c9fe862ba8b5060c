// A fixed-size byte buffer with a stream, a binary reader and a binary writer over it, and permission
// flags; the scripts build and read TCP packets with it. One owner at a time; not thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "base/Bytes.h"
#include "client/net/tcp/BinaryReader.h"
#include "client/net/tcp/BinaryWriter.h"
#include "client/net/tcp/MemoryStream.h"

namespace script {
class Binder;
}

namespace CustomDataStruct {

class StreamBuffer {
 public:
  // A size of 0 or less throws std::invalid_argument "expectedSize must > 0!".
  StreamBuffer(int bufferSize, bool canWrite, bool canRead);
  virtual ~StreamBuffer() = default;

  // Throws "bufferSize must > 0 when can not write" for a read-only buffer without bytes.
  void SetOperate(bool canWrite, bool canRead);

  int size() const { return static_cast<int>(mBuffer->size()); }
  // Each throws std::logic_error when the flags forbid it; created on first use. They share the
  // backing array, so a holder may keep them past Dispose.
  std::shared_ptr<MemoryStream> memStream();
  std::shared_ptr<BinaryReader> binaryReader();
  std::shared_ptr<BinaryWriter> binaryWriter();

  void ClearBuffer();
  void ResetStream();
  std::int64_t Position();
  void SetPosition(std::int64_t position);

  // Ranges outside either array throw std::out_of_range.
  void CopyFrom(base::ByteView source, int sourceOffset, int destinationOffset, int count);
  void CopyTo(base::Bytes& destination, int sourceOffset, int destinationOffset, int count) const;
  // The backing array itself.
  base::Bytes& GetBuffer() { return *mBuffer; }
  const base::Bytes& GetBuffer() const { return *mBuffer; }
  // A pooled copy of the whole array, or of `length` bytes from `start`.
  base::Bytes ToArray() const;
  base::Bytes ToArray(int start, int length) const;

  // Drops the array and the reader, writer and stream over it.
  virtual void Dispose();

  bool canWrite = false;
  bool canRead = false;

 private:
  const std::shared_ptr<MemoryStream>& Stream();

  std::shared_ptr<base::Bytes> mBuffer;
  std::shared_ptr<MemoryStream> mMemStream;
  std::shared_ptr<BinaryReader> mBinaryReader;
  std::shared_ptr<BinaryWriter> mBinaryWriter;
};

}  // namespace CustomDataStruct

void RegisterStreamBufferBindings(script::Binder& binder);

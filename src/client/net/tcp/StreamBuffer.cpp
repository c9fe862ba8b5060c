/*
 * Holds one byte array and lends out a stream, a reader and a writer over it, each built at its
 * first use. Reader and writer are built over the same stream object, so a packet that was just
 * written needs ResetStream before it is read back. The copy methods work by explicit offsets and
 * leave the stream position alone.
 */
#include "client/net/tcp/StreamBuffer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "client/net/tcp/StreamBufferPool.h"

namespace CustomDataStruct {
namespace {

// Negative values are refused first and the sum is taken in size_t, so two large ints cannot
// overflow. In an array of 10, offset 6 with count 4 passes, and offset 7 with count 4 reaches 11
// and throws.
void CheckRange(std::size_t arraySize, int offset, int count, const char* which) {
  if (offset < 0 || count < 0 ||
      static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) > arraySize) {
    throw std::out_of_range(std::string(which) + ": " + std::to_string(count) + " bytes at " +
                            std::to_string(offset) + " lie outside an array of " + std::to_string(arraySize));
  }
}

}  // namespace

StreamBuffer::StreamBuffer(int bufferSize, bool canWrite, bool canRead) {
  if (bufferSize <= 0) throw std::invalid_argument("expectedSize must > 0!");
  mBuffer = std::make_shared<base::Bytes>(static_cast<std::size_t>(bufferSize), 0);
  SetOperate(canWrite, canRead);
}

void StreamBuffer::SetOperate(bool write, bool read) {
  // The constructor refuses sizes of 0 or less, so this concerns an array emptied later, as by
  // Dispose. The throw comes before either flag changes.
  if (!write && mBuffer->empty()) throw std::invalid_argument("bufferSize must > 0 when can not write");
  canWrite = write;
  canRead = read;
}

// Tests no flags, unlike memStream, so the position calls also work on a buffer that may be
// neither read nor written.
const std::shared_ptr<MemoryStream>& StreamBuffer::Stream() {
  if (!mMemStream) mMemStream = std::make_shared<MemoryStream>(mBuffer);
  return mMemStream;
}

std::shared_ptr<MemoryStream> StreamBuffer::memStream() {
  if (!canRead && !canWrite) throw std::logic_error("The stream buffer can not read and can not write!");
  return Stream();
}

std::shared_ptr<BinaryReader> StreamBuffer::binaryReader() {
  if (!canRead) throw std::logic_error("The stream buffer can not read!");
  if (!mBinaryReader) mBinaryReader = std::make_shared<BinaryReader>(Stream());
  return mBinaryReader;
}

std::shared_ptr<BinaryWriter> StreamBuffer::binaryWriter() {
  if (!canWrite) throw std::logic_error("The stream buffer can not write!");
  if (!mBinaryWriter) mBinaryWriter = std::make_shared<BinaryWriter>(Stream());
  return mBinaryWriter;
}

void StreamBuffer::ClearBuffer() {
  std::fill(mBuffer->begin(), mBuffer->end(), 0);
}
void StreamBuffer::ResetStream() {
  Stream()->SetPosition(0);
}
std::int64_t StreamBuffer::Position() {
  return Stream()->Position();
}
void StreamBuffer::SetPosition(std::int64_t position) {
  Stream()->SetPosition(position);
}

// Both ranges are checked before the first byte moves, so a throw leaves the array as it was.
void StreamBuffer::CopyFrom(base::ByteView source, int sourceOffset, int destinationOffset, int count) {
  CheckRange(source.size(), sourceOffset, count, "CopyFrom source");
  CheckRange(mBuffer->size(), destinationOffset, count, "CopyFrom destination");
  std::copy_n(source.begin() + sourceOffset, count, mBuffer->begin() + destinationOffset);
}

void StreamBuffer::CopyTo(base::Bytes& destination, int sourceOffset, int destinationOffset,
                          int count) const {
  CheckRange(mBuffer->size(), sourceOffset, count, "CopyTo source");
  CheckRange(destination.size(), destinationOffset, count, "CopyTo destination");
  std::copy_n(mBuffer->begin() + sourceOffset, count, destination.begin() + destinationOffset);
}

base::Bytes StreamBuffer::ToArray() const {
  return StreamBufferPool::GetBuffer(*this);
}
base::Bytes StreamBuffer::ToArray(int start, int length) const {
  return StreamBufferPool::GetBuffer(*this, start, length);
}

// The array is replaced, not cleared, so a stream still held elsewhere keeps the old bytes. size()
// is 0 from here on, and RecycleStream therefore ignores the buffer.
void StreamBuffer::Dispose() {
  mBuffer = std::make_shared<base::Bytes>();
  mBinaryReader.reset();
  mBinaryWriter.reset();
  mMemStream.reset();
}

}  // namespace CustomDataStruct

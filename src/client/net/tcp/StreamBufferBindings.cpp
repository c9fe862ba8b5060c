/*
 * Describes the packet buffer, its stream, reader and writer, and the pool to the scripts' binder.
 * A script constructs a buffer or takes one from the pool, works on it through the reader and
 * writer properties, and gets the bytes out as a copy. Those properties run the buffer's own
 * permission checks.
 */
#include <cstdint>
#include <optional>

#include "base/Bytes.h"
#include "client/net/tcp/StreamBuffer.h"
#include "client/net/tcp/StreamBufferPool.h"
#include "script/Class.h"

void RegisterStreamBufferBindings(script::Binder& binder) {
  using namespace CustomDataStruct;
  // No constructor is bound for the stream, the reader or the writer: a script gets them from a
  // buffer's memStream, binaryReader and binaryWriter.
  script::Class<MemoryStream>(binder, "CustomDataStruct.MemoryStream")
      .Property("Position", &MemoryStream::Position, &MemoryStream::SetPosition)
      .Property("Length", &MemoryStream::Length);
  // The buffer records neither types nor widths, so a script has to read values back in the order
  // and widths in which they were written.
  script::Class<BinaryReader>(binder, "CustomDataStruct.BinaryReader")
      .Method("ReadBoolean", &BinaryReader::ReadBoolean)
      .Method("ReadByte", &BinaryReader::ReadByte)
      .Method("ReadSByte", &BinaryReader::ReadSByte)
      .Method("ReadInt16", &BinaryReader::ReadInt16)
      .Method("ReadUInt16", &BinaryReader::ReadUInt16)
      .Method("ReadInt32", &BinaryReader::ReadInt32)
      .Method("ReadUInt32", &BinaryReader::ReadUInt32)
      .Method("ReadInt64", &BinaryReader::ReadInt64)
      .Method("ReadUInt64", &BinaryReader::ReadUInt64)
      .Method("ReadSingle", &BinaryReader::ReadSingle)
      .Method("ReadDouble", &BinaryReader::ReadDouble)
      .Method("ReadString", &BinaryReader::ReadString)
      .Method("ReadBytes", &BinaryReader::ReadBytes);
  // Lua numbers carry no width, so each width has its own writer.
  script::Class<BinaryWriter>(binder, "CustomDataStruct.BinaryWriter")
      .Method("WriteBoolean", &BinaryWriter::WriteBoolean)
      .Method("WriteByte", &BinaryWriter::WriteByte)
      .Method("WriteSByte", &BinaryWriter::WriteSByte)
      .Method("WriteInt16", &BinaryWriter::WriteInt16)
      .Method("WriteUInt16", &BinaryWriter::WriteUInt16)
      .Method("WriteInt32", &BinaryWriter::WriteInt32)
      .Method("WriteUInt32", &BinaryWriter::WriteUInt32)
      .Method("WriteInt64", &BinaryWriter::WriteInt64)
      .Method("WriteUInt64", &BinaryWriter::WriteUInt64)
      .Method("WriteSingle", &BinaryWriter::WriteSingle)
      .Method("WriteDouble", &BinaryWriter::WriteDouble)
      .Method("WriteString", &BinaryWriter::WriteString)
      .Method("WriteBytes", [](BinaryWriter& writer, const base::Bytes& bytes) { writer.WriteBytes(bytes); });
  // The flags are tested on each access to memStream, binaryReader and binaryWriter, even after
  // the object behind them exists, so reading such a property can throw. Assigning canWrite or
  // canRead directly does not run the empty-array check of SetOperate. The casts on ToArray pick
  // the whole-array and the range overload, which differ in their argument count.
  script::Class<StreamBuffer>(binder, "CustomDataStruct.StreamBuffer")
      .Constructor<int, bool, bool>()
      .Field("canWrite", &StreamBuffer::canWrite)
      .Field("canRead", &StreamBuffer::canRead)
      .Property("size", &StreamBuffer::size)
      .Property("memStream", &StreamBuffer::memStream)
      .Property("binaryReader", &StreamBuffer::binaryReader)
      .Property("binaryWriter", &StreamBuffer::binaryWriter)
      .Method("SetOperate", &StreamBuffer::SetOperate)
      .Method("ClearBuffer", &StreamBuffer::ClearBuffer)
      .Method("ResetStream", &StreamBuffer::ResetStream)
      .Method("Position", &StreamBuffer::Position)
      .Method("SetPosition", &StreamBuffer::SetPosition)
      .Method("CopyFrom",
              [](StreamBuffer& buffer, const base::Bytes& source, int sourceOffset, int destinationOffset,
                 int count) { buffer.CopyFrom(source, sourceOffset, destinationOffset, count); })
      // A script gets a copy: its strings cannot share the backing array.
      .Method("GetBuffer", [](const StreamBuffer& buffer) { return buffer.GetBuffer(); })
      .Method("ToArray", static_cast<base::Bytes (StreamBuffer::*)() const>(&StreamBuffer::ToArray))
      .Method("ToArray", static_cast<base::Bytes (StreamBuffer::*)(int, int) const>(&StreamBuffer::ToArray))
      .Method("Dispose", &StreamBuffer::Dispose);
  // The cast picks the GetBuffer overload that takes a size; the copying overloads are reached
  // through ToArray on a buffer. After RecycleStream a script must drop its reference, because the
  // pool hands the same object to a later GetStream of that size.
  script::Class<StreamBufferPool>(binder, "CustomDataStruct.StreamBufferPool")
      .StaticFunction("GetStream", &StreamBufferPool::GetStream)
      .StaticFunction("RecycleStream", &StreamBufferPool::RecycleStream)
      .StaticFunction("GetBuffer", static_cast<base::Bytes (*)(int)>(&StreamBufferPool::GetBuffer))
      .StaticFunction("DeepCopy", &StreamBufferPool::DeepCopy);
}

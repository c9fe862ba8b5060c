/*
 * Builds length-prefixed frames and hands them back as lists of separate writes. Joined in order,
 * the writes hold one or two whole frames, except for the lone header, which no payload follows.
 */
#include "servers/game/TcpFrames.h"

namespace servers::game {

std::string FrameHeader(std::int32_t length) {
  // The unsigned copy keeps the two's complement bits, so -1 gives ff ff ff ff, and the shifts put
  // the low byte first: 258 gives 02 01 00 00.
  const auto bits = static_cast<std::uint32_t>(length);
  std::string header(4, '\0');
  for (int i = 0; i < 4; ++i)
    header[static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xff);
  return header;
}

std::string Frame(std::string_view payload) {
  return FrameHeader(static_cast<std::int32_t>(payload.size())) + std::string(payload);
}

namespace TcpPlay {

std::vector<std::string> SplitHeader(std::string_view payload, std::size_t headerBytes) {
  const std::string frame = Frame(payload);
  return {frame.substr(0, headerBytes), frame.substr(headerBytes)};
}

std::vector<std::string> HeaderWithPartOfPayload(std::string_view payload, std::size_t payloadBytes) {
  const std::string frame = Frame(payload);
  return {frame.substr(0, 4 + payloadBytes), frame.substr(4 + payloadBytes)};
}

std::vector<std::string> TwoFramesInOneWrite(std::string_view first, std::string_view second) {
  return {Frame(first) + Frame(second)};
}

std::vector<std::string> HeaderOnly(std::int32_t length) {
  return {FrameHeader(length)};
}

}  // namespace TcpPlay
}  // namespace servers::game

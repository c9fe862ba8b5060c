// Frames of the game's TCP connection, a signed 32-bit little-endian payload length and the payload, and
// the malformed byte sequences the game server plays to test a client's framing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace servers::game {

std::string FrameHeader(std::int32_t length);
std::string Frame(std::string_view payload);

// Writes, each to be sent on its own, that together carry what the name says.
namespace TcpPlay {
// The frame cut inside its header after `headerBytes` (1 to 3).
std::vector<std::string> SplitHeader(std::string_view payload, std::size_t headerBytes);
// The header and the first `payloadBytes` of the payload, then the rest.
std::vector<std::string> HeaderWithPartOfPayload(std::string_view payload, std::size_t payloadBytes);
// Both frames in one write.
std::vector<std::string> TwoFramesInOneWrite(std::string_view first, std::string_view second);
// A header alone announcing `length` bytes: zero, negative or larger than any receive buffer.
std::vector<std::string> HeaderOnly(std::int32_t length);
}  // namespace TcpPlay

}  // namespace servers::game

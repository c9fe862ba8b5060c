// A misbehaviour the test server plays for the next requests of one path, so that clients can be
// tested against servers that fail, stall, lie about ranges or cut connections.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

namespace servers {

struct HttpFault {
  enum class Kind {
    ErrorStatus,           // answer `value` as the status with a short text body
    StallBeforeHeaders,    // read the request, send nothing, hold until released
    StallAfterBytes,       // send the head and `value` body bytes, hold until released
    ResetAfterBytes,       // send the head and `value` body bytes, then reset the connection
    WrongBody,             // invert the last body byte; lengths stay right
    IgnoreRange,           // answer 200 with the whole body whatever Range asked
    WrongOffset,           // answer 206 from offset `value`, whatever Range asked; Content-Range says so
    ShortContentLength,    // advertise and send `value` bytes fewer than the body has
    MissingContentLength,  // send no Content-Length and close the connection to end the body
    Delay,                 // wait `value` milliseconds, then answer normally
    CloseWithoutReply,     // read the request, then close the connection without sending a byte
    Pass,                  // answer normally: a place in a path's queue where nothing goes wrong
    Body,                  // answer `body` with 200 (ranges applied) instead of what the path holds
  };

  Kind kind;
  std::uint64_t value = 0;
  std::string body;

  static HttpFault ErrorStatus(int status) {
    return {Kind::ErrorStatus, static_cast<std::uint64_t>(status), {}};
  }
  static HttpFault StallBeforeHeaders() { return {Kind::StallBeforeHeaders, 0, {}}; }
  static HttpFault StallAfterBytes(std::uint64_t bytes) { return {Kind::StallAfterBytes, bytes, {}}; }
  static HttpFault ResetAfterBytes(std::uint64_t bytes) { return {Kind::ResetAfterBytes, bytes, {}}; }
  static HttpFault WrongBody() { return {Kind::WrongBody, 0, {}}; }
  static HttpFault IgnoreRange() { return {Kind::IgnoreRange, 0, {}}; }
  static HttpFault WrongOffset(std::uint64_t offset) { return {Kind::WrongOffset, offset, {}}; }
  static HttpFault ShortContentLength(std::uint64_t shortBy) {
    return {Kind::ShortContentLength, shortBy, {}};
  }
  static HttpFault MissingContentLength() { return {Kind::MissingContentLength, 0, {}}; }
  static HttpFault CloseWithoutReply() { return {Kind::CloseWithoutReply, 0, {}}; }
  static HttpFault Pass() { return {Kind::Pass, 0, {}}; }
  static HttpFault Body(std::string body) { return {Kind::Body, 0, std::move(body)}; }
  static HttpFault Delay(std::chrono::milliseconds delay) {
    return {Kind::Delay, static_cast<std::uint64_t>(delay.count()), {}};
  }
};

}  // namespace servers

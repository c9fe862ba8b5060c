// Connection states of the TCP client and the result codes of its connection events.
#pragma once

#include <cstdint>

namespace Networks {

enum class SOCKSTAT : std::int32_t { CLOSED = 0, CONNECTING = 1, CONNECTED = 2 };

}  // namespace Networks

// Result codes of OnConnect and OnClosed.
struct ESocketError {
  static constexpr std::int32_t NORMAL = 0;    // connected: "Connect successfully"
  static constexpr std::int32_t ERROR_1 = -1;  // send thread: the socket was closed
  static constexpr std::int32_t ERROR_2 = -2;  // send thread: any other error
  static constexpr std::int32_t ERROR_3 =
      -3;  // connect or receive: the socket was closed, or the server closed
  static constexpr std::int32_t ERROR_4 = -4;  // connect, close or receive: any other error
  static constexpr std::int32_t ERROR_5 = -5;  // Close on an open socket: "Disconnected!"
};

// What the game server's HTTP side can be told to do wrong for the next requests of one message.
#pragma once

namespace servers::game {

enum class GameFault {
  EmptyBody,          // 200 with no body
  BlankBody,          // 200 with a single blank as the whole body
  ServerError,        // 500
  DelayedReply,       // the normal reply after a delay (past the client's time-out)
  BadBase64,          // 200 with a body that is no Base64
  BadCiphertext,      // 200 with Base64 of bytes that no key deciphers
  CloseWithoutReply,  // read the request, then close the connection without a byte
};

}  // namespace servers::game

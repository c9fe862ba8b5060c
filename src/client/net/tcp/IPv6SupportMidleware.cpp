/*
 * Picks the address and socket family for a connection by parsing the text answer of a probe, and
 * falls back to IPv4 with the given address.
 */
#include "client/net/tcp/IPv6SupportMidleware.h"

#include <sys/socket.h>

#include <exception>

#include "base/Log.h"

namespace Networks {

void IPv6SupportMidleware::getIPType(const std::string& serverIp, const std::string& serverPorts,
                                     std::string& newServerIp, int& mIPType) {
  // Set before the probe, so an exception leaves a usable result.
  mIPType = AF_INET;
  newServerIp = serverIp;
  try {
    const std::string answer = GetIPv6(serverIp, serverPorts);
    const std::size_t split = answer.find("&&");
    // Without a second separator this is npos, and substr then takes the rest of the answer as the
    // kind.
    const std::size_t kindEnd = split == std::string::npos ? split : answer.find("&&", split + 2);
    if (split != std::string::npos && answer.substr(split + 2, kindEnd - (split + 2)) == "ipv6") {
      newServerIp = answer.substr(0, split);
      mIPType = AF_INET6;
    }
  } catch (const std::exception& error) {
    base::Log::Error("IPv6SupportMidleware", "getIPType err : {0}", error.what());
  }
}

std::string IPv6SupportMidleware::GetIPv6(const std::string& host, const std::string&) {
  return host + "&&ipv4";
}

}  // namespace Networks

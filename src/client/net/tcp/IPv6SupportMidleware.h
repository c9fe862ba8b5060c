// The address-family probe of the TCP client. This build always answers IPv4 with the host unchanged.
#pragma once

#include <string>

namespace Networks {

class IPv6SupportMidleware {
 public:
  // The address to connect to and its family (AF_INET or AF_INET6); IPv4 and the given address unless
  // the probe answers "host&&ipv6".
  static void getIPType(const std::string& serverIp, const std::string& serverPorts, std::string& newServerIp,
                        int& mIPType);
  // "host&&kind".
  static std::string GetIPv6(const std::string& host, const std::string& port);
};

}  // namespace Networks

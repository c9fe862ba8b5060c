// One connection event on its way from a worker thread to the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Networks {

class QoNetworkBase;

// (sender, result, msg)
using NetworkEventHandler = std::function<void(QoNetworkBase*, std::int32_t, const std::string&)>;

struct QoNetworkEvt {
  QoNetworkBase* sender = nullptr;
  std::int32_t result = 0;
  std::string msg;
  NetworkEventHandler evtHandle;
};

}  // namespace Networks

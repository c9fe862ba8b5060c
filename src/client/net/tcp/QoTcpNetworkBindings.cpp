/*
 * Exposes the TCP client to the scripts: the result codes, the connection states, the base class
 * with its events, fields and methods, and the class a script constructs. The concrete class binds
 * just its base and its constructor; the other calls are bound on the base and reach the TCP
 * overrides by virtual dispatch.
 */
#include <optional>
#include <string>

#include "base/Bytes.h"
#include "client/net/tcp/QoTcpNetwork.h"
#include "script/Class.h"

void RegisterQoTcpNetworkBindings(script::Binder& binder) {
  using Networks::QoNetworkBase;
  using Networks::QoTcpNetwork;
  // The SendMessage hook takes this type, in which no frame and an empty frame are two different
  // arguments.
  binder.AddHotfixType<std::optional<base::Bytes>>();
  script::Class<ESocketError>(binder, "ESocketError")
      .Enum("Codes", {{"NORMAL", ESocketError::NORMAL},
                      {"ERROR_1", ESocketError::ERROR_1},
                      {"ERROR_2", ESocketError::ERROR_2},
                      {"ERROR_3", ESocketError::ERROR_3},
                      {"ERROR_4", ESocketError::ERROR_4},
                      {"ERROR_5", ESocketError::ERROR_5}});
  // The SOCKSTAT numbers are written out by hand here and must follow the C++ enum if that ever
  // changes.
  script::Class<QoNetworkBase>(binder, "Networks.QoNetworkBase")
      .Enum("SOCKSTAT", {{"CLOSED", 0}, {"CONNECTING", 1}, {"CONNECTED", 2}})
      .Property("OnConnect", &QoNetworkBase::OnConnect, &QoNetworkBase::SetOnConnect)
      .Property("OnClosed", &QoNetworkBase::OnClosed, &QoNetworkBase::SetOnClosed)
      .Field("ReceivePkgHandle", &QoNetworkBase::ReceivePkgHandle)
      .Field("ReceivePkgStringHandle", &QoNetworkBase::ReceivePkgStringHandle)
      .Method("SetHostPort", &QoNetworkBase::SetHostPort)
      .Method("Connect", &QoNetworkBase::Connect)
      .Method("IsConnect", &QoNetworkBase::IsConnect)
      .Method("Close", &QoNetworkBase::Close)
      .Method("Dispose", &QoNetworkBase::Dispose)
      .Method("UpdateNetwork", &QoNetworkBase::UpdateNetwork)
      // Lua strings are bytes, so one SendMessage serves frames and texts.
      .Method("SendMessage", [](QoNetworkBase& network, std::optional<base::Bytes> frame) {
        network.SendMessage(std::move(frame));
      });
  script::Class<QoTcpNetwork>(binder, "Networks.QoTcpNetwork").Base<QoNetworkBase>().Constructor<int, int>();
}

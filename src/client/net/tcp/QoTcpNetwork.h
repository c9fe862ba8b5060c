// The scripts' TCP connection: a connect completion thread, a receive thread that cuts the stream into
// packets by their 32-bit little-endian length, and a send thread that writes queued frames whole. No
// thread outlives the object: the destructor closes the connection and joins them all.
#pragma once

#include <memory>
#include <optional>
#include <thread>

#include "client/net/tcp/QoNetworkBase.h"
#include "client/net/tcp/QoSemaphore.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

namespace Networks {

class QoTcpNetwork : public QoNetworkBase {
 public:
  QoTcpNetwork(int maxBytesOnceSent, int maxReceiveBuffer);
  ~QoTcpNetwork() override;

  void Dispose() override;
  void SendMessage(std::optional<base::Bytes> frame) override;
  using QoNetworkBase::SendMessage;
  void StartAllThread() override;
  void StopAllThread() override;

  // Only the main-thread methods have hooks: a script must never run on a worker thread.
  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(QoTcpNetwork*, int, int));
  KEEL_HOTFIX_SLOT(Hotfix0_Dispose, void(QoTcpNetwork*));
  KEEL_HOTFIX_SLOT(Hotfix0_DoConnect, void(QoTcpNetwork*));
  KEEL_HOTFIX_SLOT(Hotfix0_StopAllThread, void(QoTcpNetwork*));
  KEEL_HOTFIX_SLOT(Hotfix0_DoClose, void(QoTcpNetwork*));
  KEEL_HOTFIX_SLOT(Hotfix0_SendMessage, void(QoTcpNetwork*, std::optional<base::Bytes>));

 protected:
  void DoConnect() override;
  void DoClose() override;
  std::optional<Failure> DoReceive(CustomDataStruct::StreamBuffer& buffer, int& received) override;

 private:
  void CompleteConnect(std::shared_ptr<net::detail::TcpSocket> socket, std::uint64_t generation,
                       std::string ip, int port);
  void SendLoop(std::shared_ptr<net::detail::TcpSocket> socket);

  std::thread mConnectThread;
  std::thread mSendThread;
  std::atomic<bool> mSendWork{false};
  QoSemaphore mSendSemaphore;
  MessageQueue mSendMsgQueue{10};
};

}  // namespace Networks

void RegisterQoTcpNetworkBindings(script::Binder& binder);

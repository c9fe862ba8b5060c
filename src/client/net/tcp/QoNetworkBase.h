// One framed, full-duplex connection for the scripts. Worker threads hand received packets and
// connection events to the main thread through locked queues, which UpdateNetwork drains once per frame;
// every callback runs there. Connect, Close, Dispose, SendMessage and UpdateNetwork are main-thread
// calls; the rest of the object is shared with the connection's threads as each member says.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/Bytes.h"
#include "client/net/tcp/MessageQueue.h"
#include "client/net/tcp/QoNetworkEvt.h"
#include "client/net/tcp/SOCKSTAT.h"
#include "client/net/tcp/StreamBuffer.h"

namespace net::detail {
class TcpSocket;
}

namespace Networks {

class QoNetworkBase {
 public:
  QoNetworkBase(int maxBytesOnceSent, int maxReceiveBuffer);
  virtual ~QoNetworkBase();
  QoNetworkBase(const QoNetworkBase&) = delete;
  QoNetworkBase& operator=(const QoNetworkBase&) = delete;

  // Read by the worker threads when they queue an event, so they are set under the event lock.
  NetworkEventHandler OnConnect() const;
  void SetOnConnect(NetworkEventHandler handler);
  NetworkEventHandler OnClosed() const;
  void SetOnClosed(NetworkEventHandler handler);
  // Called on the main thread only.
  std::function<void(const base::Bytes&)> ReceivePkgHandle;
  std::function<void(const std::string&)> ReceivePkgStringHandle;

  virtual void Dispose();
  void SetHostPort(const std::string& ip, int port);
  // Closes an open connection (its -5 event first), then connects; the outcome arrives as an event.
  void Connect();
  bool IsConnect() const { return mStatus.load() == SOCKSTAT::CONNECTED; }
  SOCKSTAT Status() const { return mStatus.load(); }
  // Closes the socket, stops the threads and queues -5 "Disconnected!"; nothing without a socket.
  void Close();
  // The received packets, then the events, each to its callback.
  void UpdateNetwork();
  // The frame goes out whole, as given; the client owns it from now on. Null is ignored, logged.
  virtual void SendMessage(std::optional<base::Bytes> frame) = 0;
  void SendMessage(const std::string& text);

  virtual void StartAllThread();
  virtual void StopAllThread();

 protected:
  struct Failure {
    std::int32_t code = 0;
    std::string message;
  };

  virtual void DoConnect() = 0;
  // On the connect completion's thread, under the connect lock.
  virtual void OnConnected();
  virtual void DoClose();
  // On the receive thread: cuts whole frames out of the first `received` bytes into the receive queue
  // and keeps the rest at the start. A failure ends the connection.
  virtual std::optional<Failure> DoReceive(CustomDataStruct::StreamBuffer& buffer, int& received) = 0;

  // Queue an event when its handler is set; any thread.
  void ReportSocketConnected(std::int32_t result, const std::string& msg);
  void ReportSocketClosed(std::int32_t result, const std::string& msg);
  // Ends a worker: a connected status becomes closed.
  void MarkWorkerEnded();

  const int mMaxBytesOnceSent;
  const int mMaxReceiveBuffer;
  std::shared_ptr<net::detail::TcpSocket>
      mClientSocket;  // main thread and, under the connect lock, the completion
  std::string mIp;
  int mPort = 0;
  std::atomic<SOCKSTAT> mStatus{SOCKSTAT::CLOSED};
  std::thread mReceiveThread;
  std::atomic<bool> mReceiveWork{false};
  MessageQueue mReceiveMsgQueue{10};

  // Held by Close and by a connect completion, so that a completion that lost the race discards itself.
  std::mutex mConnectLock;
  std::uint64_t mConnectGeneration = 0;  // raised by each Connect and Close

 private:
  void UpdatePacket();
  void UpdateEvt();
  void ReceiveLoop(std::shared_ptr<net::detail::TcpSocket> socket);
  void Queue(NetworkEventHandler QoNetworkBase::*handler, std::int32_t result, const std::string& msg);

  mutable std::mutex mNetworkEvtLock;
  std::vector<QoNetworkEvt> mNetworkEvtList;
  NetworkEventHandler onConnect_;
  NetworkEventHandler onClosed_;
  std::vector<base::Bytes> mTempMsgList;
};

}  // namespace Networks

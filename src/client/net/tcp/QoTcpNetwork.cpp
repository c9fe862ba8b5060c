#include "client/net/tcp/QoTcpNetwork.h"

#include <chrono>
#include <exception>
#include <stdexcept>

#include "base/Log.h"
#include "client/net/tcp/IPv6SupportMidleware.h"
#include "client/net/tcp/StreamBufferPool.h"
#include "client/net/tcp/detail/TcpSocket.h"
#include "script/HotfixRegistry.h"

namespace Networks {

KEEL_REGISTER_HOTFIX(QoTcpNetwork, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(QoTcpNetwork, Hotfix0_Dispose);
KEEL_REGISTER_HOTFIX(QoTcpNetwork, Hotfix0_DoConnect);
KEEL_REGISTER_HOTFIX(QoTcpNetwork, Hotfix0_StopAllThread);
KEEL_REGISTER_HOTFIX(QoTcpNetwork, Hotfix0_DoClose);
KEEL_REGISTER_HOTFIX(QoTcpNetwork, Hotfix0_SendMessage);
namespace {

constexpr const char* kDomain = "QoTcpNetwork";
// How long an idle send thread sleeps before it looks at its run flag and the connection again.
constexpr std::chrono::milliseconds kSendIdleWait{50};

std::int32_t ReadLength(const std::uint8_t* header) {
  const std::uint32_t bits = std::uint32_t{header[0]} | std::uint32_t{header[1]} << 8 |
                             std::uint32_t{header[2]} << 16 | std::uint32_t{header[3]} << 24;
  return static_cast<std::int32_t>(bits);
}

}  // namespace

QoTcpNetwork::QoTcpNetwork(int maxBytesOnceSent, int maxReceiveBuffer)
    : QoNetworkBase(maxBytesOnceSent, maxReceiveBuffer) {
  KEEL_HOTFIX_CTOR(QoTcpNetwork, c_Hotfix0_ctor, maxBytesOnceSent, maxReceiveBuffer);
}

QoTcpNetwork::~QoTcpNetwork() {
  Close();
  if (mConnectThread.joinable()) mConnectThread.join();
}

void QoTcpNetwork::Dispose() {
  KEEL_HOTFIX(QoTcpNetwork, Hotfix0_Dispose);
  mSendMsgQueue.Dispose();
  Close();
}

void QoTcpNetwork::DoConnect() {
  KEEL_HOTFIX(QoTcpNetwork, Hotfix0_DoConnect);
  // The previous attempt was closed by Connect and wakes at once; only a host lookup can hold it.
  if (mConnectThread.joinable()) mConnectThread.join();
  std::string address;
  int family = 0;
  IPv6SupportMidleware::getIPType(mIp, std::to_string(mPort), address, family);
  if (!address.empty()) mIp = address;
  base::Result<std::shared_ptr<net::detail::TcpSocket>> socket = net::detail::TcpSocket::Open(family);
  if (!socket) throw std::runtime_error(socket.Error());
  std::lock_guard lock(mConnectLock);
  mClientSocket = *socket;
  mStatus = SOCKSTAT::CONNECTING;
  mConnectThread =
      std::thread(&QoTcpNetwork::CompleteConnect, this, *socket, ++mConnectGeneration, mIp, mPort);
}

void QoTcpNetwork::CompleteConnect(std::shared_ptr<net::detail::TcpSocket> socket, std::uint64_t generation,
                                   std::string ip, int port) {
  const std::optional<net::detail::SocketFailure> failure = socket->Connect(ip, port);
  std::lock_guard lock(mConnectLock);
  // Close, or a newer Connect, came first: this attempt is no longer the connection.
  if (generation != mConnectGeneration) return;
  if (failure) {
    mStatus = SOCKSTAT::CLOSED;
    ReportSocketConnected(failure->closed ? ESocketError::ERROR_3 : ESocketError::ERROR_4, failure->message);
    return;
  }
  OnConnected();
}

void QoTcpNetwork::DoClose() {
  KEEL_HOTFIX(QoTcpNetwork, Hotfix0_DoClose);
  QoNetworkBase::DoClose();
}

void QoTcpNetwork::StartAllThread() {
  QoNetworkBase::StartAllThread();
  if (mSendThread.joinable()) return;
  mSendWork = true;
  mSendThread = std::thread(&QoTcpNetwork::SendLoop, this, mClientSocket);
}

void QoTcpNetwork::StopAllThread() {
  KEEL_HOTFIX(QoTcpNetwork, Hotfix0_StopAllThread);
  QoNetworkBase::StopAllThread();
  mSendWork = false;
  mSendSemaphore.ProduceResrouce(1);
  if (mSendThread.joinable()) mSendThread.join();
  // Emptied after the join, so that no frame queued for this connection goes out on the next.
  mSendMsgQueue.Dispose();
}

void QoTcpNetwork::SendMessage(std::optional<base::Bytes> frame) {
  KEEL_HOTFIX(QoTcpNetwork, Hotfix0_SendMessage, frame);
  if (!frame) {
    base::Log::Error(kDomain, "SendMessage: the frame is null; nothing is sent");
    return;
  }
  mSendMsgQueue.Add(std::move(*frame));
  mSendSemaphore.ProduceResrouce(1);
}

void QoTcpNetwork::SendLoop(std::shared_ptr<net::detail::TcpSocket> socket) {
  std::vector<base::Bytes> work;
  work.reserve(10);
  std::optional<Failure> failure;
  while (mSendWork && !failure) {
    // Frames wait for the connection; a unit taken meanwhile is not needed, the queue is looked at again.
    if (mStatus.load() != SOCKSTAT::CONNECTED) {
      mSendSemaphore.WaitResource(1, kSendIdleWait);
      continue;
    }
    if (mSendMsgQueue.Empty() && !mSendSemaphore.WaitResource(1, kSendIdleWait)) continue;
    mSendMsgQueue.MoveTo(work);
    for (const base::Bytes& frame : work) {
      if (!mSendWork) break;
      if (std::optional<net::detail::SocketFailure> sent = socket->SendAll(frame)) {
        failure = Failure{sent->closed ? ESocketError::ERROR_1 : ESocketError::ERROR_2, sent->message};
        break;
      }
    }
    for (base::Bytes& frame : work) CustomDataStruct::StreamBufferPool::RecycleBuffer(std::move(frame));
    work.clear();
  }
  MarkWorkerEnded();
  if (failure) ReportSocketClosed(failure->code, failure->message);
}

std::optional<QoNetworkBase::Failure> QoTcpNetwork::DoReceive(CustomDataStruct::StreamBuffer& buffer,
                                                              int& received) {
  base::Bytes& bytes = buffer.GetBuffer();
  std::int64_t offset = 0;
  // The packets of one read reach the main thread together.
  std::vector<base::Bytes> packets;
  std::optional<Failure> failure;
  try {
    buffer.ResetStream();
    while (received - offset >= 4) {
      const std::int64_t length = ReadLength(bytes.data() + offset);
      if (length < 0) {
        failure =
            Failure{ESocketError::ERROR_4, "Receive a frame of negative length:" + std::to_string(length)};
        break;
      }
      if (length + 4 > buffer.size()) {
        failure = Failure{ESocketError::ERROR_4,
                          "Receive from sever no enough buff size:" + std::to_string(length + 4)};
        break;
      }
      if (received - offset < length + 4) break;
      // The pool keeps no empty arrays: an empty packet is a fresh one.
      base::Bytes packet = length == 0
                               ? base::Bytes()
                               : CustomDataStruct::StreamBufferPool::GetBuffer(static_cast<int>(length));
      std::copy_n(bytes.begin() + offset + 4, length, packet.begin());
      packets.push_back(std::move(packet));
      offset += 4 + length;
    }
  } catch (const std::exception& error) {
    base::Log::Error(kDomain, "Tcp receive package err : {0}\n {1}", error.what(), "");
  }
  // Whole frames before a bad header still go to the scripts.
  mReceiveMsgQueue.AddAll(packets);
  if (failure) return failure;
  if (offset > 0) {
    std::copy(bytes.begin() + offset, bytes.begin() + received, bytes.begin());
    received -= static_cast<int>(offset);
  }
  return std::nullopt;
}

}  // namespace Networks

/*
 * Runs one connection from connect to close, with a receive thread that reads the socket into a
 * pooled buffer. The derived class opens the socket and cuts the bytes into packets; packets and
 * events then wait in locked queues until UpdateNetwork delivers them. Close shuts the socket,
 * joins the thread and only then empties the packet queue, so a new connection starts without old
 * packets.
 */
#include "client/net/tcp/QoNetworkBase.h"

#include <cerrno>
#include <cstring>
#include <exception>

#include "base/Log.h"
#include "client/net/tcp/StreamBufferPool.h"
#include "client/net/tcp/detail/TcpSocket.h"

namespace Networks {
namespace {

constexpr const char* kDomain = "QoNetworkBase";
constexpr const char* kHandlerFailed = "Got the fucking exception :{0}";

}  // namespace

QoNetworkBase::QoNetworkBase(int maxBytesOnceSent, int maxReceiveBuffer)
    : mMaxBytesOnceSent(maxBytesOnceSent), mMaxReceiveBuffer(maxReceiveBuffer) {
  mTempMsgList.reserve(10);
}

QoNetworkBase::~QoNetworkBase() = default;

NetworkEventHandler QoNetworkBase::OnConnect() const {
  std::lock_guard lock(mNetworkEvtLock);
  return onConnect_;
}
void QoNetworkBase::SetOnConnect(NetworkEventHandler handler) {
  std::lock_guard lock(mNetworkEvtLock);
  onConnect_ = std::move(handler);
}
NetworkEventHandler QoNetworkBase::OnClosed() const {
  std::lock_guard lock(mNetworkEvtLock);
  return onClosed_;
}
void QoNetworkBase::SetOnClosed(NetworkEventHandler handler) {
  std::lock_guard lock(mNetworkEvtLock);
  onClosed_ = std::move(handler);
}

void QoNetworkBase::Dispose() {
  Close();
}

void QoNetworkBase::SetHostPort(const std::string& ip, int port) {
  mIp = ip;
  mPort = port;
}

void QoNetworkBase::Connect() {
  Close();
  try {
    DoConnect();
  } catch (const std::exception& error) {
    // A failed start is reported as a connect event instead of being thrown at the caller.
    mStatus = SOCKSTAT::CLOSED;
    ReportSocketConnected(ESocketError::ERROR_4, error.what());
  }
}

void QoNetworkBase::Close() {
  std::lock_guard lock(mConnectLock);
  // Raised even when there is no socket, so a completion holding an older number sees that it was
  // overtaken. The lock stays held while the threads are joined, so a worker loop must not take
  // it.
  ++mConnectGeneration;
  if (!mClientSocket) return;
  mStatus = SOCKSTAT::CLOSED;
  try {
    DoClose();
    ReportSocketClosed(ESocketError::ERROR_5, "Disconnected!");
  } catch (const std::exception& error) {
    ReportSocketClosed(ESocketError::ERROR_4, error.what());
  }
}

void QoNetworkBase::DoClose() {
  // The socket is closed before the join because a thread blocked in Receive does not look at its
  // run flag.
  std::exchange(mClientSocket, nullptr)->Close();
  StopAllThread();
}

void QoNetworkBase::OnConnected() {
  StartAllThread();
  mStatus = SOCKSTAT::CONNECTED;
  ReportSocketConnected(ESocketError::NORMAL, "Connect successfully");
}

void QoNetworkBase::StartAllThread() {
  // A thread that has ended but was not joined is still joinable, so StopAllThread must run before
  // another can start.
  if (mReceiveThread.joinable()) return;
  mReceiveWork = true;
  // The thread gets its own reference, which keeps the socket alive after DoClose clears the
  // member.
  mReceiveThread = std::thread(&QoNetworkBase::ReceiveLoop, this, mClientSocket);
}

void QoNetworkBase::StopAllThread() {
  mReceiveWork = false;
  if (mReceiveThread.joinable()) mReceiveThread.join();
  // Emptied after the join, so that no packet of this connection is left for the next.
  mReceiveMsgQueue.Dispose();
}

void QoNetworkBase::SendMessage(const std::string& text) {
  SendMessage(base::ToBytes(text));
}

void QoNetworkBase::ReceiveLoop(std::shared_ptr<net::detail::TcpSocket> socket) {
  std::shared_ptr<CustomDataStruct::StreamBuffer> buffer =
      CustomDataStruct::StreamBufferPool::GetStream(mMaxReceiveBuffer, false, true);
  base::Bytes& bytes = buffer->GetBuffer();
  // Counts the bytes at the start of the buffer not yet cut into packets. With 6 kept and 20 read,
  // DoReceive sees 26; if it consumes 22, the next read lands at offset 4.
  int received = 0;
  std::optional<Failure> failure;
  // A stop always ends the loop as a closed socket does, so Close reports this thread's -3 before its -5
  // whether or not the thread had reached its receive.
  while (!failure) {
    if (!mReceiveWork || socket->IsClosed()) {
      failure = Failure{ESocketError::ERROR_3, "receive stopped: the socket was closed"};
      break;
    }
    const std::int64_t count =
        socket->Receive(bytes.data() + received, bytes.size() - static_cast<std::size_t>(received));
    // Whatever Receive returned is ignored once the socket is closed; the check at the top of the
    // loop sets the failure.
    if (socket->IsClosed()) continue;
    if (count == 0) {
      failure =
          Failure{ESocketError::ERROR_3, "receive from server 0 bytes,closed it\nObject name: 'DisposeEX'."};
    } else if (count < 0) {
      failure = Failure{ESocketError::ERROR_4, "Unknow exception, readLen < 0" + std::to_string(count) +
                                                   ": " + std::strerror(errno)};
    } else {
      received += static_cast<int>(count);
      failure = DoReceive(*buffer, received);
    }
  }
  CustomDataStruct::StreamBufferPool::RecycleStream(std::move(buffer));
  // Closed before the event is queued, so a script that hears it reads the connection as closed.
  MarkWorkerEnded();
  if (failure) ReportSocketClosed(failure->code, failure->message);
}

void QoNetworkBase::MarkWorkerEnded() {
  SOCKSTAT connected = SOCKSTAT::CONNECTED;
  // Only a connected status is changed, so CONNECTING is left alone and a second worker ending has
  // no effect.
  mStatus.compare_exchange_strong(connected, SOCKSTAT::CLOSED);
}

void QoNetworkBase::ReportSocketConnected(std::int32_t result, const std::string& msg) {
  Queue(&QoNetworkBase::onConnect_, result, msg);
}

void QoNetworkBase::ReportSocketClosed(std::int32_t result, const std::string& msg) {
  Queue(&QoNetworkBase::onClosed_, result, msg);
}

// The member pointer lets the handler be read under the lock that guards it. The event carries a
// copy, so replacing the handler later does not affect events already queued; with no handler set,
// the event is dropped.
void QoNetworkBase::Queue(NetworkEventHandler QoNetworkBase::*handler, std::int32_t result,
                          const std::string& msg) {
  std::lock_guard lock(mNetworkEvtLock);
  if (!(this->*handler)) return;
  mNetworkEvtList.push_back(QoNetworkEvt{this, result, msg, this->*handler});
}

void QoNetworkBase::UpdateNetwork() {
  UpdatePacket();
  UpdateEvt();
}

void QoNetworkBase::UpdatePacket() {
  if (mReceiveMsgQueue.Empty()) return;
  mReceiveMsgQueue.MoveTo(mTempMsgList);
  // A handler's failure is logged and the rest of the batch still delivered.
  for (const base::Bytes& packet : mTempMsgList) {
    // Both handlers share this try, so when the first throws, the second is skipped for that
    // packet.
    try {
      if (ReceivePkgHandle) ReceivePkgHandle(packet);
      if (ReceivePkgStringHandle) ReceivePkgStringHandle(base::ToString(packet));
    } catch (const std::exception& error) {
      base::Log::Error(kDomain, kHandlerFailed, error.what());
    }
  }
  // Recycled only after delivery. Handlers receive references, so one that needs a packet later
  // must copy it.
  for (base::Bytes& packet : mTempMsgList)
    CustomDataStruct::StreamBufferPool::RecycleBuffer(std::move(packet));
  mTempMsgList.clear();
}

void QoNetworkBase::UpdateEvt() {
  std::vector<QoNetworkEvt> events;
  {
    std::lock_guard lock(mNetworkEvtLock);
    // Taken out in one swap so that handlers run without the lock. A handler may call Close or
    // Connect, which queue events and would otherwise deadlock on it; those events wait for the
    // next call.
    events.swap(mNetworkEvtList);
  }
  for (const QoNetworkEvt& event : events) {
    try {
      event.evtHandle(event.sender, event.result, event.msg);
    } catch (const std::exception& error) {
      // The rest of this batch is dropped, as the scripts' protocol expects.
      base::Log::Error(kDomain, kHandlerFailed, error.what());
      return;
    }
  }
}

}  // namespace Networks

/*
 * Carries a TCP connection from dialling to teardown. Connect hands the dialling to a worker,
 * ConnectAttempt waits for the socket, and ConnectCompleted adopts it, starts the receiver thread
 * and asks the main thread to start the ping timer. ReceiveLoop cuts the stream into frames and
 * queues them, while SendMsgBase writes frames on the caller's thread. fd_ changes only under
 * socketLock_, and an adopted descriptor is closed only under sendLock_. attempt_ and generation_
 * let late work notice that a newer connection has replaced its own.
 */
#include "extras/SocketManager.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

#include "core/PelkFramework/Timer.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "extras/DataBuffer.h"
#include "extras/NetMessageCenter.h"
#include "extras/PelkLoom.h"

namespace PelkFramework::NetWork {

namespace {
constexpr int kReceiveBufferBytes = 4096;
constexpr std::string_view kPingText = "PelkFramework";

std::system_error lastError(std::string_view what) {
  return std::system_error(errno, std::generic_category(), std::string(what));
}

// Least significant byte first, whatever the host's byte order: 260 becomes 4, 1, 0, 0.
void writeInt32(uint8_t* out, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(u >> (8 * i));
}
}  // namespace

// Main-thread callbacks (the ping start and the ping timer) reach the client only while it lives.
struct SocketManager::Life {
  SocketManager* self;
};

SocketManager::SocketManager()
    : life_(std::make_shared<Life>(Life{this})), pingBytes(kPingText.begin(), kPingText.end()) {}

SocketManager::~SocketManager() {
  // Cleared first, so main-thread callbacks that are still queued find no client and do nothing.
  life_->self = nullptr;
  {
    std::unique_lock lock(attemptsLock_);
    // The workers hold a bare this, so the members must outlive every attempt that has been
    // counted.
    attemptsDone_.wait(lock, [this] { return attemptsInFlight_ == 0; });
  }
  isConnected.store(false);
  CancelPingTimer();
  // Called directly rather than through _close, which returns early when the connection is already
  // marked down and would leave the receiver unjoined.
  StopReceiverAndSocket();
}

std::vector<uint8_t> SocketManager::DataToBytes(int protocol, std::span<const uint8_t> data) {
  std::vector<uint8_t> frame(Constants::HEAD_LEN + data.size());
  // The length written counts the header too: a payload of 10 bytes announces HEAD_LEN + 10.
  writeInt32(frame.data(), static_cast<int32_t>(frame.size()));
  writeInt32(frame.data() + Constants::HEAD_DATA_LEN, protocol);
  if (!data.empty()) std::memcpy(frame.data() + Constants::HEAD_LEN, data.data(), data.size());
  return frame;
}

void SocketManager::Connect(std::string ip, int port) {
  if (isConnected.load()) return;
  currIP = std::move(ip);
  currPort = port;
  messages_ = NetMessageCenter::Instance();
  // An older attempt that finishes after this increment sees that its number is stale and closes
  // its own socket.
  const uint64_t attempt = ++attempt_;
  {
    std::scoped_lock lock(attemptsLock_);
    // Counted before the work is handed over, so the destructor cannot see zero while an attempt
    // is still waiting to run.
    ++attemptsInFlight_;
  }
  Foundation::PelkLoom::RunAsync([this, ip = currIP, port, timeout = timeOutMilliSec.load(), attempt] {
    ConnectAttempt(ip, port, timeout, attempt);
    std::scoped_lock lock(attemptsLock_);
    --attemptsInFlight_;
    // Notified with the lock held: the waiting destructor cannot go on to destroy the condition
    // variable until this call has returned.
    attemptsDone_.notify_all();
  });
}

void SocketManager::ConnectAttempt(std::string ip, int port, int timeoutMs, uint64_t attempt) {
  int fd = -1;
  try {
    // Non-blocking, so that connect returns at once with EINPROGRESS and poll can bound the wait.
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_TCP);
    if (fd < 0) throw lastError("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    if (::inet_pton(AF_INET, ip.c_str(), &address.sin_addr) != 1) {
      throw std::invalid_argument("An invalid IP address was specified: " + ip);
    }
    if (port < 0 || port > 65535) throw std::out_of_range(fmt::format("port {} out of range", port));
    address.sin_port = htons(static_cast<uint16_t>(port));
    int socketError = 0;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      if (errno != EINPROGRESS) {
        // An immediate refusal is passed on and reported by ConnectCompleted, whereas exceptions
        // thrown here are reported as BeginConnectError followed by OnFailed.
        socketError = errno;
      } else {
        pollfd waiting{fd, POLLOUT, 0};
        // poll takes a negative timeout as no limit, so it is raised to 0, which only checks the
        // present state.
        int ready = ::poll(&waiting, 1, std::max(0, timeoutMs));
        while (ready < 0 && errno == EINTR) ready = ::poll(&waiting, 1, std::max(0, timeoutMs));
        if (ready < 0) throw lastError("poll");
        if (ready == 0) {
          // Abandoned for good: a connection the server accepts later never completes here.
          ::close(fd);
          Raise(OnTimeOut);
          return;
        }
        socklen_t length = sizeof socketError;
        // A socket also becomes ready when connecting has failed; SO_ERROR tells the two outcomes
        // apart.
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &socketError, &length) != 0) throw lastError("getsockopt");
      }
    }
    // Ownership moves to ConnectCompleted. With fd back at -1, the handler below cannot close the
    // descriptor a second time.
    const int adopted = std::exchange(fd, -1);
    ConnectCompleted(adopted, socketError, attempt);
  } catch (const std::exception& e) {
    if (fd >= 0) ::close(fd);
    engine::Log::error(e.what(), "game");
    RaiseError(NetErrorEnum::BeginConnectError);
    Raise(OnFailed);
  }
}

void SocketManager::ConnectCompleted(int fd, int socketError, uint64_t attempt) {
  // Tells the handler who owns fd: until it is set the descriptor is closed there, afterwards it
  // belongs to fd_ and goes through _close.
  bool adopted = false;
  try {
    if (socketError != 0) throw std::system_error(socketError, std::generic_category(), "connect");
    if (attempt != attempt_.load() || isConnected.load()) {
      ::close(fd);  // a later Connect took over
      return;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Back to blocking mode, because the receive and send loops expect to wait and treat EAGAIN as
    // a failure.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) throw lastError("fcntl");
    const uint64_t generation = ++generation_;
    // Set before the receiver starts; otherwise a peer that closes at once could have its false
    // overwritten by this true.
    isConnected.store(true);
    {
      std::scoped_lock lock(socketLock_);
      fd_ = fd;
      adopted = true;
      receiveThread_ = std::jthread([this, fd](std::stop_token stop) { ReceiveLoop(stop, fd); });
    }
    engine::Log::info("连接成功", "game");
    // Holds the shared Life instead of this, as the client may be destroyed before the main thread
    // gets here.
    Foundation::PelkLoom::QueueOnMainThread([life = life_, generation] {
      if (life->self) life->self->StartPingServer(generation);
    });
    Raise(OnConnected);
  } catch (const std::exception&) {
    if (!adopted) ::close(fd);
    RaiseError(NetErrorEnum::ConnnectedError);
    _close();
  }
}

void SocketManager::ReceiveLoop(std::stop_token stop, int fd) {
  uint8_t tmpReceiveBuff[kReceiveBufferBytes];
  DataBuffer databuffer(1024, maxFrameLength.load());
  sSocketData socketData;
  try {
    while (!stop.stop_requested()) {
      const ssize_t n = ::recv(fd, tmpReceiveBuff, sizeof tmpReceiveBuff, 0);
      // Zero means the stream has ended, through the peer's close or our own shutdown; the stop
      // check after the loop separates them.
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        if (stop.stop_requested()) return;
        throw lastError("recv");
      }
      databuffer.AddBuffer(tmpReceiveBuff, static_cast<int>(n));
      // TCP keeps no frame boundaries: one recv may bring several frames or only part of one, so
      // GetData is asked until it has no more to give.
      while (databuffer.GetData(socketData)) {
        // Ping frames end here and never reach the message queue.
        if (socketData.protocal == Constants::PING_PROTO_CODE) continue;
        using Result = NetMessageCenter::EnqueueResult;
        const Result queued =
            messages_ ? messages_->Enqueue({socketData.protocal, socketData.data}) : Result::NoQueue;
        if (queued == Result::NoQueue)
          throw std::runtime_error("the message queue is missing (NetMessageCenter.Init)");
        if (queued == Result::Full)
          throw std::runtime_error("the message queue is full; the peer sends faster than it is read");
      }
    }
    if (stop.stop_requested()) return;  // our own close
    isConnected.store(false);
    CancelPingTimer();
    CloseSocketFromReceiver(fd);
    // Raised on the receiver thread. A callback that closes from here is the case
    // StopReceiverAndSocket handles by detaching.
    Raise(OnReConnected);
  } catch (const std::exception& e) {
    if (stop.stop_requested()) return;
    engine::Log::error(fmt::format("socket receive: {}", e.what()), "game");
    RaiseError(NetErrorEnum::ReceiveError);
    // Connected as far as callers can tell until the next send or ping finds the socket gone.
    CloseSocketFromReceiver(fd);
  }
}

void SocketManager::CloseSocketFromReceiver(int fd) {
  {
    // From here on sends find no socket (and reconnect); a send already under way fails on the shutdown.
    std::scoped_lock lock(socketLock_);
    // A different value means StopReceiverAndSocket has already taken the descriptor and will
    // close it, so closing here would be a second close.
    if (fd_ != fd) return;
    ::shutdown(fd, SHUT_RDWR);
    fd_ = -1;
  }
  std::scoped_lock lock(sendLock_);  // the number is not reused while a send may still hold it
  ::close(fd);
}

void SocketManager::StopReceiverAndSocket() {
  std::jthread receiver;
  int fd = -1;
  {
    std::scoped_lock lock(socketLock_);
    receiveThread_.request_stop();  // before the shutdown, so the receiver takes it as our close
    fd = std::exchange(fd_, -1);
    // Wakes a recv that is blocked; the stop request alone would not interrupt it.
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
    // Moved out so that the join happens without socketLock_, which the receiver may itself need
    // in CloseSocketFromReceiver before it can end.
    receiver = std::move(receiveThread_);
  }
  if (receiver.joinable()) {
    if (receiver.get_id() == std::this_thread::get_id()) {
      receiver.detach();  // closing from one of its own callbacks
    } else {
      receiver.join();
    }
  }
  if (fd >= 0) {
    // Waits for a send under way to let go of the descriptor. Its number could otherwise be reused
    // and the rest of the frame written to another socket.
    std::scoped_lock lock(sendLock_);
    ::close(fd);
  }
}

void SocketManager::SendMsgBase(int protocol, std::span<const uint8_t> data) {
  if (!isConnected.load()) {
    _ReConnect();
    return;
  }
  const std::vector<uint8_t> frame = DataToBytes(protocol, data);
  // Held for the whole frame, so frames sent from different threads cannot interleave.
  std::unique_lock sending(sendLock_);
  int fd;
  {
    std::scoped_lock lock(socketLock_);
    fd = fd_;
  }
  if (fd < 0) {
    // Released first because _ReConnect can reach StopReceiverAndSocket, which locks the same
    // non-recursive mutex.
    sending.unlock();
    _ReConnect();
    return;
  }
  size_t sent = 0;
  while (sent < frame.size()) {
    // send may accept only part: if 6 of 10 bytes go out, the next call starts at offset 6 with 4
    // left. MSG_NOSIGNAL turns a broken connection into an error instead of a SIGPIPE.
    const ssize_t n = ::send(fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Read before the callback runs, since its calls could change errno. The unlock that follows
      // lets the callback send or close.
      const std::string reason = std::strerror(errno);
      sending.unlock();
      RaiseError(NetErrorEnum::SendMsgError);
      engine::Log::error("send msg exception:" + reason, "game");
      return;
    }
    sent += static_cast<size_t>(n);
  }
}

void SocketManager::Close() {
  _close();
  Raise(OnClose);
}

void SocketManager::Dispose() {
  // Closing raises no event by itself, so no OnClose is sent, unlike in Close.
  _close();
  OnClose = nullptr;
  OnConnected = nullptr;
  OnFailed = nullptr;
  OnTimeOut = nullptr;
}

// Opens no new connection: it drops the current one and leaves calling Connect to whoever handles
// OnReConnected.
void SocketManager::_ReConnect() {
  _close();
  Raise(OnReConnected);
}

void SocketManager::_close() {
  // The exchange lets just one of several concurrent callers do the teardown; the rest return at
  // once.
  if (!isConnected.exchange(false)) return;
  CancelPingTimer();
  StopReceiverAndSocket();
}

void SocketManager::_onConnect_Outtime() {
  _close();
  Raise(OnTimeOut);
}

void SocketManager::_onConnect_Fail() {
  _close();
  Raise(OnFailed);
}

void SocketManager::StartPingServer(uint64_t generation) {
  std::scoped_lock lock(pingLock_);
  // This was queued from the worker, so the connection may have closed or been replaced in the
  // meantime.
  if (!isConnected.load() || generation != generation_.load()) return;
  pingTimerId = PelkFramework::Timer::RunBySeconds(pingloopSec, [life = life_, generation] {
    if (life->self) life->self->PingServer(generation);
  });
}

void SocketManager::PingServer(uint64_t generation) {
  if (generation != generation_.load()) return;  // a timer of an earlier connection
  SendMsgBase(Constants::PING_PROTO_CODE, pingBytes);
  engine::Log::info("PingServer", "game");
}

void SocketManager::CancelPingTimer() {
  int64_t id;
  {
    std::scoped_lock lock(pingLock_);
    // Taking the id out under the lock means two threads cancelling together cannot both get it;
    // -1 stands for no timer.
    id = std::exchange(pingTimerId, -1);
  }
  if (id <= 0) return;
  // Framework timers belong to the main thread.
  if (engine::MainThreadQueue::isMainThread()) {
    PelkFramework::Timer::Cancel(id);
  } else {
    // Captures only the id, so it may run after the client is gone.
    engine::MainThreadQueue::post([id] { PelkFramework::Timer::Cancel(id); });
  }
}

}  // namespace PelkFramework::NetWork

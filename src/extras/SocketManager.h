#pragma once
// The framework's TCP client: one IPv4 server, length-prefixed frames tagged with a protocol id, a
// background receiver that queues messages in NetMessageCenter, a ping every pingloopSec seconds of game
// time, and connection events through callbacks raised on the thread where they happen (set them before
// Connect).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "core/Singleton.h"
#include "extras/NetConstants.h"

namespace PelkFramework::NetWork {

class NetMessageCenter;

class SocketManager : public ::Foundation::Singleton<SocketManager> {
 public:
  SocketManager();
  ~SocketManager() override;

  // No effect while connected. The attempt runs on a worker (PelkLoom); the address is numeric only.
  // Call on the main thread.
  void Connect(std::string currIP, int currPort);
  bool IsConnceted() const { return isConnected.load(); }
  // How long an attempt is awaited, in milliseconds (10 by default, as the framework has it).
  void SetTimeOut(int milliSec) { timeOutMilliSec.store(milliSec); }
  // Frames announced longer than this (header included) close the connection with error 4.
  void SetMaxFrameLength(int bytes) { maxFrameLength.store(bytes); }
  void SendMsg(int protocol, std::span<const uint8_t> byteMsg) { SendMsgBase(protocol, byteMsg); }
  // Sends the whole frame under the send lock; while not connected, _ReConnect instead.
  void SendMsgBase(int protocol, std::span<const uint8_t> data);
  void Close();
  // Closes and clears OnClose, OnConnected, OnFailed and OnTimeOut; OnReConnected and OnErrorCode stay.
  void Dispose();
  static std::vector<uint8_t> DataToBytes(int protocol, std::span<const uint8_t> data);

  const std::string& CurrIP() const { return currIP; }
  int CurrPort() const { return currPort; }
  float pingloopSec = 5.f;

  std::function<void()> OnTimeOut, OnFailed, OnConnected, OnReConnected, OnClose;
  std::function<void(int)> OnErrorCode;

  void _ReConnect();
  void _close();
  void _onConnect_Outtime();
  void _onConnect_Fail();

 private:
  struct Life;

  void ConnectAttempt(std::string ip, int port, int timeoutMs, uint64_t attempt);
  void ConnectCompleted(int fd, int socketError, uint64_t attempt);
  void ReceiveLoop(std::stop_token stop, int fd);
  void StartPingServer(uint64_t generation);
  void PingServer(uint64_t generation);
  void CancelPingTimer();
  // Shuts the socket down, stops the receiver (joined, or let go when it is the caller) and closes it.
  void StopReceiverAndSocket();
  void CloseSocketFromReceiver(int fd);
  void Raise(const std::function<void()>& callback) const {
    if (callback) callback();
  }
  void RaiseError(NetErrorEnum code) const {
    if (OnErrorCode) OnErrorCode(static_cast<int>(code));
  }

  std::string currIP;
  int currPort = 0;
  std::atomic<int> timeOutMilliSec{10};
  std::atomic<int> maxFrameLength{Constants::MAX_FRAME_LEN};
  std::atomic<bool> isConnected{false};
  std::atomic<uint64_t> attempt_{0};
  std::atomic<uint64_t> generation_{0};
  NetMessageCenter* messages_ = nullptr;

  std::mutex socketLock_;  // fd_ and the receiver
  int fd_ = -1;
  std::jthread receiveThread_;
  std::mutex sendLock_;  // whole frames; taken before socketLock_

  std::mutex pingLock_;
  int64_t pingTimerId = -1;

  std::mutex attemptsLock_;
  std::condition_variable attemptsDone_;
  int attemptsInFlight_ = 0;

  std::shared_ptr<Life> life_;
  std::vector<uint8_t> pingBytes;
};

}  // namespace PelkFramework::NetWork

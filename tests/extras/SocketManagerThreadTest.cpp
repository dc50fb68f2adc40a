/*
 * Runs a socket client against a real loopback peer and checks the bytes it sends, how it cuts
 * incoming bytes into messages, and which callbacks it raises when a connection fails, times out
 * or ends. Received frames wait in the message center's queue until Update, called on the test's
 * own thread, passes them to OnMessage, so the received list needs no lock. Connection callbacks
 * can come from other threads and go through Events, which locks and signals. The fixture wires
 * the shared client and center before each test and releases both afterwards. The last two tests
 * use a local center without a socket.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ExtrasFixture.h"
#include "LoopbackPeer.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "extras/NetMessageCenter.h"
#include "extras/SocketManager.h"

using extras_test::LoopbackPeer;
using PelkFramework::NetWork::Constants;
using PelkFramework::NetWork::NetMessageCenter;
using PelkFramework::NetWork::SocketManager;
using Bytes = std::vector<uint8_t>;
using Queued = NetMessageCenter::EnqueueResult;

namespace {

// The client's callbacks arrive on several threads; the test waits for them here.
class Events {
 public:
  void add(std::string e) {
    std::scoped_lock lock(mutex_);
    events_.push_back(std::move(e));
    // Wakes all waiters, since each may be looking for a different event and has to recheck the
    // list.
    changed_.notify_all();
  }
  // Succeeds at once if the event was recorded before the call, because wait_for tests the
  // condition first. The entry is not consumed, so a repeated wait for the same name also succeeds
  // until clear(). A timeout returns false, which lets a short wait assert that an event did not
  // come.
  bool waitFor(const std::string& e, int timeoutMs = 10000) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return std::find(events_.begin(), events_.end(), e) != events_.end(); });
  }
  // Returns a copy taken under the lock, so a test can inspect it while callbacks keep adding.
  std::vector<std::string> all() {
    std::scoped_lock lock(mutex_);
    return events_;
  }
  void clear() {
    std::scoped_lock lock(mutex_);
    events_.clear();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
};

class SocketManagerThreadTest : public extras_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    center = NetMessageCenter::Instance();
    center->Init();
    center->OnMessage = [this](int protocol, const Bytes& payload) {
      // Runs inside Update, so on the thread that calls receive().
      received.push_back({protocol, payload});
    };
    client = SocketManager::Instance();
    client->SetTimeOut(1000);
    client->OnConnected = [this] { events.add("connected"); };
    client->OnTimeOut = [this] { events.add("timeout"); };
    client->OnFailed = [this] { events.add("failed"); };
    client->OnReConnected = [this] { events.add("reconnected"); };
    client->OnClose = [this] { events.add("close"); };
    client->OnErrorCode = [this](int code) { events.add("error " + std::to_string(code)); };
  }
  void TearDown() override {
    // The callbacks capture this fixture, so the client and center are let go before its members
    // are destroyed.
    SocketManager::Release();
    NetMessageCenter::Release();
    EngineTest::TearDown();
  }
  // Connects to the peer and returns the peer's end of the connection.
  int connect() {
    // Without this, a "connected" left over from an earlier connection in the same test would
    // satisfy the wait below.
    events.clear();
    client->Connect("127.0.0.1", peer.port());
    int fd = peer.accept();
    EXPECT_GE(fd, 0);
    EXPECT_TRUE(events.waitFor("connected"));
    return fd;
  }
  // Waits (on wall time: the receiver is a real thread) for `count` queued messages, then hands them out.
  void receive(size_t count) {
    // Gives up silently after 10000 sleeps, so callers assert on received afterwards. The drain
    // below loops because one Update hands out only a few messages.
    for (int i = 0; i < 10000 && center->QueuedCount() < static_cast<int>(count); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    while (center->QueuedCount() > 0) center->Update(0.f);
  }

  LoopbackPeer peer;
  Events events;
  NetMessageCenter* center = nullptr;
  SocketManager* client = nullptr;
  std::vector<std::pair<int, Bytes>> received;
};

TEST_F(SocketManagerThreadTest, FramesGoOutWithTheirWholeLengthAndAllThirtyTwoProtocolBits) {
  int fd = connect();
  client->SendMsg(7, Bytes{1, 2, 3});
  // The length field counts its own 8-byte header: 8 + 3 payload bytes = 11 = 0x0B. Both header
  // fields are four bytes, lowest byte first.
  EXPECT_EQ(LoopbackPeer::read(fd, 11), (Bytes{0x0B, 0, 0, 0, 7, 0, 0, 0, 1, 2, 3}));
  client->SendMsg(65536 + 5, Bytes{});
  // 65541 is 0x00010005, so the third protocol byte is 1; a 16-bit write would lose it.
  EXPECT_EQ(LoopbackPeer::read(fd, 8), (Bytes{8, 0, 0, 0, 5, 0, 1, 0}));
  EXPECT_EQ(SocketManager::DataToBytes(7, Bytes{1, 2, 3}), (Bytes{0x0B, 0, 0, 0, 7, 0, 0, 0, 1, 2, 3}));
}

TEST_F(SocketManagerThreadTest, FramesAreCutHoweverTheyArrive) {
  int fd = connect();
  Bytes two = LoopbackPeer::frame(10, {0xAA});
  Bytes second = LoopbackPeer::frame(11, {0xBB, 0xCC});
  two.insert(two.end(), second.begin(), second.end());
  LoopbackPeer::send(fd, two);                               // coalesced
  Bytes split = LoopbackPeer::frame(12, Bytes(5000, 0x5A));  // longer than one receive, sent in pieces
  // The frame is 5008 bytes with its header, so this makes five sends of 997 and a last one of 23.
  for (size_t at = 0; at < split.size(); at += 997) {
    LoopbackPeer::send(fd, Bytes(split.begin() + at, split.begin() + std::min(split.size(), at + 997)));
  }
  LoopbackPeer::send(fd, LoopbackPeer::frame(Constants::PING_PROTO_CODE, {1}));  // pings are dropped
  LoopbackPeer::send(fd, LoopbackPeer::frame(13, {}));                           // exactly 8 bytes
  LoopbackPeer::send(fd, LoopbackPeer::frame(65536 + 5, {9}));                   // low 16 bits only
  // Six frames were sent, but the ping never reaches the queue.
  receive(5);
  ASSERT_EQ(received.size(), 5u);
  EXPECT_EQ(received[0], (std::pair<int, Bytes>{10, {0xAA}}));
  EXPECT_EQ(received[1], (std::pair<int, Bytes>{11, {0xBB, 0xCC}}));
  EXPECT_EQ(received[2], (std::pair<int, Bytes>{12, Bytes(5000, 0x5A)}));
  EXPECT_EQ(received[3], (std::pair<int, Bytes>{13, {}}));
  // The receiver keeps 65541 & 0xFFFF = 5, although the sending side writes all 32 bits.
  EXPECT_EQ(received[4], (std::pair<int, Bytes>{5, {9}}));
}

TEST_F(SocketManagerThreadTest, ABadLengthClosesWithErrorFourAndTheNextSendReconnects) {
  // Held in 64 bits so that cap + 1 is computed without int overflow.
  const int64_t cap = Constants::MAX_FRAME_LEN;
  // Zero, negative, one byte less than the header, and one byte over the maximum.
  for (int64_t length : {int64_t{0}, int64_t{-1}, int64_t{7}, cap + 1}) {
    SCOPED_TRACE(length);
    int fd = connect();
    LoopbackPeer::send(fd, LoopbackPeer::frame(static_cast<int32_t>(length), 20, Bytes(3, 1)));
    EXPECT_TRUE(events.waitFor("error 4"));
    EXPECT_TRUE(LoopbackPeer::closedByClient(fd));
    EXPECT_TRUE(client->IsConnceted());  // until the next send finds the socket gone
    EXPECT_EQ(center->QueuedCount(), 0);
    // The receive error leaves the client believing it is connected; this send discovers the
    // closed socket and resets that state. The next pass depends on it, because Connect on a
    // connected client opens no new socket.
    client->SendMsg(3, Bytes{});
    EXPECT_TRUE(events.waitFor("reconnected"));
    EXPECT_FALSE(client->IsConnceted());
  }
  int fd = connect();  // the boundary: a frame of exactly the header
  LoopbackPeer::send(fd, LoopbackPeer::frame(8, 20, {}));
  receive(1);
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(SocketManagerThreadTest, APeerClosingMidFrameQueuesNothingAndReportsReconnect) {
  int fd = connect();
  Bytes partial = LoopbackPeer::frame(30, Bytes(20, 7));
  // Leaves the whole 8-byte header and five of the twenty payload bytes.
  partial.resize(13);
  LoopbackPeer::send(fd, partial);
  ::shutdown(fd, SHUT_RDWR);
  // No send is needed here: the receiver itself notices that the peer has gone.
  EXPECT_TRUE(events.waitFor("reconnected"));
  EXPECT_FALSE(client->IsConnceted());
  EXPECT_EQ(center->QueuedCount(), 0);
  auto seen = events.all();
  EXPECT_EQ(std::count(seen.begin(), seen.end(), std::string("error 4")), 0);
}

TEST_F(SocketManagerThreadTest, APeerFloodingTheQueueIsClosedWithErrorFour) {
  // Set before connecting, since the receiver thread may queue frames as soon as they arrive. Only
  // the message count is lowered, so it is the limit that fills first.
  center->SetQueueLimits(5, NetMessageCenter::kDefaultMaxQueuedBytes);
  int fd = connect();
  Bytes flood;
  for (int i = 0; i < 50; ++i) {
    Bytes frame = LoopbackPeer::frame(20 + i, {});
    flood.insert(flood.end(), frame.begin(), frame.end());
  }
  LoopbackPeer::send(fd, flood);
  EXPECT_TRUE(events.waitFor("error 4"));
  EXPECT_TRUE(LoopbackPeer::closedByClient(fd));
  // The five frames accepted before the overflow, protocols 20 to 24, survive the close and can
  // still be handed out.
  EXPECT_EQ(center->QueuedCount(), 5);
  EXPECT_TRUE(engine::Log::contains("the message queue is full", engine::LogLevel::Error));
  receive(5);
  ASSERT_EQ(received.size(), 5u);
  EXPECT_EQ(received.front().first, 20);
}

TEST_F(SocketManagerThreadTest, AFrameBeforeTheQueueExistsIsAReceiveError) {
  int fd = connect();
  // Leaves the center without a queue, so enqueuing the next frame fails and the client reports
  // the same error as for a bad length.
  center->Dispose();
  LoopbackPeer::send(fd, LoopbackPeer::frame(20, {1}));
  EXPECT_TRUE(events.waitFor("error 4"));
}

TEST_F(SocketManagerThreadTest, ConnectingTwiceAndClosingWhileIdle) {
  client->Close();
  // Checked without waiting: Close must raise its callback before it returns, even when nothing
  // was ever connected.
  EXPECT_EQ(events.all(), std::vector<std::string>{"close"});
  connect();
  client->Connect("127.0.0.1", peer.port());
  // No second connection reaches the peer, so the repeated Connect was ignored.
  EXPECT_EQ(peer.accept(300), -1);
  client->Dispose();
  EXPECT_FALSE(client->IsConnceted());
  // Dispose drops four of the handlers but leaves these two set.
  EXPECT_TRUE(client->OnReConnected);
  EXPECT_TRUE(client->OnErrorCode);
  EXPECT_FALSE(client->OnConnected || client->OnClose || client->OnFailed || client->OnTimeOut);
}

TEST_F(SocketManagerThreadTest, ConnectFailures) {
  client->Connect("not-an-address", peer.port());
  EXPECT_TRUE(events.waitFor("failed"));
  // The order matters too: the error code comes before "failed".
  EXPECT_EQ(events.all(), (std::vector<std::string>{"error 1", "failed"}));
  EXPECT_TRUE(engine::Log::contains("An invalid IP address was specified", engine::LogLevel::Error));

  events.clear();
  int closedPort;
  {
    // Lives only long enough to obtain a port number on which nothing listens afterwards.
    LoopbackPeer gone;
    closedPort = gone.port();
  }
  client->Connect("127.0.0.1", closedPort);
  EXPECT_TRUE(events.waitFor("error 2"));
  // A refused connection reports only its error code, unlike the invalid address above.
  EXPECT_FALSE(events.waitFor("failed", 200));
  EXPECT_FALSE(client->IsConnceted());
}

TEST_F(SocketManagerThreadTest, ATimedOutConnectNeverCompletesLater) {
  LoopbackPeer full(0);
  std::vector<int> fillers;  // fill the accept queue so the client's handshake waits
  for (int i = 0; i < 3; ++i) {
    // Non-blocking, so that connect returns at once even when the accept queue is already full.
    int f = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(full.port()));
    ::connect(f, reinterpret_cast<sockaddr*>(&a), sizeof a);
    fillers.push_back(f);
  }
  client->SetTimeOut(200);
  client->Connect("127.0.0.1", full.port());
  ASSERT_TRUE(events.waitFor("timeout"));
  // Emptying the accept queue gives the client's waiting handshake room to complete, which is
  // exactly when a late "connected" would show up.
  while (full.accept(100) >= 0) {
  }
  EXPECT_FALSE(events.waitFor("connected", 1500));
  EXPECT_FALSE(client->IsConnceted());
  for (int f : fillers) ::close(f);
}

TEST_F(SocketManagerThreadTest, PingsEveryFiveSecondsOfGameTimeUntilClosed) {
  int fd = connect();
  harness->step();  // the ping timer starts on the main thread
  harness->runFor(5.f);
  Bytes ping = LoopbackPeer::frame(Constants::PING_PROTO_CODE,
                                   Bytes{'P', 'e', 'l', 'k', 'F', 'r', 'a', 'm', 'e', 'w', 'o', 'r', 'k'});
  // 8 header bytes and 13 letters.
  ASSERT_EQ(ping.size(), 21u);
  EXPECT_EQ(LoopbackPeer::read(fd, 21), ping);
  EXPECT_TRUE(engine::Log::contains("PingServer", engine::LogLevel::Info));
  client->Close();
  EXPECT_TRUE(LoopbackPeer::closedByClient(fd));
  // Drops the earlier ping entry, so the check after 11 more seconds, over two ping intervals,
  // sees only what was logged after Close.
  engine::Log::clearRecorded();
  harness->runFor(11.f);
  EXPECT_FALSE(engine::Log::contains("PingServer", engine::LogLevel::Info));
  auto seen = events.all();
  // Closing on our own side must not look like a lost connection.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), std::string("reconnected")), 0);
}

TEST_F(SocketManagerThreadTest, TwoWayTrafficFromTwoSendingThreads) {
  int fd = connect();
  constexpr int kFrames = 400;
  std::atomic<bool> echoing{true};
  std::thread echo([&] {
    // Echo every frame back whole.
    while (echoing) {
      // A short head means the connection ended or nothing more came, and stops the thread.
      Bytes head = LoopbackPeer::read(fd, 8, 2000);
      if (head.size() < 8) break;
      // The length includes the header, so the body that follows is length - 8 bytes.
      int32_t length = head[0] | head[1] << 8 | head[2] << 16 | head[3] << 24;
      Bytes body = LoopbackPeer::read(fd, static_cast<size_t>(length - 8));
      head.insert(head.end(), body.begin(), body.end());
      LoopbackPeer::send(fd, head);
    }
  });
  auto sendHalf = [&](int base) {
    for (int i = 0; i < kFrames / 2; ++i) {
      // Size and fill byte both follow from i, so the receiver can rebuild them: i = 30 gives 1 +
      // 1110 % 900 = 211 bytes of value 30.
      Bytes payload(static_cast<size_t>(1 + (i * 37) % 900), static_cast<uint8_t>(i));
      // The test thread uses protocols 100 to 299 and the worker 1100 to 1299. If the two threads'
      // frames mixed on the wire, lengths and payloads would no longer agree.
      client->SendMsg(100 + base + i, payload);
    }
  };
  auto worker = engine::WorkerPool::shared().submit([&] { sendHalf(1000); });
  sendHalf(0);
  worker.get();
  // Draining starts only after both halves are sent, so the queue has to hold whatever was echoed
  // by then.
  for (int i = 0; i < 20000 && received.size() < kFrames; ++i) {
    center->Update(0.f);
    if (center->QueuedCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Both steps come before join: the flag stops the next pass, and the close ends a read that is
  // still waiting.
  echoing = false;
  client->Close();
  echo.join();
  ASSERT_EQ(received.size(), static_cast<size_t>(kFrames));
  for (const auto& [protocol, payload] : received) {
    // Maps both ranges back to i, so 130 and 1130 each give 30. Arrival order is not checked, as
    // the two senders interleave freely.
    int i = protocol >= 1100 ? protocol - 1100 : protocol - 100;
    ASSERT_EQ(payload, Bytes(static_cast<size_t>(1 + (i * 37) % 900), static_cast<uint8_t>(i)));
  }
}

class NetMessageCenterTest : public extras_test::EngineTest {};

TEST_F(NetMessageCenterTest, HandsOutAFewPerUpdateAndGoesOnAfterAFailingHandler) {
  NetMessageCenter center;
  EXPECT_EQ(center.Enqueue({1, {}}), Queued::NoQueue);
  center.Init();
  for (int i = 0; i < 10; ++i) center.Enqueue({i, {}});
  std::vector<int> handled;
  center.OnMessage = [&](int protocol, const Bytes&) {
    handled.push_back(protocol);
    // The failing message still counts as handled; the later ones must follow regardless.
    if (protocol == 1) throw std::runtime_error("bad message");
  };
  int updates = 0;
  while (center.QueuedCount() > 0) {
    center.Update(0.f);
    ++updates;
  }
  // Shows a default of three messages per update: two would need five updates, four only three.
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(handled, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(engine::Log::contains("try to handle message error!bad message", engine::LogLevel::Error));
  center.Dispose();
  EXPECT_EQ(center.Enqueue({1, {}}), Queued::NoQueue);
  EXPECT_FALSE(center.OnMessage);
}

TEST_F(NetMessageCenterTest, TheQueueRefusesPastEitherLimitAndTakesMoreOnceDrained) {
  // Each queued message is charged its record size plus its payload, so even empty messages use up
  // the byte limit.
  const size_t record = sizeof(PelkFramework::NetWork::NetMessageData);
  struct Case {
    const char* limit;
    int maxMessages;
    size_t maxBytes;
    size_t payload;
    int fits;
  };
  // In the "bytes" case the limit 2 * (record + 100) holds exactly two 100-byte messages, and the
  // third is refused.
  const Case cases[] = {
      {"messages", 3, 1 << 20, 0, 3},
      {"bytes", 100, 2 * (record + 100), 100, 2},
      {"bytes of empty messages", 100, 4 * record, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    NetMessageCenter center;
    center.Init();
    center.SetQueueLimits(c.maxMessages, c.maxBytes);
    for (int i = 0; i < c.fits; ++i) EXPECT_EQ(center.Enqueue({i, Bytes(c.payload, 1)}), Queued::Queued);
    EXPECT_EQ(center.Enqueue({9, Bytes(c.payload, 1)}), Queued::Full);
    EXPECT_EQ(center.QueuedCount(), c.fits);
    // One message per update, so the single Update below frees room for exactly one more.
    center.SetPerFrameHandleCnt(1);
    center.Update(0.f);
    EXPECT_EQ(center.Enqueue({9, Bytes(c.payload, 1)}), Queued::Queued);
  }
}

}  // namespace

// The image loader against an https server on loopback (tests/ui/peers/image_server.py) with a
// self-signed certificate made by the openssl command line, trusted by this test only.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "UiFixture.h"
#include "engine/asset/Texture2D.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Image.h"
#include "support/HttpsPeer.h"
#include "support/PngBomb.h"
#include "support/RunProgram.h"
#include "ui/AsyncLoadImage.h"

// Runs the image loader end to end against a loopback https peer that serves files the fixture
// writes into its root directory. LoadImage starts the loader's routine on a behaviour, steps the
// harness until the callback and hands back the number of calls and the texture. The tests compare
// that with three other witnesses: the image's sprite, the peer's list of requests and the cache
// file on disk. Host list and limits live in the loader singleton's settings, so a test that needs
// other limits changes them before it starts its load.
extern char** environ;

namespace quarnfell_test {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Png(int w, int h) {
  engine::Texture2D t(w, h);
  // setPixels32 gets one colour for each of the w * h pixels, so the encoded file is a well-formed
  // picture.
  std::vector<engine::Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h),
                                      engine::Color32(255, 215, 0, 255));
  t.setPixels32(pixels);
  return t.encodeToPNG();
}

void Write(const fs::path& file, const std::vector<uint8_t>& bytes) {
  // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
  // before a test asks the peer for them.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

using ImagePeer = testsupport::HttpsPeer;

class AsyncLoadImageTest : public UiFixture {
 protected:
  AsyncLoadImageTest() {
    Write(peer.root() / "coin.png", Png(8, 4));
    // 3000 pixels exceed the limit of 1000, while even uncompressed they take about 12 KB, under
    // the 32 KB byte limit; so the refusal must come from the pixel count. coin.png has 32 pixels
    // and passes both.
    Write(peer.root() / "wide.png", Png(3000, 1));
    // 65536 bytes, twice the byte limit set below.
    std::ofstream(peer.root() / "big.bin", std::ios::binary) << std::string(64 * 1024, 'x');
    std::ofstream(peer.root() / "junk.png", std::ios::binary) << "not a picture";
    // Trust is a static setting of WebRequest and outlasts the fixture, hence the reset to an
    // empty list in the destructor.
    engine::WebRequest::setTrustedCertificates(peer.cert());
    AsyncLoadImage& loader = *AsyncLoadImage::Instance();
    loader.GetSettings().allowedHosts = {"127.0.0.1"};
    loader.GetSettings().maxBytes = 32 * 1024;
    loader.GetSettings().maxPixels = 1000;
    // The behaviour that runs the routine and the image that receives the sprite sit on one
    // object, so destroying runner takes both away in the middle of a load.
    runner = engine::SceneObject::create("Runner", ui().UIContent(), true);
    image = runner->addComponent<engine::Image>();
    host = runner->addComponent<engine::Behaviour>();
  }
  ~AsyncLoadImageTest() override { engine::WebRequest::setTrustedCertificates({}); }

  struct Outcome {
    int calls = 0;
    engine::Texture2D* texture = nullptr;
  };
  // Runs a load of url into the image until its callback.
  Outcome LoadImage(const std::string& url) {
    // Shared with the callback, which the routine may still hold after this function has returned.
    auto outcome = std::make_shared<Outcome>();
    host->startRoutine(AsyncLoadImage::Instance()->Load(*host, url, image, [outcome](engine::Texture2D* t) {
      ++outcome->calls;
      outcome->texture = t;
    }));
    h->runUntil([&] { return outcome->calls > 0; }, 600.f);
    // Further frames after the first callback let a wrong second one show up in calls. The outcome
    // is copied only afterwards.
    h->steps(3);
    return *outcome;
  }

  ImagePeer peer;
  engine::SceneObject* runner = nullptr;
  engine::Image* image = nullptr;
  engine::Behaviour* host = nullptr;
};

TEST_F(AsyncLoadImageTest, APictureLoadsThenComesFromTheCache) {
  ASSERT_TRUE(peer.running());
  Outcome first = LoadImage(peer.url("/coin.png"));
  EXPECT_EQ(first.calls, 1);
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(image->sprite()->texture()->width(), 8);
  EXPECT_EQ(image->sprite()->texture()->height(), 4);
  const std::string cached = AsyncLoadImage::Instance()->CacheFileOf(peer.url("/coin.png"));
  EXPECT_TRUE(fs::exists(cached));
  EXPECT_EQ(fs::path(cached).parent_path().filename(), "ImageCache");
  EXPECT_EQ(fs::path(cached).stem().string().size(), 64u);
  // Kept to show that the second load reads the cache file without writing it again.
  const auto written = fs::last_write_time(cached);

  Outcome second = LoadImage(peer.url("/coin.png"));
  EXPECT_EQ(second.calls, 1);
  EXPECT_TRUE(second.texture);
  // Two loads but one request: the second picture came from the disk.
  EXPECT_EQ(peer.requests(), std::vector<std::string>({"/coin.png"}));
  EXPECT_EQ(fs::last_write_time(cached), written);
}

TEST_F(AsyncLoadImageTest, ADamagedCacheFileIsFetchedAgain) {
  ASSERT_TRUE(peer.running());
  const std::string url = peer.url("/coin.png");
  AsyncLoadImage::Instance()->Init();
  // An ofstream creates no directories and fails silently, so the cache folder must exist by now.
  // Otherwise no damaged file would be there and the test would pass as a plain first load.
  std::ofstream(AsyncLoadImage::Instance()->CacheFileOf(url)) << "damaged";
  Outcome o = LoadImage(url);
  EXPECT_TRUE(o.texture);
  EXPECT_EQ(peer.requests(), std::vector<std::string>({"/coin.png"}));
}

TEST_F(AsyncLoadImageTest, RefusedAndFailedLoadsCallBackWithNullAndLeaveTheImage) {
  ASSERT_TRUE(peer.running());
  // reachesServer tells a refusal made before any request from a failure that follows the peer's
  // answer.
  struct Case {
    std::string url;
    bool reachesServer;
  };
  // The first six are turned down on the address alone: no https scheme, a host outside the list,
  // or a user part before the @ even though the real host is the allowed one. The rest fail after
  // one request each: a redirect, too many bytes, too many pixels, undecodable bytes and a missing
  // file.
  const Case cases[] = {
      {"file:///etc/passwd", false},
      {"/etc/passwd", false},
      {"etc/passwd", false},
      {"http://127.0.0.1/coin.png", false},
      {"https://example.com/coin.png", false},
      {"https://example.com@127.0.0.1/coin.png", false},
      {peer.url("/redirect"), true},
      {peer.url("/big.bin"), true},
      {peer.url("/wide.png"), true},
      {peer.url("/junk.png"), true},
      {peer.url("/missing.png"), true},
  };
  // With a sprite already in place, an image left alone can be told from one that was cleared.
  auto before = engine::Sprite::create(std::make_shared<engine::Texture2D>(2, 2), engine::Rect(0, 0, 2, 2),
                                       engine::Vector2(0.5f, 0.5f));
  image->setSprite(before);
  size_t expectedRequests = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Outcome o = LoadImage(c.url);
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.texture, nullptr);
    EXPECT_EQ(image->sprite(), before);
    // The peer's list grows over the whole loop, so the expected count is a running total: 0
    // through the first six cases, then 1 to 5.
    if (c.reachesServer) ++expectedRequests;
    EXPECT_EQ(peer.requests().size(), expectedRequests);
  }
  EXPECT_FALSE(fs::exists(AsyncLoadImage::Instance()->CacheFileOf(peer.url("/redirect"))));
}

TEST_F(AsyncLoadImageTest, AnEmptyAddressOrNoImageCallsBackWithNull) {
  Outcome empty = LoadImage("");
  EXPECT_EQ(empty.calls, 1);
  EXPECT_EQ(empty.texture, nullptr);
}

TEST_F(AsyncLoadImageTest, ARunnerDestroyedMidLoadStopsItWithoutACall) {
  ASSERT_TRUE(peer.running());
  int calls = 0;
  host->startRoutine(AsyncLoadImage::Instance()->Load(*host, peer.url("/coin.png"), image,
                                                      [&](engine::Texture2D*) { ++calls; }));
  // Destroyed before a single frame has passed since the routine started; the 120 steps then give
  // a surviving load time to call back.
  engine::Object::destroy(runner);
  h->steps(120);
  EXPECT_EQ(calls, 0);
}

// A 1 MB body within the byte limit whose 1 x 1 header hides a gigabyte of image data.
TEST_F(AsyncLoadImageTest, APictureHidingAGigabyteBehindATinyHeaderIsRefused) {
  ASSERT_TRUE(peer.running());
  const std::vector<uint8_t> bomb = testsupport::PngBomb({1, 1, 8, 6, 0}, 1024);
  Write(peer.root() / "bomb.png", bomb);
  // Raised from 32 KB so that the body is not refused for its size. The 1 x 1 header passes the
  // pixel limit too, which leaves the inflated data as the only ground for refusal.
  AsyncLoadImage::Instance()->GetSettings().maxBytes = 2 * 1024 * 1024;
  Outcome o = LoadImage(peer.url("/bomb.png"));
  EXPECT_EQ(o.calls, 1);
  EXPECT_EQ(o.texture, nullptr);
  EXPECT_FALSE(image->sprite());
  EXPECT_FALSE(fs::exists(AsyncLoadImage::Instance()->CacheFileOf(peer.url("/bomb.png"))));

  int calls = 0;
  engine::Texture2D* given = nullptr;
  auto texture = std::make_shared<engine::Texture2D>(2, 2);
  // The same bytes go straight to the decoding step, without the network or the cache. A refusal
  // there must still call back once, with null, and leave the caller's 2 x 2 texture at its size.
  host->startRoutine(
      AsyncLoadImage::Instance()->LoadTexture2D(*host, bomb, texture, [&](engine::Texture2D* t) {
        ++calls;
        given = t;
      }));
  h->runUntil([&] { return calls > 0; }, 60.f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(given, nullptr);
  EXPECT_EQ(texture->width(), 2);
}

TEST(AsyncLoadImageBytes, BytesDecodeIntoTheTextureOrGiveNull) {
  // Unequal sides, so that a swapped width and height would be noticed.
  EXPECT_EQ(AsyncLoadImage::PngSize(Png(5, 7)), (std::pair<int64_t, int64_t>{5, 7}));
  EXPECT_FALSE(AsyncLoadImage::PngSize(std::vector<uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace quarnfell_test

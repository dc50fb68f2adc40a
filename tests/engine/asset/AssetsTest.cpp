/*
 * Checks how Assets::load turns a path without an extension and an asset type into a shared
 * object. Each test writes its files through the fixture, loads them and compares the result with
 * what was written; two helpers build small PNG and WAV files in memory. The outcomes differ on
 * purpose: a missing file gives null silently, a refused path logs a warning and a broken file
 * logs an error. Successful loads are cached, so tests compare pointers to show that an object is
 * shared.
 */
#include "engine/asset/Assets.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/TempAssets.h"
#include "engine/asset/Font.h"
#include "engine/asset/Material.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/TextAsset.h"
#include "engine/asset/Texture2D.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using engine::Assets;
using engine::Log;
using engine::LogLevel;

namespace {

// Uses the engine's own PNG encoder, so a fault there shows up in these tests too. The bytes are
// returned as a string because that is what the file writer is given.
std::string pngOf(int w, int h, engine::Color32 fill) {
  engine::Texture2D t(w, h);
  for (auto& p : t.pixelData()) p = fill;
  auto bytes = t.encodeToPNG();
  return std::string(bytes.begin(), bytes.end());
}

std::string wavHeader(int channels, int rate, int bits, uint32_t dataBytes) {
  // Writes the low n bytes of a number with the lowest first, as WAVE files need: 8000 is 0x1f40
  // and starts with 0x40, 0x1f.
  auto le = [](uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xff);
    return s;
  };
  // Bytes per sample frame: two channels of 16 bits take 4.
  int block = channels * bits / 8;
  // The RIFF size leaves out its own 8-byte preamble: 4 bytes for "WAVE", 24 for the format chunk
  // and 8 for the data chunk's header make 36, plus the data. The format code 1 means plain PCM.
  return "RIFF" + le(36 + dataBytes, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(channels, 2) +
         le(rate, 4) + le(rate * block, 4) + le(block, 2) + le(bits, 2) + "data" + le(dataBytes, 4) +
         std::string(dataBytes, '\0');
}

class AssetsTest : public quarnfell_test::AssetsFixture {};

TEST_F(AssetsTest, UnsafePathsAreRefusedWithAWarningEvenWhenTheFileExists) {
  files.write("ok.txt", "fine");
  files.write("sub/x.txt", "inside");
  // "sub/../ok" would resolve to an existing file and is still refused. The last entry needs its
  // explicit length: without it the string would end at the zero byte and become the valid path
  // "ok".
  const std::string refused[] = {"../ok",  "sub/../ok", "/etc/passwd",
                                 "sub\\x", "c:ok",      std::string("ok\0x", 4)};
  for (const std::string& path : refused) {
    Log::clearRecorded();
    EXPECT_EQ(Assets::load<engine::TextAsset>(path), nullptr) << path;
    EXPECT_TRUE(Log::contains("refused path", LogLevel::Warning)) << path;
  }
  EXPECT_NE(Assets::load<engine::TextAsset>("sub/x"), nullptr);
}

TEST_F(AssetsTest, MissingGivesNullWithoutALogAndBrokenFilesLogAnError) {
  EXPECT_EQ(Assets::load<engine::Texture2D>("nothing/here"), nullptr);
  EXPECT_EQ(Assets::load<engine::TextAsset>("Ok"), nullptr) << "paths are case-sensitive";
  files.write("ok.txt", "x");
  // On a file system that ignores case, opening "Ok" would find ok.txt, so the loader cannot leave
  // this check to the system.
  EXPECT_EQ(Assets::load<engine::TextAsset>("Ok"), nullptr);
  EXPECT_TRUE(Log::recorded().empty());

  files.write("broken.png", "not a png");
  // The same path serves two types here: the texture load meets the bad PNG and the clip load the
  // bad JSON. With the negative length that makes three errors, one for each failed load.
  files.write("broken.clip.json", "{ nope");
  files.write("neg.clip.json", R"({"length": -1})");
  EXPECT_EQ(Assets::load<engine::Texture2D>("broken"), nullptr);
  EXPECT_EQ(Assets::load<engine::AudioClip>("broken"), nullptr);
  EXPECT_EQ(Assets::load<engine::AudioClip>("neg"), nullptr);
  int errors = 0;
  for (auto& e : Log::recorded()) errors += e.level == LogLevel::Error;
  EXPECT_EQ(errors, 3);
}

TEST_F(AssetsTest, LoadsAreCachedPerPathAndType) {
  files.write("Textures/coin.png", pngOf(4, 2, {255, 0, 0, 255}));
  files.write("Textures/coin.txt", "text beside the picture");
  auto texture = Assets::load<engine::Texture2D>("Textures/coin");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(Assets::load<engine::Texture2D>("Textures/coin"), texture);
  EXPECT_EQ(texture->name(), "coin");
  EXPECT_EQ(texture->assetPath(), "Textures/coin");

  auto sprite = Assets::load<engine::Sprite>("Textures/coin");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(Assets::load<engine::Sprite>("Textures/coin"), sprite);
  EXPECT_EQ(sprite->texture(), texture) << "a sprite shares the texture of its path";
  // Without a metadata file the sprite covers the whole picture, at 100 pixels per unit.
  EXPECT_EQ(sprite->rect(), engine::Rect(0, 0, 4, 2));
  EXPECT_EQ(sprite->pixelsPerUnit(), 100.f);

  // The type is part of the cache key, so the texture and sprite already loaded from this path do
  // not stand in for the text.
  auto text = Assets::load<engine::TextAsset>("Textures/coin");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "text beside the picture");
}

TEST_F(AssetsTest, SpriteMetadataIsOptionalAndBadMetadataIsAnError) {
  files.write("a.png", pngOf(8, 8, {0, 0, 0, 255}));
  files.write("a.sprite.json",
              R"({"rect": [2, 2, 4, 4], "pivot": [0, 1], "pixelsPerUnit": 50, "border": [1, 1, 1, 1]})");
  files.write("b.png", pngOf(8, 8, {0, 0, 0, 255}));
  files.write("b.sprite.json", R"({"rect": [2, 2]})");
  auto a = Assets::load<engine::Sprite>("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->rect(), engine::Rect(2, 2, 4, 4));
  EXPECT_EQ(a->pivot(), engine::Vector2(0, 1));
  // 4 pixels at 50 pixels per unit are 0.08 units; the size comes from the rectangle, not from the
  // 8 x 8 picture.
  EXPECT_EQ(a->worldSize(), engine::Vector2(0.08f, 0.08f));
  EXPECT_EQ(a->border().x, 1.f);
  // Broken metadata fails the whole sprite rather than falling back to the defaults, so the
  // mistake is noticed.
  EXPECT_EQ(Assets::load<engine::Sprite>("b"), nullptr);
  EXPECT_TRUE(Log::contains("'rect' must be an array of 4 numbers", LogLevel::Error));
}

TEST_F(AssetsTest, TextPrefersJsonThenTxtThenBytes) {
  files.write("t.bytes", "bytes");
  files.write("t.txt", "txt");
  EXPECT_EQ(Assets::load<engine::TextAsset>("t")->text(), "txt");
  // The explicit length keeps the zero byte in the middle, and a size of 3 shows that loading does
  // not stop there.
  files.write("u.bytes", std::string("\x01\x00\x02", 3));
  EXPECT_EQ(Assets::load<engine::TextAsset>("u")->bytes().size(), 3u);
}

TEST_F(AssetsTest, AudioClipsComeFromWaveHeadersOrClipJson) {
  // A frame is 4 bytes, so 16000 bytes are 4000 frames, which last 0.5 s at 8000 frames a second.
  files.write("Sound/hit.wav", wavHeader(2, 8000, 16, 8000 * 4 / 2));
  files.write("Sound/music.clip.json", R"({"length": 93.5})");
  // Has the outer RIFF and WAVE marks but no usable chunks behind them.
  files.write("Sound/bad.wav", "RIFF....WAVEjunk");
  auto hit = Assets::load<engine::AudioClip>("Sound/hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_FLOAT_EQ(hit->length(), 0.5f);
  EXPECT_EQ(hit->channels(), 2);
  EXPECT_EQ(hit->frequency(), 8000);
  EXPECT_EQ(hit->samples(), 4000);
  EXPECT_FLOAT_EQ(Assets::load<engine::AudioClip>("Sound/music")->length(), 93.5f);
  EXPECT_EQ(Assets::load<engine::AudioClip>("Sound/bad"), nullptr);
  EXPECT_TRUE(Log::contains("WAVE file without", LogLevel::Error));
}

TEST_F(AssetsTest, MaterialsAndFontsReadTheirJson) {
  files.write("m.png", pngOf(1, 1, {1, 2, 3, 4}));
  files.write(
      "Mat/grey.mat.json",
      R"({"shader": "Custom/Grey", "floats": {"_Angle": 90}, "colors": {"_Color": [1, 0, 0]}, "textures": {"_MainTex": "m"}})");
  files.write("Fonts/main.font.json", R"({"ttf": "Fonts/main.ttf", "lineHeight": 1.5})");
  auto mat = Assets::load<engine::Material>("Mat/grey");
  ASSERT_NE(mat, nullptr);
  EXPECT_EQ(mat->shader()->name(), "Custom/Grey");
  // An unknown shader does not fail the material: its name is kept and the shader is marked as not
  // known.
  EXPECT_FALSE(mat->shader()->known());
  EXPECT_EQ(mat->getFloat("_Angle"), 90.f);
  // The file gives three numbers only; the missing alpha counts as opaque.
  EXPECT_EQ(mat->color(), engine::Color::red());
  // The texture entry is an asset path that goes through the same cache, so both loads give one
  // object.
  EXPECT_EQ(mat->mainTexture(), Assets::load<engine::Texture2D>("m"));
  engine::Material copy(*mat);
  copy.setFloat("_Angle", 5.f);
  EXPECT_EQ(mat->getFloat("_Angle"), 90.f) << "a copy owns its values";
  auto font = Assets::load<engine::Font>("Fonts/main");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->lineHeight, 1.5f);
  // The font keeps the path as text; no such file was written, and the load succeeds all the same.
  EXPECT_EQ(font->ttf, "Fonts/main.ttf");
}

TEST_F(AssetsTest, CollectionCallsAreCountedAndKeepAssets) {
  files.write("ok.txt", "x");
  auto text = Assets::load<engine::TextAsset>("ok");
  Assets::unloadUnusedAssets();
  Assets::collectGarbage();
  EXPECT_EQ(Assets::unloadUnusedCount(), 1);
  EXPECT_EQ(Assets::collectGarbageCount(), 1);
  // Destroying a cached asset must not empty its cache entry: the next load gives the same object,
  // as it does after the two collection calls.
  engine::Object::destroy(text.get());
  EXPECT_EQ(Assets::load<engine::TextAsset>("ok"), text);
}

}  // namespace

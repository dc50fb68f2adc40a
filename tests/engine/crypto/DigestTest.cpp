// The digest helper against the standard test vectors, and what it refuses.
#include "engine/crypto/Digest.h"

#include <gtest/gtest.h>
#include <openssl/err.h>

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using engine::crypto::digest;

// Writes lowercase digits, as the expected values do, since the two are compared as text.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  char digits[3];
  for (std::uint8_t b : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", b);
    out += digits;
  }
  return out;
}

// The span copies nothing, so the text has to outlive it; the string literals used here do.
std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

struct Vector {
  const char* name;
  const char* text;
  const char* hex;
};

// The empty text included.
const Vector kVectors[] = {
    {"MD5", "", "d41d8cd98f00b204e9800998ecf8427e"},
    {"MD5", "abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"SHA256", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"SHA256", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
};

TEST(Digest, HashesAsTheStandardVectorsSay) {
  for (const Vector& v : kVectors) {
    const auto out = digest(v.name, BytesOf(v.text));
    // Stops the test before an empty result is dereferenced on the next line.
    ASSERT_TRUE(out) << v.name;
    EXPECT_EQ(Hex(*out), v.hex) << v.name << " of \"" << v.text << "\"";
  }
}

TEST(Digest, AnUnknownNameGivesNothingAndLeavesNoErrorQueued) {
  // OpenSSL keeps its error queue per thread across calls, so an entry left by earlier work would
  // fail the check below. Peeking returns 0 when the queue is empty and removes nothing.
  ERR_clear_error();
  EXPECT_FALSE(digest("NO-SUCH-DIGEST", BytesOf("abc")));
  EXPECT_EQ(ERR_peek_error(), 0u);
}

}  // namespace

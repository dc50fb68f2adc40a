/*
 * Checks that concurrent callers all get the same OpenSSL library context, and that algorithms can
 * be fetched from it, including DES-CBC, which lives in the legacy provider.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <thread>
#include <vector>

#include "engine/crypto/Crypto.h"

namespace {

TEST(Crypto, OneContextForAllThreads) {
  std::vector<OSSL_LIB_CTX*> seen(8, nullptr);
  {
    // The threads join when this scope closes, so each slot is written before the comparison reads
    // it.
    std::vector<std::jthread> threads;
    for (auto& slot : seen) threads.emplace_back([&slot] { slot = engine::crypto::libraryContext(); });
  }
  for (auto* ctx : seen) EXPECT_EQ(ctx, engine::crypto::libraryContext());
  EXPECT_NE(engine::crypto::libraryContext(), nullptr);
}

TEST(Crypto, LegacyAndDefaultAlgorithmsAreAvailable) {
  for (const char* name : {"DES-CBC", "AES-256-CBC"}) {
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(engine::crypto::libraryContext(), name, nullptr);
    EXPECT_NE(cipher, nullptr) << name;
    // A fetched algorithm is owned by the caller, and freeing null does nothing.
    EVP_CIPHER_free(cipher);
  }
  EVP_MD* md5 = EVP_MD_fetch(engine::crypto::libraryContext(), "MD5", nullptr);
  EXPECT_NE(md5, nullptr);
  EVP_MD_free(md5);
}

}  // namespace

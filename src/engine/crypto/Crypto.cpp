/*
 * Builds a single OpenSSL context on the first call, loads two providers into it and returns the
 * same pointer from then on. If the context cannot be created, context_ stays null, which OpenSSL
 * reads as its default context: the providers then load there, and libraryContext() returns that
 * default explicitly.
 */
#include "engine/crypto/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/provider.h>

#include <string>

#include "engine/core/Log.h"

namespace engine::crypto {
namespace {

class LibraryContext {
 public:
  LibraryContext() : context_(OSSL_LIB_CTX_new()) {
    if (context_ == nullptr) {
      Log::error("OpenSSL: could not create a library context; using the default one", "engine");
    }
    defaultProvider_ = load("default");
    legacyProvider_ = load("legacy");
  }
  // The providers go before the context they were loaded into; freeing a null context does
  // nothing.
  ~LibraryContext() {
    if (legacyProvider_ != nullptr) OSSL_PROVIDER_unload(legacyProvider_);
    if (defaultProvider_ != nullptr) OSSL_PROVIDER_unload(defaultProvider_);
    OSSL_LIB_CTX_free(context_);
  }
  // A copy would unload and free the same handles a second time.
  LibraryContext(const LibraryContext&) = delete;
  LibraryContext& operator=(const LibraryContext&) = delete;

  OSSL_LIB_CTX* get() const { return context_; }

 private:
  OSSL_PROVIDER* load(const char* name) {
    OSSL_PROVIDER* provider = OSSL_PROVIDER_load(context_, name);
    if (provider == nullptr) {
      Log::error(std::string("OpenSSL: could not load the \"") + name + "\" provider", "engine");
      // Otherwise the failed load would show up in a later, unrelated error check.
      ERR_clear_error();
    }
    return provider;
  }

  OSSL_LIB_CTX* context_ = nullptr;
  OSSL_PROVIDER* defaultProvider_ = nullptr;
  OSSL_PROVIDER* legacyProvider_ = nullptr;
};

}  // namespace

OSSL_LIB_CTX* libraryContext() {
  static LibraryContext context;
  OSSL_LIB_CTX* ctx = context.get();
  return ctx != nullptr ? ctx : OSSL_LIB_CTX_get0_global_default();
}

}  // namespace engine::crypto

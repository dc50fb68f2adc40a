#pragma once
// The process's one OpenSSL library context. DES lives in the "legacy" provider, which a default
// context does not load; every cipher and digest of the game is fetched from this context instead.
#include <openssl/types.h>

namespace engine::crypto {

// Created on first use with the "default" and "legacy" providers loaded (thread-safe); released at exit.
// Never null. A provider that fails to load is logged once; fetches that need it then fail.
OSSL_LIB_CTX* libraryContext();

}  // namespace engine::crypto

// The save file's whole read path on arbitrary bytes, as a start meets it: the file read from disk,
// deciphered, parsed under the nesting limit, and every field of the record read. The first byte picks
// what the rest is: odd, the file itself (mostly refused at its header or padding); even, the plain text a
// save under the right password holds, enciphered here (the key from OpenSSL's own derivation) so that the
// parser and the record reader see it. Nothing may crash, and a record read is written and read back alike.
// fuzz-options: -max_len=262144 -dict=tests/fuzz/json.dict
#include <openssl/evp.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "data/player/PlayerJson.h"
#include "engine/core/Log.h"
#include "engine/crypto/Cipher.h"
#include "engine/save/SaveCodec.h"

namespace {

const char kPassword[] = "0123456789abcdef0123456789abcdef";
const unsigned char kSalt[8] = {1, 2, 3, 4, 5, 6, 7, 8};

std::filesystem::path savePath;
unsigned char keyAndIv[48];

std::vector<unsigned char> Encipher(const uint8_t* plain, size_t size) {
  const std::span<const std::uint8_t> key(keyAndIv, 32);
  const std::span<const std::uint8_t> iv(keyAndIv + 32, 16);
  const auto body = engine::crypto::runCipher("AES-256-CBC", engine::crypto::CipherDirection::Encipher, key,
                                              iv, std::span(plain, size));
  if (!body) std::abort();
  std::vector<unsigned char> file(16 + body->size());
  std::memcpy(file.data(), "Salted__", 8);
  std::memcpy(file.data() + 8, kSalt, 8);
  std::copy(body->begin(), body->end(), file.begin() + 16);
  return file;
}

void WriteSave(const unsigned char* bytes, size_t size) {
  std::ofstream out(savePath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  if (!out) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::setConsoleOutput(false);
  std::string folder = (std::filesystem::temp_directory_path() / "quarnfell-fuzz-XXXXXX").string();
  if (!mkdtemp(folder.data())) std::abort();
  savePath = std::filesystem::path(folder) / "player.esl";
  std::atexit([] { std::filesystem::remove_all(savePath.parent_path()); });
  if (PKCS5_PBKDF2_HMAC(kPassword, int(sizeof kPassword - 1), kSalt, sizeof kSalt, 10000, EVP_sha256(),
                        sizeof keyAndIv, keyAndIv) != 1)
    std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if (data[0] & 1) {
    WriteSave(data + 1, size - 1);
  } else {
    const std::vector<unsigned char> file = Encipher(data + 1, size - 1);
    WriteSave(file.data(), file.size());
  }
  // The store's own read, as a start opens the save.
  const engine::SaveRead save = engine::readSave(savePath, {engine::SaveEncryption::Aes, kPassword});
  if (save.status == engine::SaveStatus::Inaccessible || save.status == engine::SaveStatus::Missing)
    std::abort();  // a regular file of ours is always there to read
  if (auto record = save.keys.find("Player"); record != save.keys.end() && record->is_object()) {
    std::vector<std::string> problems;
    const PlayerJson::Json once = PlayerJson::Write(*PlayerJson::Read(*record, problems));
    std::vector<std::string> again;
    const PlayerJson::Json twice = PlayerJson::Write(*PlayerJson::Read(once, again));
    if (!again.empty() || once != twice) std::abort();
  }
  engine::Log::clearRecorded();
  return 0;
}

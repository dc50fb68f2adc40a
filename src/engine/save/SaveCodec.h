#pragma once
// The save file's bytes and what a read of them finds, apart from the store's writes and from the running
// engine, so that a reader of the file alone (a fuzz target) takes the very path a start takes.
// Enciphered, a file has the layout of `openssl enc -aes-256-cbc -pbkdf2 -iter 10000 -md sha256`:
// "Salted__", an 8-byte salt (fresh on every encode), then AES-256-CBC with PKCS#7 padding, key and IV
// from PBKDF2-HMAC-SHA256(password, salt, 10000 rounds, 32 + 16 bytes). Plain, it is the JSON text.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class SaveEncryption { None, Aes };

struct SaveSettings {
  SaveEncryption encryption = SaveEncryption::Aes;
  std::string password;  // never logged
};

// Corrupt: the bytes (or what stands under the name) cannot be a save. Inaccessible: the file could not
// be checked, opened or read, which says nothing about its content, so it must be neither moved nor
// replaced.
enum class SaveStatus { Missing, Ok, Corrupt, Inaccessible };

using SaveJson = nlohmann::ordered_json;

// Far above any real record: a bigger file is refused unread, and never written.
inline constexpr std::size_t kMaxSaveFileSize = 4 * 1024 * 1024;

// Empty when the key map cannot be enciphered.
std::vector<unsigned char> encodeSave(const SaveJson& keys, const SaveSettings& settings);
// Nothing, with `error` set, when the bytes cannot be read: bad header, bad padding, bad JSON or JSON nested
// too deeply, not an object.
std::optional<SaveJson> decodeSave(const std::vector<unsigned char>& bytes, const SaveSettings& settings,
                                   std::string& error);

struct SaveRead {
  SaveStatus status = SaveStatus::Missing;
  SaveJson keys = SaveJson::object();  // the file's keys when Ok
  std::vector<unsigned char> bytes;    // the file as read when Ok
  std::string error;                   // why, when Corrupt or Inaccessible
};

// Reads the save at `path`: only a regular file of at most kMaxSaveFileSize bytes, deciphered and parsed.
// What cannot be read is logged.
SaveRead readSave(const std::filesystem::path& path, const SaveSettings& settings);

}  // namespace engine

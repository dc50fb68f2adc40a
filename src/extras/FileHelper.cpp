/*
 * Wraps std::filesystem and file streams for whole-file and whole-folder work, and reads and
 * writes colon-separated tables of file hashes and sizes. Text and hash functions go through
 * ReadBytes and WriteBytes, so a missing file comes back as an empty result while one that cannot
 * be opened throws. Folder walks use sorted entries, which makes their order repeatable. Some
 * failures are only logged, as in DeleteFile, while most other filesystem errors reach the caller
 * as exceptions.
 */
#include "extras/FileHelper.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/crypto/Digest.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"

namespace fs = std::filesystem;

namespace PelkFramework::Foundation {

namespace {

// What the platform writes at the end of a line.
constexpr std::string_view kPlatformLineEnd = "\n";

std::string slashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// The iterator's order is unspecified, hence the sort. The list is complete before it is returned,
// so callers may delete entries while walking it. Without wantFolders it holds everything that is
// not a folder.
std::vector<fs::path> sortedEntries(const fs::path& folder, bool wantFolders) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_directory() == wantFolders) out.push_back(entry.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Splits at sep and drops the empty pieces.
std::vector<std::string_view> pieces(std::string_view text, char sep) {
  // The views point into the caller's text, which must outlive them. "a::b" split at ':' gives
  // just "a" and "b".
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(sep, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

double parseSize(std::string_view text) {
  if (auto value = engine::text::parseDouble(text)) return *value;
  throw engine::text::FormatError(fmt::format("Input string was not in a correct format: '{}'", text));
}

}  // namespace

// Judges the text alone and never looks at the disk. Only a whole ".." segment is refused:
// "a/../b" fails, "a..b" passes.
bool FileHelper::IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
  // Refuses a drive prefix such as "C:x", which has no leading slash but is still not relative to
  // the chosen folder.
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
    return false;
  }
  for (std::string_view part : pieces(name, '/')) {
    if (part == "..") return false;
  }
  return true;
}

// Guards RidOfUnNecessaryFile before it empties a folder.
bool FileHelper::IsFilesystemRoot(const std::string& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  if (ec) return true;  // unknown: treated as a root, so nothing is wiped
  // Resolves links and dot segments in the part of the path that exists, so a link to the root or
  // "/a/.." counts as a root too. If that fails, the dots are folded by text alone.
  fs::path resolved = fs::weakly_canonical(absolute, ec);
  if (ec) resolved = absolute.lexically_normal();
  return resolved == resolved.root_path() || resolved.relative_path().empty();
}

// Follows links, and an error such as a denied lookup gives false instead of an exception.
bool FileHelper::IsFileExist(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool FileHelper::IsDirectoryExist(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::string FileHelper::CurrentDirectory() {
  return fs::current_path().string();
}

// Throws for a missing file, so a caller that is unsure should ask IsFileExist first.
int64_t FileHelper::GetFileSize(const std::string& path) {
  return static_cast<int64_t>(fs::file_size(path));
}

// Divides by 1024 and keeps the fraction: 1536 bytes give 1.5.
float FileHelper::GetFileSizeKB(const std::string& path) {
  return static_cast<float>(GetFileSize(path)) / 1024.f;
}

std::vector<std::string> FileHelper::GetAllChildFiles(const std::string& path, const std::string& suffix,
                                                      SearchOption option) {
  // "txt" and ".txt" both become ".txt"; an empty suffix stays empty and matches every regular
  // file.
  const std::string ending = suffix.empty() || suffix.front() == '.' ? suffix : "." + suffix;
  std::vector<std::string> out;
  auto consider = [&](const fs::directory_entry& entry) {
    if (!entry.is_regular_file()) return;
    const std::string name = entry.path().filename().string();
    // Compares the end of the name rather than its extension, so a suffix with several dots such
    // as ".tar.gz" works. Case matters.
    if (name.size() >= ending.size() &&
        name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
      out.push_back(entry.path().string());
    }
  };
  if (option == SearchOption::AllDirectories) {
    for (const auto& entry : fs::recursive_directory_iterator(path)) consider(entry);
  } else {
    for (const auto& entry : fs::directory_iterator(path)) consider(entry);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// "a\b\" becomes "a/b". A path made of slashes alone becomes empty.
std::string FileHelper::FormatPath(std::string path) {
  path = slashes(std::move(path));
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

// Appends to both lists without clearing them. A folder's own files come before those of its
// subfolders, and a folder is listed before its contents; the starting path itself is not listed.
void FileHelper::Recursive(const std::string& path, std::vector<std::string>* files,
                           std::vector<std::string>* paths) {
  if (!files || !paths || path.empty()) {
    engine::Log::error("Recursive 传入的参数错误!", "game");
    return;
  }
  for (const fs::path& file : sortedEntries(path, false)) {
    if (file.extension() != ".meta") files->push_back(slashes(file.string()));
  }
  for (const fs::path& folder : sortedEntries(path, true)) {
    // Skips the folder and everything below it.
    if (folder.filename() == ".idea") continue;
    paths->push_back(slashes(folder.string()));
    Recursive(folder.string(), files, paths);
  }
}

// A missing path or a folder is left alone silently; a failed removal is logged and not thrown.
void FileHelper::DeleteFile(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return;
  if (!fs::remove(path, ec) || ec) engine::Log::error(ec.message(), "game");
}

// Removes from checkPath what srcPath does not have. When srcPath is a folder, only files directly
// in checkPath are compared, by name and not by content. When srcPath is no folder, checkPath is
// emptied completely, so a mistyped source path costs all its contents.
void FileHelper::RidOfUnNecessaryFile(const std::string& srcPath, const std::string& checkPath) {
  engine::Log::info(fmt::format("RidOfUnNecessaryFile, srcPath:{}, checkPath:{}", srcPath, checkPath),
                    "game");
  if (!IsDirectoryExist(checkPath)) {
    engine::Log::info("目标路径不存在", "game");
    return;
  }
  if (IsDirectoryExist(srcPath)) {
    for (const fs::path& file : sortedEntries(checkPath, false)) {
      if (!fs::is_regular_file(fs::path(srcPath) / file.filename())) {
        engine::Log::info(fmt::format("删除多余文件：{}", file.string()), "game");
        DeleteFile(file.string());
      }
    }
    engine::Log::info("清除完成！", "game");
    return;
  }
  // Must come before remove_all, which would otherwise start deleting from the root.
  if (IsFilesystemRoot(checkPath)) {
    engine::Log::error(fmt::format("RidOfUnNecessaryFile refuses to empty a filesystem root: {}", checkPath),
                       "game");
    return;
  }
  engine::Log::info("参考路径不存在，删除目标路径整个目录", "game");
  fs::remove_all(checkPath);
  // The folder itself is expected to remain, so it is made again, empty.
  fs::create_directories(checkPath);
}

void FileHelper::RmDir(const std::string& path) {
  if (!path.empty() && IsDirectoryExist(path)) fs::remove_all(path);
}

// With isOverride an existing folder loses all its contents; without it they stay.
void FileHelper::Mkdir(const std::string& path, bool isOverride) {
  if (path.empty()) return;
  if (!IsDirectoryExist(path)) {
    fs::create_directories(path);
  } else if (isOverride) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
}

// Merges into destPath: files of the same name are overwritten and others already there remain.
// The ".meta" files and ".idea" folders are left out, as in Recursive.
void FileHelper::CopyDir(const std::string& srcPath, const std::string& destPath) {
  if (srcPath.empty() || destPath.empty()) return;
  Mkdir(destPath);
  for (const fs::path& file : sortedEntries(srcPath, false)) {
    if (file.extension() == ".meta") continue;
    fs::copy_file(file, fs::path(destPath + "/" + file.filename().string()),
                  fs::copy_options::overwrite_existing);
  }
  for (const fs::path& folder : sortedEntries(srcPath, true)) {
    if (folder.filename() == ".idea") continue;
    CopyDir(folder.string(), destPath + "/" + folder.filename().string());
  }
}

// Keeps the folder and removes what is in it. A missing folder throws, unlike in RmDir.
void FileHelper::ClearDir(const std::string& path) {
  if (path.empty()) return;
  for (const auto& entry : fs::directory_iterator(path)) fs::remove_all(entry.path());
}

void FileHelper::CopyFile(const std::string& orginPath, const std::string& destPath, bool isOverwrite) {
  EnsureParentDirExist(destPath);
  // Without isOverwrite an existing destination makes the copy throw.
  fs::copy_file(orginPath, destPath,
                isOverwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none);
}

void FileHelper::EnsureParentDirExist(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  // A bare name such as "a.txt" has no parent, and create_directories would fail on an empty path.
  if (!parent.empty()) fs::create_directories(parent);
}

// Nothing means that there is no such regular file; an empty file gives an empty vector.
std::optional<std::vector<uint8_t>> FileHelper::ReadBytes(const std::string& filePath) {
  if (!IsFileExist(filePath)) return std::nullopt;
  std::ifstream in(filePath, std::ios::binary);
  if (!in)
    throw fs::filesystem_error("cannot open", filePath, std::make_error_code(std::errc::permission_denied));
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The bytes are taken as they are, with no decoding and no change of line ends.
std::optional<std::string> FileHelper::ReadString(const std::string& filePath) {
  auto bytes = ReadBytes(filePath);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

void FileHelper::WriteBytes(const std::string& filePath, std::span<const uint8_t> content) {
  EnsureParentDirExist(filePath);
  std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
  // Also catches a failed open, because writing to a stream that did not open leaves it failed.
  if (!out) throw fs::filesystem_error("cannot write", filePath, std::make_error_code(std::errc::io_error));
}

// Rewrites the platform's line end as "\n". With the value set above the text comes out unchanged;
// the step by the constant's size would matter for a longer line end.
void FileHelper::WriteString(const std::string& filePath, std::string_view content) {
  std::string text;
  for (size_t i = 0; i < content.size();) {
    if (content.substr(i, kPlatformLineEnd.size()) == kPlatformLineEnd) {
      text += '\n';
      i += kPlatformLineEnd.size();
    } else {
      text += content[i++];
    }
  }
  WriteBytes(filePath, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<std::string> FileHelper::GetMD5Hash(const std::string& filePath) {
  auto bytes = ReadBytes(filePath);
  if (!bytes) return std::nullopt;
  return GetMD5Hash(std::span<const uint8_t>(*bytes));
}

// The pointer lets a caller tell no data, which gives nothing, from empty data, which has a hash.
std::optional<std::string> FileHelper::GetMD5Hash(const std::vector<uint8_t>* bytes) {
  if (!bytes) return std::nullopt;
  return GetMD5Hash(std::span<const uint8_t>(*bytes));
}

std::string FileHelper::GetMD5Hash(std::span<const uint8_t> bytes) {
  const auto md5 = engine::crypto::digest("MD5", bytes);
  if (!md5) throw std::runtime_error("MD5 is not available");
  std::string hex;
  // Two digits per byte keep leading zeros: 10 becomes "0a", so the 16 bytes always give 32
  // characters.
  for (uint8_t b : *md5) hex += fmt::format("{:02x}", b);
  return hex;
}

engine::Dictionary<std::string, std::string> FileHelper::ReadMD5Info(const std::string& path) {
  auto text = ReadString(path);
  if (!text) return {};
  return ReadMD5FromText(*text);
}

// Expects "name:hash" on a line; "a.ab:0f" gives the key "a.ab" with the value "0f". Lines without
// exactly two non-empty parts are skipped.
engine::Dictionary<std::string, std::string> FileHelper::ReadMD5FromText(
    std::optional<std::string_view> text) {
  engine::Dictionary<std::string, std::string> table;
  if (!text) return table;
  for (std::string_view line : pieces(*text, '\n')) {
    auto parts = pieces(line, ':');
    if (parts.size() != 2) continue;
    table.add(std::string(parts[0]), std::string(parts[1]));
  }
  return table;
}

// Writes lines such as "a.ab:0f:100:40", which ReadABVersionFromText reads back. A file name must
// not contain ':', or the line has too many parts and the reader skips it.
std::string FileHelper::GenVersionInfoString(const std::vector<ABFileInfo>& list) {
  std::string out;
  for (const ABFileInfo& info : list) {
    out += fmt::format("{}:{}:{}:{}\n", info.filename, info.md5, info.rawSize, info.compressSize);
  }
  return out;
}

// The keys are not written; the reader takes them again from the filename field.
std::string FileHelper::GenVersionInfoString(const engine::Dictionary<std::string, ABFileInfo>& table) {
  std::vector<ABFileInfo> list;
  for (const auto& [name, info] : table) list.push_back(info);
  return GenVersionInfoString(list);
}

engine::Dictionary<std::string, ABFileInfo> FileHelper::ReadABVersionInfo(const std::string& path) {
  auto text = ReadString(path);
  if (!text) return {};
  return ReadABVersionFromText(*text);
}

// A line without four non-empty parts is skipped, but one with four parts and a size that is not a
// number throws FormatError and ends the read.
engine::Dictionary<std::string, ABFileInfo> FileHelper::ReadABVersionFromText(
    std::optional<std::string_view> text) {
  engine::Dictionary<std::string, ABFileInfo> table;
  if (!text) return table;
  for (std::string_view line : pieces(*text, '\n')) {
    auto parts = pieces(line, ':');
    if (parts.size() != 4) continue;
    ABFileInfo info{std::string(parts[0]), std::string(parts[1]), parseSize(parts[2]), parseSize(parts[3])};
    // Copied first because info is moved from in the same call that needs its name as the key.
    std::string name = info.filename;
    table.add(name, std::move(info));
  }
  return table;
}

// Replaces the whole file with the table's lines, creating missing parent folders on the way. If
// the old file cannot be deleted, that is logged and the write is still tried.
void FileHelper::WriteVersionInfo(const std::string& path,
                                  const engine::Dictionary<std::string, ABFileInfo>& table) {
  DeleteFile(path);
  WriteString(path, GenVersionInfoString(table));
}

}  // namespace PelkFramework::Foundation

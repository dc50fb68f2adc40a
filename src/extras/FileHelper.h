#pragma once
// Blocking helpers for the local file system: tests, listing, copying, clearing and pruning folders,
// whole-file reads and writes, MD5 checksums, and the asset version and checksum lists.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Collections.h"
#include "extras/ABFileInfo.h"

namespace PelkFramework::Foundation {

enum class SearchOption { TopDirectoryOnly, AllDirectories };

class FileHelper {
 public:
  static constexpr int VERSION_LENGTH = 4;

  // A name that may be joined under a folder: not empty, not absolute, no "..", no drive letter, no
  // backslash and no NUL. "a/b" passes.
  static bool IsSafeName(std::string_view name);
  // "/" and what resolves to it ("/tmp/..", "//").
  static bool IsFilesystemRoot(const std::string& path);

  static bool IsFileExist(const std::string& path);
  static bool IsDirectoryExist(const std::string& path);
  static std::string CurrentDirectory();
  // Throws std::filesystem::filesystem_error when the file is missing.
  static int64_t GetFileSize(const std::string& path);
  static float GetFileSizeKB(const std::string& path);
  // "*" + suffix when it is empty or starts with ".", else "*." + suffix; sorted by path.
  static std::vector<std::string> GetAllChildFiles(const std::string& path, const std::string& suffix = "",
                                                   SearchOption option = SearchOption::AllDirectories);
  // Backslashes to "/", trailing "/" removed.
  static std::string FormatPath(std::string path);
  // Files of a folder (".meta" skipped), then each subfolder (".idea" skipped) depth-first.
  static void Recursive(const std::string& path, std::vector<std::string>* files,
                        std::vector<std::string>* paths);
  // Logs and swallows an error.
  static void DeleteFile(const std::string& path);
  // Deletes the files of checkPath that srcPath does not have; with srcPath missing, empties checkPath.
  // A filesystem root is never touched.
  static void RidOfUnNecessaryFile(const std::string& srcPath, const std::string& checkPath);
  static void RmDir(const std::string& path);
  static void Mkdir(const std::string& path, bool isOverride = false);
  static void CopyDir(const std::string& srcPath, const std::string& destPath);
  static void ClearDir(const std::string& path);
  static void CopyFile(const std::string& orginPath, const std::string& destPath, bool isOverwrite);
  static void EnsureParentDirExist(const std::string& path);
  static std::optional<std::vector<uint8_t>> ReadBytes(const std::string& filePath);
  static std::optional<std::string> ReadString(const std::string& filePath);
  static void WriteBytes(const std::string& filePath, std::span<const uint8_t> content);
  // The platform's line ends become single line feeds; UTF-8 without a byte-order mark.
  static void WriteString(const std::string& filePath, std::string_view content);
  static std::optional<std::string> GetMD5Hash(const std::string& filePath);
  static std::optional<std::string> GetMD5Hash(const std::vector<uint8_t>* bytes);
  static std::string GetMD5Hash(std::span<const uint8_t> bytes);

  // name -> checksum. A carriage return stays part of the checksum; a name read twice throws
  // std::invalid_argument.
  static engine::Dictionary<std::string, std::string> ReadMD5Info(const std::string& path);
  static engine::Dictionary<std::string, std::string> ReadMD5FromText(std::optional<std::string_view> text);

  // The version list: "name:md5:rawSize:compressSize\n" per file, sizes in the shortest text that reads
  // back exactly. Reading skips lines without exactly four pieces; a bad size throws
  // engine::text::FormatError and a name read twice std::invalid_argument.
  static std::string GenVersionInfoString(const std::vector<ABFileInfo>& list);
  static std::string GenVersionInfoString(const engine::Dictionary<std::string, ABFileInfo>& table);
  static engine::Dictionary<std::string, ABFileInfo> ReadABVersionInfo(const std::string& path);
  static engine::Dictionary<std::string, ABFileInfo> ReadABVersionFromText(
      std::optional<std::string_view> text);
  static void WriteVersionInfo(const std::string& path,
                               const engine::Dictionary<std::string, ABFileInfo>& table);
};

}  // namespace PelkFramework::Foundation

namespace Foundation {

// The same helpers without the version list.
class FileHelper : private PelkFramework::Foundation::FileHelper {
  using Full = PelkFramework::Foundation::FileHelper;

 public:
  using Full::ClearDir;
  using Full::CopyDir;
  using Full::CopyFile;
  using Full::CurrentDirectory;
  using Full::DeleteFile;
  using Full::EnsureParentDirExist;
  using Full::FormatPath;
  using Full::GetAllChildFiles;
  using Full::GetFileSize;
  using Full::GetFileSizeKB;
  using Full::GetMD5Hash;
  using Full::IsDirectoryExist;
  using Full::IsFileExist;
  using Full::IsFilesystemRoot;
  using Full::IsSafeName;
  using Full::Mkdir;
  using Full::ReadBytes;
  using Full::ReadMD5FromText;
  using Full::ReadMD5Info;
  using Full::ReadString;
  using Full::Recursive;
  using Full::RidOfUnNecessaryFile;
  using Full::RmDir;
  using Full::WriteBytes;
  using Full::WriteString;
};

}  // namespace Foundation

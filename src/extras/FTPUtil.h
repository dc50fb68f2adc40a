#pragma once
// A small blocking FTP client on libcurl: every operation is one request on a new connection, relative
// to a current remote folder. Failures are thrown as FtpException. Credentials are sent only when both
// are set and are never logged; with enableSsl the control and data connections use TLS (AUTH TLS).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation {

class FtpException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FTPUtil {
 public:
  FTPUtil(std::string host, std::string userId, std::string password);
  FTPUtil(std::string host, std::string userId, std::string password, int port,
          std::optional<std::string> proxy, bool enableSsl, bool useBinary, bool usePassive);

  const std::string& Host() const { return host; }
  const std::string& UserId() const { return userId; }
  const std::string& Password() const { return password; }
  // Dialled when the host address names no port.
  int Port() const { return port; }
  void SetPort(int value) { port = value; }
  const std::optional<std::string>& Proxy() const { return proxy; }
  void SetProxy(std::optional<std::string> value) { proxy = std::move(value); }
  bool EnableSsl() const { return enableSsl; }
  bool UseBinary() const { return useBinary; }
  void SetUseBinary(bool value) { useBinary = value; }
  bool UsePassive() const { return usePassive; }
  void SetUsePassive(bool value) { usePassive = value; }
  // Connect and reply time-out (30 s unless set).
  std::chrono::milliseconds Timeout() const { return timeout; }
  void SetTimeout(std::chrono::milliseconds value) { timeout = value; }
  // The longest a whole request may take, however steadily the server trickles (10 minutes unless set).
  std::chrono::milliseconds TransferTimeLimit() const { return transferTimeLimit; }
  void SetTransferTimeLimit(std::chrono::milliseconds value) { transferTimeLimit = value; }
  // A listing longer than this is refused (4 MiB unless set).
  size_t MaxListingBytes() const { return maxListingBytes; }
  void SetMaxListingBytes(size_t value) { maxListingBytes = value; }
  // Certificates to trust for TLS besides the system's (a private server's own certificate).
  void SetCaCertificates(std::string pemFile) { caFile = std::move(pemFile); }

  // Always starts and ends with "/".
  const std::string& RemotePath() const { return remotePath; }
  void SetRemotePath(std::string_view value);
  void ChangeDirectory(std::string_view dirName) { SetRemotePath(dirName); }
  // host without trailing slashes + remotePath + the name, percent-encoded.
  std::string AddressOf(std::string_view name = {}) const;

  bool Upload(const std::filesystem::path& localFile, std::string_view remoteFileName);
  // Resumes at the local file's length (REST) and appends; a missing local file is created. A resume must
  // bring exactly the bytes the remote size leaves: otherwise (a server that ignored REST and sent from
  // byte 0) the local file is cut back to its old length and the download throws.
  bool Download(std::string_view serverName, const std::filesystem::path& localName);
  bool Append(const std::filesystem::path& localFile, std::string_view remoteFileName);
  // False for a missing or unreadable stream.
  bool Append(std::istream* stream, std::string_view remoteFileName);
  bool Rename(std::string_view oldFileName, std::string_view newFileName);
  bool DeleteFile(std::string_view fileName);
  bool MakeDirectory(std::string_view dirName);
  bool DeleteDirectory(std::string_view dirName);
  // Throws when the SIZE reply is not a number that fits.
  int64_t GetFileSize(std::string_view fileName);
  std::vector<std::string> GetFileList();
  std::vector<std::string> GetFileDetails();
  // The listing lines that contain "DIR".
  std::vector<std::string> GetDirectorys(std::string_view dirName = {});
  // The text between the first and last double quote of the PWD reply.
  std::string CurrentDirectory();
  bool CheckFileExist(std::string_view fileName);

  // Readers of the server's reply lines: the size of the last "213" reply (nothing unless it is digits
  // that fit), and the folder quoted in the last "257" reply (empty without two quotes).
  static std::optional<int64_t> SizeFromReplies(const std::string& replies);
  static std::string DirectoryFromReplies(const std::string& replies);

 private:
  struct Request;
  std::vector<std::string> Listing(std::string_view folder, bool namesOnly);
  void Command(std::vector<std::string> commands, std::string* reply = nullptr);
  bool SendStream(std::istream& in, std::string_view remoteFileName, bool append);

  std::string host;
  std::string userId;
  std::string password;
  int port = 21;
  std::optional<std::string> proxy;
  bool enableSsl = false;
  bool useBinary = true;
  bool usePassive = true;
  std::chrono::milliseconds timeout = std::chrono::seconds(30);
  std::chrono::milliseconds transferTimeLimit = std::chrono::minutes(10);
  size_t maxListingBytes = 4 * 1024 * 1024;
  std::string caFile;
  std::string remotePath = "/";
};

}  // namespace Foundation

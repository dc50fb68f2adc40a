/*
 * Turns file and folder operations into libcurl transfers. A call checks its names, builds a
 * percent-encoded address from the host and the current remote folder, and fills a Request, whose
 * constructor applies the client's settings to a new handle. Callbacks then move the bytes, while
 * the server's control replies collect in the Request. Sizes and the current folder are read back
 * out of those replies, and a failed transfer becomes an FtpException carrying the last reply. The
 * remote folder lives only in the client object, so setting it contacts no server.
 */
#include "extras/FTPUtil.h"

#include <curl/curl.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>

#include <fmt/format.h>

#include "engine/text/Characters.h"
#include "engine/text/Format.h"
#include "engine/text/NumberText.h"

namespace Foundation {

namespace {

// Upper limit for one read from an upload stream, whatever buffer size libcurl offers.
constexpr size_t kBlockBytes = 4096;

// Both AddressOf and the Request constructor call this, since either may be the first to touch
// libcurl. The once_flag keeps two threads from running the global setup together.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Names go into the address and into commands: a CR, LF or NUL would start a command of its own.
void checkName(std::string_view name) {
  // The explicit length 3 keeps the NUL in the set; built from the bare literal, the view would
  // end before it.
  if (name.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
    throw std::invalid_argument("FTP names may not contain CR, LF or NUL");
  }
}

// Inner slashes stay: "//a/b/" gives "a/b". A value of slashes alone gives an empty string.
std::string trimSlashes(std::string_view value) {
  size_t start = value.find_first_not_of('/');
  if (start == std::string_view::npos) return {};
  size_t end = value.find_last_not_of('/');
  return std::string(value.substr(start, end - start + 1));
}

bool authorityHasPort(std::string_view url) {
  size_t start = url.find("://");
  start = start == std::string_view::npos ? 0 : start + 3;
  std::string_view authority = url.substr(start, url.find('/', start) - start);
  // The user part may hold a colon of its own, so it goes before the search for the port's colon.
  if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  // An IPv6 literal is full of colons; only one right after the bracket marks a port, as in
  // "[::1]:2121".
  if (authority.starts_with('[')) {
    size_t close = authority.find(']');
    return close != std::string_view::npos && close + 1 < authority.size() && authority[close + 1] == ':';
  }
  return authority.find(':') != std::string_view::npos;
}

// Splits at LF and drops one CR before it. Blank lines stay as empty strings, but a final line end
// adds none: "a\r\n\r\nb\r\n" gives "a", "" and "b".
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(std::move(line));
    start = end + 1;
  }
  return out;
}

// The data has no terminating NUL, so the length must be passed. Returning fewer bytes than were
// offered would make libcurl abort the transfer.
size_t toString(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// Without a write function libcurl would print the body to standard output.
size_t discard(char*, size_t size, size_t count, void*) {
  return size * count;
}

// Text up to a cap; past it the transfer is stopped.
struct CappedText {
  std::string text;
  size_t cap = 0;
  bool over = false;
};

size_t toCappedText(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<CappedText*>(user);
  // The text never grows past the cap, so the subtraction cannot wrap. A block that would cross
  // the cap is refused whole, and the flag lets Listing tell this stop from other write errors.
  if (size * count > sink->cap - sink->text.size()) {
    sink->over = true;
    return 0;
  }
  sink->text.append(data, size * count);
  return size * count;
}

// A download's bytes into the local file, stopped once more arrive than are due.
struct CountedFile {
  std::ostream* out = nullptr;
  // Bytes added by this transfer, not counting what the local file already held.
  uint64_t written = 0;
  // Empty for a download from byte 0, which then has no limit here.
  std::optional<uint64_t> due;
  bool overDue = false;
};

size_t toCountedFile(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<CountedFile*>(user);
  // With 100 due and 90 written, a block of 20 exceeds the remaining 10 and is refused before any
  // of it reaches the file. The min keeps the unsigned subtraction from wrapping.
  if (sink->due && size * count > *sink->due - std::min(*sink->due, sink->written)) {
    sink->overDue = true;
    return 0;
  }
  sink->out->write(data, static_cast<std::streamsize>(size * count));
  // A failed local write, such as on a full disk, ends the transfer through the short count.
  if (!*sink->out) return 0;
  sink->written += size * count;
  return size * count;
}

// A count of 0 at the end of the stream tells libcurl that the upload is complete. The last short
// read also sets failbit, so only bad() counts as an error.
size_t fromStream(char* buffer, size_t size, size_t count, void* user) {
  auto* in = static_cast<std::istream*>(user);
  in->read(buffer, static_cast<std::streamsize>(std::min(size * count, kBlockBytes)));
  if (in->bad()) return CURL_READFUNC_ABORT;
  return static_cast<size_t>(in->gcount());
}

}  // namespace

// One request: a fresh connection with the client's settings; the handle is closed on every path.
struct FTPUtil::Request {
  CURL* curl = nullptr;
  // Control connection lines of the whole session, from the greeting on; perform quotes the last
  // one and the SIZE and PWD readers search them.
  std::string replies;
  char error[CURL_ERROR_SIZE] = {};
  // libcurl keeps only the pointer, so the list must live until the transfer is over; the
  // destructor frees it.
  curl_slist* commands = nullptr;

  // Hands libcurl the addresses of error and replies, so the object must stay where it was built.
  Request(const FTPUtil& ftp, const std::string& url) {
    initCurlOnce();
    curl = curl_easy_init();
    if (!curl) throw FtpException("libcurl could not start");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    if (!ftp.userId.empty() && !ftp.password.empty()) {
      curl_easy_setopt(curl, CURLOPT_USERNAME, ftp.userId.c_str());
      curl_easy_setopt(curl, CURLOPT_PASSWORD, ftp.password.c_str());
    }
    // This option overrides a port in the address, so it is set only when the address has none.
    if (!authorityHasPort(ftp.host)) curl_easy_setopt(curl, CURLOPT_PORT, static_cast<long>(ftp.port));
    if (ftp.proxy) curl_easy_setopt(curl, CURLOPT_PROXY, ftp.proxy->c_str());
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, ftp.useBinary ? 0L : 1L);
    if (ftp.usePassive) {
      curl_easy_setopt(curl, CURLOPT_FTP_SKIP_PASV_IP, 1L);  // the data connection goes to the control peer
    } else {
      // "-" selects active mode with the machine's default address for the server to connect back
      // to.
      curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
    }
    if (ftp.enableSsl) {
      // Demands TLS for both connections; a server that refuses it fails the request instead of
      // continuing in plain text.
      curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
      curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
      if (!ftp.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ftp.caFile.c_str());
    }
    const long ms = static_cast<long>(ftp.timeout.count());
    // Two options take whole seconds, so the value is rounded up: 1500 ms gives 2. The minimum of
    // 1 matters because 0 would turn the low-speed check off.
    const long seconds = std::max(1L, static_cast<long>(std::ceil(static_cast<double>(ms) / 1000.0)));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ms);
    curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, ms);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(ftp.transferTimeLimit.count()));
    // Together with the next option, ends a transfer that stays below one byte per second for that
    // many seconds.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, seconds);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &toString);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &replies);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discard);  // operations that read a body set their own
  }
  ~Request() {
    if (commands) curl_slist_free_all(commands);
    curl_easy_cleanup(curl);
    OPENSSL_thread_stop();  // callers may be pooled threads
  }
  // A copy would clean up the same handle and list twice.
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  // The commands run after libcurl has changed to the folder in the address, so relative names
  // resolve there. NOBODY leaves out the data transfer, and a refused command fails the request.
  void postCommands(const std::vector<std::string>& list) {
    for (const std::string& c : list) commands = curl_slist_append(commands, c.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, commands);
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  }

  void perform() {
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) return;
    // The buffer usually holds more detail than the general text for the code, but it can be
    // empty.
    std::string reason = error[0] ? error : curl_easy_strerror(code);
    auto replyLines = lines(replies);
    std::erase_if(replyLines, [](const std::string& l) { return l.empty(); });
    if (!replyLines.empty()) reason += " (" + replyLines.back() + ")";
    throw FtpException(reason);
  }
};

FTPUtil::FTPUtil(std::string hostName, std::string user, std::string pass)
    : FTPUtil(std::move(hostName), std::move(user), std::move(pass), 21, std::nullopt, false, true, true) {}

FTPUtil::FTPUtil(std::string hostName, std::string user, std::string pass, int portNumber,
                 std::optional<std::string> proxyAddress, bool ssl, bool binary, bool passive)
    : host(std::move(hostName)),
      userId(std::move(user)),
      password(std::move(pass)),
      port(portNumber),
      proxy(std::move(proxyAddress)),
      enableSsl(ssl),
      useBinary(binary),
      usePassive(passive) {
  std::string lower = host.substr(0, 6);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower != "ftp://") host = "ftp://" + host;
}

// Replaces the folder rather than descending from the old one. "a/b//" becomes "/a/b/", and an
// empty value or slashes alone give "/".
void FTPUtil::SetRemotePath(std::string_view value) {
  const std::string inner = trimSlashes(value);
  remotePath = inner.empty() ? "/" : "/" + inner + "/";
}

std::string FTPUtil::AddressOf(std::string_view name) const {
  checkName(name);
  std::string address = host;
  while (address.size() > 6 && address.back() == '/') address.pop_back();
  std::string relative = remotePath + std::string(name);
  initCurlOnce();
  // Each segment is percent-encoded; the slashes between them stay.
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    // An empty segment must be skipped: given length 0, curl_easy_escape would measure the string
    // itself and encode the rest of the path.
    if (end > start) {
      char* escaped = curl_easy_escape(nullptr, relative.data() + start, static_cast<int>(end - start));
      address += escaped;
      curl_free(escaped);
    }
    if (end < relative.size()) address += '/';
    start = end + 1;
  }
  return address;
}

// Sends from the stream's current position to its end; no size is announced. The append flag
// selects adding to the remote file over replacing it. Failures throw, so a return is always true.
bool FTPUtil::SendStream(std::istream& in, std::string_view remoteFileName, bool append) {
  Request request(*this, AddressOf(remoteFileName));
  curl_easy_setopt(request.curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(request.curl, CURLOPT_APPEND, append ? 1L : 0L);
  curl_easy_setopt(request.curl, CURLOPT_READFUNCTION, &fromStream);
  curl_easy_setopt(request.curl, CURLOPT_READDATA, &in);
  request.perform();
  return true;
}

bool FTPUtil::Upload(const std::filesystem::path& localFile, std::string_view remoteFileName) {
  const std::filesystem::path full = std::filesystem::absolute(localFile);
  if (!std::filesystem::is_regular_file(full)) throw FtpException("本地文件不存在,文件路径:" + full.string());
  checkName(remoteFileName);
  std::ifstream in(full, std::ios::binary);
  if (!in) throw FtpException("cannot open " + full.string());
  return SendStream(in, remoteFileName, false);
}

// A file that exists but cannot be opened gives false through the stream overload, whereas Upload
// throws.
bool FTPUtil::Append(const std::filesystem::path& localFile, std::string_view remoteFileName) {
  const std::filesystem::path full = std::filesystem::absolute(localFile);
  if (!std::filesystem::is_regular_file(full)) throw FtpException("本地文件不存在,文件路径:" + full.string());
  std::ifstream in(full, std::ios::binary);
  return Append(&in, remoteFileName);
}

bool FTPUtil::Append(std::istream* stream, std::string_view remoteFileName) {
  if (!stream || !*stream) return false;
  return SendStream(*stream, remoteFileName, true);
}

bool FTPUtil::Download(std::string_view serverName, const std::filesystem::path& localName) {
  checkName(serverName);
  std::error_code ec;
  const auto existing = std::filesystem::file_size(localName, ec);
  // A missing local file makes file_size fail, which means a download from the start.
  const uint64_t offset = ec ? 0 : static_cast<uint64_t>(existing);
  CountedFile sink;
  Request request(*this, AddressOf(serverName));
  if (offset > 0) {
    // libcurl's own resume stops quietly at the size due, so a server that answers REST and still sends
    // from byte 0 would leave a file that only looks complete. REST goes out as a plain command instead,
    // and every byte that arrives is counted against what the remote size leaves.
    const int64_t remote = GetFileSize(serverName);
    // GetFileSize ran on a connection of its own. A local file longer than the remote one is
    // refused here, before it is opened for writing.
    if (remote < static_cast<int64_t>(offset))
      throw FtpException(fmt::format("cannot resume at byte {}: the remote file has {}", offset, remote));
    // With 1000 bytes remote and 400 local, 600 are due. Equal lengths leave 0, so a single byte
    // arriving then counts as too much.
    sink.due = static_cast<uint64_t>(remote) - offset;
    request.commands = curl_slist_append(request.commands, fmt::format("REST {}", offset).c_str());
    curl_easy_setopt(request.curl, CURLOPT_PREQUOTE, request.commands);
    // libcurl must not measure the body against a size of its own; toCountedFile and the check
    // after perform do that.
    curl_easy_setopt(request.curl, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
  }
  std::ofstream out(localName, std::ios::binary | std::ios::app);
  if (!out) throw FtpException("cannot open " + localName.string());
  sink.out = &out;
  curl_easy_setopt(request.curl, CURLOPT_WRITEFUNCTION, &toCountedFile);
  curl_easy_setopt(request.curl, CURLOPT_WRITEDATA, &sink);
  // The stream is closed first so that buffered bytes reach the file before the cut, not after it.
  // Passing ec keeps a failed cut from replacing the exception about the download.
  auto cutBack = [&] {
    out.close();
    std::filesystem::resize_file(localName, offset, ec);
  };
  auto notResumed = [&] {
    return FtpException(
        fmt::format("the server did not resume at byte {}: {} or more bytes came where {} were due", offset,
                    sink.written + (sink.overDue ? 1 : 0), *sink.due));
  };
  try {
    request.perform();
  } catch (const FtpException&) {
    // A failed download from byte 0 keeps what arrived, and the next call resumes from there.
    if (!sink.due) throw;
    cutBack();
    if (sink.overDue) throw notResumed();
    throw;
  }
  // Catches a transfer that libcurl counts as successful but that brought fewer bytes than were
  // due.
  if (sink.due && sink.written != *sink.due) {
    cutBack();
    throw notResumed();
  }
  return true;
}

// Runs raw commands in the current remote folder. The reply, when asked for, is the whole
// session's control text and not just the answer to these commands.
void FTPUtil::Command(std::vector<std::string> commands, std::string* reply) {
  Request request(*this, AddressOf());
  request.postCommands(commands);
  request.perform();
  if (reply) *reply = request.replies;
}

// RNTO must directly follow RNFR in the same session, so both go in one list. Names are sent as
// they are, without percent-encoding.
bool FTPUtil::Rename(std::string_view oldFileName, std::string_view newFileName) {
  checkName(oldFileName);
  checkName(newFileName);
  Command({"RNFR " + std::string(oldFileName), "RNTO " + std::string(newFileName)});
  return true;
}

bool FTPUtil::DeleteFile(std::string_view fileName) {
  // AddressOf sees no name on this path, so the check has to happen before the name joins the
  // command.
  checkName(fileName);
  Command({"DELE " + std::string(fileName)});
  return true;
}

bool FTPUtil::MakeDirectory(std::string_view dirName) {
  checkName(dirName);
  Command({"MKD " + std::string(dirName)});
  return true;
}

bool FTPUtil::DeleteDirectory(std::string_view dirName) {
  checkName(dirName);
  Command({"RMD " + std::string(dirName)});
  return true;
}

// With no body requested, libcurl asks for the file's SIZE, and the number is taken from the
// collected replies.
int64_t FTPUtil::GetFileSize(std::string_view fileName) {
  Request request(*this, AddressOf(fileName));
  curl_easy_setopt(request.curl, CURLOPT_NOBODY, 1L);
  request.perform();
  const std::optional<int64_t> size = SizeFromReplies(request.replies);
  if (!size) throw FtpException("the server's SIZE reply for " + std::string(fileName) + " is not a size");
  return *size;
}

std::vector<std::string> FTPUtil::Listing(std::string_view folder, bool namesOnly) {
  std::string address = AddressOf(folder);
  // The final slash makes libcurl list a folder; without it the address would mean a file to
  // fetch.
  if (!address.ends_with('/')) address += '/';
  Request request(*this, address);
  CappedText body;
  body.cap = maxListingBytes;
  curl_easy_setopt(request.curl, CURLOPT_DIRLISTONLY, namesOnly ? 1L : 0L);
  curl_easy_setopt(request.curl, CURLOPT_WRITEFUNCTION, &toCappedText);
  curl_easy_setopt(request.curl, CURLOPT_WRITEDATA, &body);
  try {
    request.perform();
  } catch (const FtpException&) {
    if (body.over) throw FtpException(fmt::format("the listing is longer than {} bytes", maxListingBytes));
    throw;
  }
  return lines(body.text);
}

std::vector<std::string> FTPUtil::GetFileList() {
  return Listing({}, true);
}

std::vector<std::string> FTPUtil::GetFileDetails() {
  return Listing({}, false);
}

std::vector<std::string> FTPUtil::GetDirectorys(std::string_view dirName) {
  std::vector<std::string> all = Listing(dirName.empty() ? std::string() : std::string(dirName) + "/", false);
  // The match is case-sensitive and covers the whole line, the entry's name included.
  std::erase_if(all, [](const std::string& line) { return line.find("DIR") == std::string::npos; });
  return all;
}

std::string FTPUtil::CurrentDirectory() {
  std::string replies;
  Command({"PWD"}, &replies);
  return DirectoryFromReplies(replies);
}

std::optional<int64_t> FTPUtil::SizeFromReplies(const std::string& replies) {
  std::string status;
  for (const std::string& line : lines(replies)) {
    // The last match wins, so an earlier reply in the session cannot stand in for the SIZE answer.
    if (line.starts_with("213")) status = line;
  }
  // The shortest valid reply is "213 5", five characters; the space rules out a "213-" line of a
  // multi-line reply.
  if (status.size() < 5 || status[3] != ' ') return std::nullopt;
  const std::string digits = engine::text::trim(status.substr(4));
  // 18 digits always fit a 64-bit size.
  if (digits.empty() || digits.size() > 18 ||
      !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stoll(digits);
}

std::string FTPUtil::DirectoryFromReplies(const std::string& replies) {
  std::string status;
  for (const std::string& line : lines(replies)) {
    // libcurl sends a PWD of its own after login, so the first 257 may name the login folder; the
    // last belongs to the command.
    if (line.starts_with("257")) status = line;
  }
  const size_t first = status.find('"');
  const size_t last = status.rfind('"');
  // A lone quote is found by both searches at the same place, and without any quote both give
  // npos.
  if (first == std::string::npos || last == first) return {};
  return status.substr(first + 1, last - first - 1);
}

// Fetches the names in the current remote folder and compares them whole, ignoring case. A blank
// name gives false without contacting the server.
bool FTPUtil::CheckFileExist(std::string_view fileName) {
  const std::string wanted = engine::text::trim(fileName);
  if (wanted.empty()) return false;
  const std::vector<std::string> names = GetFileList();
  auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
  };
  const std::string key = lower(wanted);
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return lower(n) == key; });
}

}  // namespace Foundation

/*
 * Exercises FTPUtil from pure address handling up to whole transfers against servers started
 * through FtpPeer. The tests look at three places: what the client returns or throws, which files
 * exist on either side, and which commands the server logged. Ordinary operations run once in
 * passive and once in active mode. The remaining tests cover logins, ports, TLS, a server that
 * stays silent and one that answers wrongly.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "FtpPeer.h"
#include "engine/core/Log.h"
#include "extras/FTPUtil.h"
#include "support/RunProgram.h"

using extras_test::FtpPeer;
using Foundation::FtpException;
using Foundation::FTPUtil;
namespace fs = std::filesystem;

namespace {

bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}
// Whether `second` follows `first` somewhere in the log.
bool inOrder(const std::vector<std::string>& lines, const std::string& first, const std::string& second) {
  auto a = std::find(lines.begin(), lines.end(), first);
  // The first check also guards `a + 1`, which would step past the end if `first` were missing.
  // Searching after the earliest match is enough, since anything behind a later match is behind
  // that one too.
  return a != lines.end() && std::find(a + 1, lines.end(), second) != lines.end();
}

TEST(FtpAddresses, HostsFoldersAndNames) {
  EXPECT_EQ(FTPUtil("127.0.0.1", "", "").Host(), "ftp://127.0.0.1");
  EXPECT_EQ(FTPUtil("FTP://Example", "", "").Host(), "FTP://Example");
  EXPECT_EQ(FTPUtil("ftp://example/", "", "").Host(), "ftp://example/");
  FTPUtil ftp("ftp://host//", "u", "p");
  EXPECT_EQ(ftp.RemotePath(), "/");
  // Extra slashes at either end shrink to one, so "//a/b//" becomes "/a/b/", and an empty path
  // means the root.
  ftp.ChangeDirectory("//a/b//");
  EXPECT_EQ(ftp.RemotePath(), "/a/b/");
  ftp.SetRemotePath("");
  EXPECT_EQ(ftp.RemotePath(), "/");
  ftp.SetRemotePath("a");
  EXPECT_EQ(ftp.AddressOf("x.bin"), "ftp://host/a/x.bin");
  // The space becomes %20 and the hash %23; a bare hash would start a URL fragment and cut the
  // name short.
  EXPECT_EQ(ftp.AddressOf("my file#1.txt"), "ftp://host/a/my%20file%231.txt");
  EXPECT_EQ(ftp.Port(), 21);
}

TEST(FtpAddresses, ControlCharactersInNamesAndMissingLocalFilesFailBeforeConnecting) {
  FTPUtil ftp("ftp://127.0.0.1:9", "u", "p");  // nothing listens there: a connection would fail otherwise
  // CR LF ends an FTP command, so sent as it stands this name would reach the server as two
  // commands, the second being "DELE b".
  const std::string injected = "a\r\nDELE b";
  EXPECT_THROW(ftp.DeleteFile(injected), std::invalid_argument);
  EXPECT_THROW(ftp.Rename("a", "b\nc"), std::invalid_argument);
  // The explicit length of 3 keeps the zero byte and the "e"; built from the literal alone, the
  // string would stop at "d".
  EXPECT_THROW(ftp.MakeDirectory(std::string("d\0e", 3)), std::invalid_argument);
  EXPECT_THROW(ftp.GetFileSize("x\r"), std::invalid_argument);
  testsupport::TempDir local;
  EXPECT_THROW(ftp.Download("x\ny", local.file("x")), std::invalid_argument);
  // Caught by hand because the message, with the full local path in it, is compared as well.
  try {
    ftp.Upload(local.file("absent.bin"), "absent.bin");
    FAIL() << "no exception";
  } catch (const FtpException& e) {
    EXPECT_EQ(std::string(e.what()), "本地文件不存在,文件路径:" + local.file("absent.bin").string());
  }
  EXPECT_THROW(ftp.Append(local.file("absent.bin"), "absent.bin"), FtpException);
  // The cast selects the stream overload. A null stream is answered with false, not with an
  // exception.
  EXPECT_FALSE(ftp.Append(static_cast<std::istream*>(nullptr), "x"));
}

// The parameter is the client's passive flag: true for passive, false for active data connections.
// Every test gets its own server and local folder.
class FtpModes : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // Starts with an empty log, because the operations test later searches the recorded entries
    // for the password.
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    ASSERT_TRUE(peer.running());
  }
  FTPUtil client() const {
    return FTPUtil(peer.url(), "tester", "secret", 21, std::nullopt, false, true, /*usePassive=*/GetParam());
  }
  FtpPeer peer;
  testsupport::TempDir local;
};

TEST_P(FtpModes, EveryOperation) {
  FTPUtil ftp = client();
  // The folder is made directly on the server's disk, so the client has somewhere to change into
  // before it has sent anything.
  fs::create_directories(peer.root() / "a");
  ftp.ChangeDirectory("a");
  testsupport::WriteFile(local.file("up.bin"), std::string(300, 'u'));
  EXPECT_TRUE(ftp.Upload(local.file("up.bin"), "readme.txt"));
  EXPECT_EQ(testsupport::ReadFile(peer.root() / "a" / "readme.txt"), std::string(300, 'u'));
  EXPECT_EQ(ftp.GetFileSize("readme.txt"), 300);

  std::istringstream more("+tail");
  EXPECT_TRUE(ftp.Append(&more, "readme.txt"));
  // The stream adds the 5 bytes of "+tail" to the 300 uploaded ones.
  EXPECT_EQ(ftp.GetFileSize("readme.txt"), 305);

  // A partial local copy is completed from its length on.
  testsupport::WriteFile(local.file("down.bin"), std::string(100, 'u'));
  // Cleared so that the REST and RETR searched for below belong to this download.
  peer.clearCommands();
  EXPECT_TRUE(ftp.Download("readme.txt", local.file("down.bin")));
  // With 100 of 305 bytes already present, the client asks to start at offset 100 and fetches the
  // remaining 205.
  EXPECT_TRUE(inOrder(peer.commands(), "REST 100", "RETR readme.txt"));
  EXPECT_EQ(testsupport::ReadFile(local.file("down.bin")), std::string(300, 'u') + "+tail");

  // Surrounding blanks and letter case are ignored in the comparison; a name of blanks alone
  // counts as absent.
  EXPECT_TRUE(ftp.CheckFileExist("  Readme.TXT "));
  EXPECT_FALSE(ftp.CheckFileExist("   "));
  EXPECT_FALSE(ftp.CheckFileExist("other.txt"));
  EXPECT_EQ(ftp.GetFileList(), std::vector<std::string>{"readme.txt"});
  ASSERT_EQ(ftp.GetFileDetails().size(), 1u);
  EXPECT_NE(ftp.GetFileDetails()[0].find("readme.txt"), std::string::npos);

  EXPECT_TRUE(ftp.Rename("readme.txt", "renamed.txt"));
  EXPECT_TRUE(fs::exists(peer.root() / "a" / "renamed.txt"));
  EXPECT_TRUE(ftp.MakeDirectory("sub"));
  EXPECT_TRUE(fs::is_directory(peer.root() / "a" / "sub"));
  peer.clearCommands();
  EXPECT_TRUE(ftp.GetDirectorys("sub").empty());  // a Unix listing holds no "DIR"
  // This copy covers the one listing of "sub" and is used again at the end to see how the data
  // connection was opened.
  auto log = peer.commands();
  EXPECT_TRUE(inOrder(log, "CWD a", "CWD sub")) << ::testing::PrintToString(log);
  EXPECT_TRUE(has(log, "LIST") || has(log, "LIST -a")) << ::testing::PrintToString(log);
  // Listing a subfolder enters it on the server, but the client's own current folder stays "/a".
  EXPECT_EQ(ftp.CurrentDirectory(), "/a");
  EXPECT_TRUE(ftp.DeleteDirectory("sub"));
  EXPECT_TRUE(ftp.DeleteFile("renamed.txt"));
  EXPECT_TRUE(fs::is_empty(peer.root() / "a"));
  EXPECT_THROW(ftp.GetFileSize("renamed.txt"), FtpException);
  // In passive mode the client sends a bare EPSV or PASV; in active mode it sends EPRT or PORT
  // followed by its own address, hence the match on the beginning only.
  const bool dataCommand = std::any_of(log.begin(), log.end(), [&](const std::string& l) {
    return GetParam() ? l == "EPSV" || l == "PASV" : l.starts_with("EPRT") || l.starts_with("PORT");
  });
  EXPECT_TRUE(dataCommand) << ::testing::PrintToString(log);
  for (const auto& entry : engine::Log::recorded()) EXPECT_EQ(entry.text.find("secret"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(PassiveAndActive, FtpModes, ::testing::Bool(),
                         [](const auto& tested) { return tested.param ? "Passive" : "Active"; });

TEST(FtpPeers, ARefusedLoginIsThrown) {
  FtpPeer peer;
  ASSERT_TRUE(peer.running());
  FTPUtil ftp(peer.url(), "tester", "wrong");
  // The bad password shows up at the first operation; the constructor stands outside the check and
  // must not throw.
  EXPECT_THROW(ftp.GetFileList(), FtpException);
}

TEST(FtpPeers, ThePortSettingIsDialledWhenTheAddressNamesNone) {
  FtpPeer peer;
  ASSERT_TRUE(peer.running());
  FTPUtil ftp("127.0.0.1", "tester", "secret", peer.port(), std::nullopt, false, true, true);
  EXPECT_TRUE(ftp.GetFileList().empty());
  // This address already names the right port, so the setting of 9 must be ignored; dialling it
  // would miss the server.
  FTPUtil named(peer.url(), "tester", "secret", 9, std::nullopt, false, true, true);
  EXPECT_TRUE(named.GetFileList().empty());
}

TEST(FtpPeers, APassiveReplyNamingAnotherHostStillReachesTheServer) {
  // Without EPSV the client has to use PASV, whose reply carries a host address as well as a port.
  // The listing must arrive although that address is not the one the client dialled.
  FtpPeer peer({"--no-epsv", "--masquerade", "127.0.0.2"});
  ASSERT_TRUE(peer.running());
  fs::create_directories(peer.root());
  testsupport::WriteFile(peer.root() / "f.txt", "data");
  FTPUtil ftp(peer.url(), "tester", "secret");
  EXPECT_EQ(ftp.GetFileList(), std::vector<std::string>{"f.txt"});
  EXPECT_TRUE(has(peer.commands(), "PASV"));
}

TEST(FtpPeers, AServerThatRequiresTlsAcceptsTheLoginOverTls) {
  testsupport::TempDir keys;
  const std::string cert = keys.file("cert.pem").string(), key = keys.file("key.pem").string();
  // Makes a self-signed certificate for this run. The client connects by IP address, so that
  // address is entered as a subject alternative name for the host check to match.
  ASSERT_EQ(testsupport::RunProgram(
                {"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                 "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"},
                "", ""),
            0);
  FtpPeer peer({"--cert", cert, "--key", key});
  ASSERT_TRUE(peer.running());
  testsupport::TempDir local;
  testsupport::WriteFile(local.file("t.bin"), "over tls");

  FTPUtil plain(peer.url(), "tester", "secret");
  EXPECT_THROW(plain.Upload(local.file("t.bin"), "t.bin"), FtpException);

  FTPUtil secure(peer.url(), "tester", "secret", 21, std::nullopt, /*enableSsl=*/true, true, true);
  // The certificate signed itself, so it also serves as the authority the client verifies against.
  secure.SetCaCertificates(cert);
  EXPECT_TRUE(secure.Upload(local.file("t.bin"), "t.bin"));
  EXPECT_EQ(secure.GetFileList(), std::vector<std::string>{"t.bin"});
  EXPECT_EQ(testsupport::ReadFile(peer.root() / "t.bin"), "over tls");
  auto log = peer.commands();
  // TLS has to start before the user name is sent, so that the login is encrypted; PROT P then
  // asks for the same on the data connections.
  EXPECT_TRUE(inOrder(log, "AUTH TLS", "USER tester"));
  EXPECT_TRUE(has(log, "PROT P"));
}

TEST(FtpPeers, ASilentServerTimesOut) {
  int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  // Binding to port 0 lets the kernel pick a free port, which is read back here for the address.
  socklen_t len = sizeof a;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
  FTPUtil ftp("ftp://127.0.0.1:" + std::to_string(ntohs(a.sin_port)), "tester", "secret");
  ftp.SetTimeout(std::chrono::milliseconds(500));
  // The kernel completes the connection from the listen queue, but nobody accepts it or sends the
  // greeting an FTP client waits for, so only the timeout can end the call.
  EXPECT_THROW(ftp.GetFileList(), FtpException);
  ::close(listener);
}

// Servers that misbehave (tests/extras/peers/rogue_ftp_server.py), serving a 1024-byte file.
class FtpRoguePeers : public ::testing::Test {
 protected:
  FtpRoguePeers() {
    std::string content;
    // The pattern repeats every 251 bytes, out of step with powers of two, so data written at a
    // wrong offset shows up: byte 0 is 0 while byte 300 is 49.
    for (int i = 0; i < 1024; ++i) content.push_back(static_cast<char>(i % 251));
    testsupport::WriteFile(local.file("served.bin"), content);
  }
  std::unique_ptr<FtpPeer> start(std::vector<std::string> options) {
    auto peer = FtpPeer::Rogue(local.file("served.bin"), std::move(options));
    // A non-fatal check, since the fatal ASSERT forms return without a value and cannot be used in
    // a function that returns one.
    EXPECT_TRUE(peer->running());
    return peer;
  }
  static FTPUtil client(const FtpPeer& peer) { return FTPUtil(peer.url(), "tester", "secret"); }

  testsupport::TempDir local;
};

TEST_F(FtpRoguePeers, AResumeTheServerIgnoredIsRefusedAndTheLocalFileKept) {
  const std::string served = testsupport::ReadFile(local.file("served.bin"));
  // The well-behaved server comes first, to show that the same 300-byte part can be completed when
  // the restart offset is honoured.
  auto honest = start({});
  testsupport::WriteFile(local.file("part.bin"), served.substr(0, 300));
  EXPECT_TRUE(client(*honest).Download("data.bin", local.file("part.bin")));
  EXPECT_EQ(testsupport::ReadFile(local.file("part.bin")), served);

  // This server takes the REST but sends the file from its start. Appending that to the part would
  // give 300 + 1024 = 1324 bytes, so the download must throw and leave the 300 bytes alone.
  auto ignoring = start({"--ignore-rest"});
  testsupport::WriteFile(local.file("part.bin"), served.substr(0, 300));
  EXPECT_THROW(client(*ignoring).Download("data.bin", local.file("part.bin")), FtpException);
  EXPECT_TRUE(inOrder(ignoring->commands(), "REST 300", "RETR data.bin"));
  EXPECT_EQ(testsupport::ReadFile(local.file("part.bin")), served.substr(0, 300));
}

TEST_F(FtpRoguePeers, ASizeReplyThatIsNotASizeIsRefused) {
  // In turn: a number too large for 64 bits, a negative one, digits followed by letters, and no
  // number at all.
  for (const std::string reply : {"213 99999999999999999999999", "213 -5", "213 12ab", "213 "}) {
    SCOPED_TRACE(reply);
    auto peer = start({"--size-reply", reply});
    EXPECT_THROW(client(*peer).GetFileSize("data.bin"), FtpException);
  }
  auto peer = start({"--size-reply", "213 123456789012"});
  // The value exceeds 32 bits, so this also fails if the size is narrowed on the way.
  EXPECT_EQ(client(*peer).GetFileSize("data.bin"), 123456789012);
}

TEST_F(FtpRoguePeers, AListingPastItsCapIsRefused) {
  auto peer = start({});
  FTPUtil ftp = client(*peer);
  EXPECT_EQ(ftp.GetFileList().size(), 40u);  // some 500 bytes
  // The same client and server succeeded just above, so the lowered cap is the only thing that can
  // make the second call fail.
  ftp.SetMaxListingBytes(100);
  try {
    ftp.GetFileList();
    ADD_FAILURE() << "the listing was taken";
  } catch (const FtpException& e) {
    EXPECT_NE(std::string(e.what()).find("longer than 100 bytes"), std::string::npos) << e.what();
  }
}

// A server that sends 4 bytes a second beats the low-speed guard for ever; the transfer limit ends it.
TEST_F(FtpRoguePeers, ATrickledListingEndsAtTheTransferTimeLimit) {
  auto peer = start({"--drip"});
  FTPUtil ftp = client(*peer);
  ftp.SetTimeout(std::chrono::seconds(3));
  // This limits the whole transfer however steadily bytes arrive, and at 2 seconds it falls due
  // before the 3-second timeout.
  ftp.SetTransferTimeLimit(std::chrono::seconds(2));
  EXPECT_THROW(ftp.GetFileList(), FtpException);
}

}  // namespace

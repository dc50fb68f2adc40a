// Log texts on the console: rich-text tags become terminal styles on a terminal and vanish elsewhere,
// while handlers, the recorder and the daily file keep the text as written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/detail/ConsoleText.h"

namespace {

using engine::detail::ConsoleKind;
using engine::detail::consoleText;

struct ConsoleCase {
  const char* name;
  const char* text;
  const char* plain;
  const char* terminal;
};

// Hex pairs become decimal channels, so 90 turns into 144, and an alpha pair is dropped. Code 39
// returns to the default colour, while closing a nested colour repeats the outer one. Texts that
// emitted any style end in a full reset (code 0), and those without one get no escape codes.
const ConsoleCase kCases[] = {
    {"no tags", "plain text", "plain text", "plain text"},
    {"hex colour", "<color=#909090>[INFO]</color> ok", "[INFO] ok",
     "\x1b[38;2;144;144;144m[INFO]\x1b[39m ok\x1b[0m"},
    {"hex colour with alpha", "<color=#008080ff>x</color>", "x", "\x1b[38;2;0;128;128mx\x1b[39m\x1b[0m"},
    {"named colour", "<color=orange>w</color>", "w", "\x1b[38;2;255;165;0mw\x1b[39m\x1b[0m"},
    {"quoted colour", "<color=\"red\">e</color>", "e", "\x1b[38;2;255;0;0me\x1b[39m\x1b[0m"},
    {"nested colours restore the outer one", "<color=red>a<color=#00ff00>b</color>c</color>", "abc",
     "\x1b[38;2;255;0;0ma\x1b[38;2;0;255;0mb\x1b[38;2;255;0;0mc\x1b[39m\x1b[0m"},
    {"unknown colour keeps the default", "<color=sunset>s</color>", "s", "\x1b[39ms\x1b[39m\x1b[0m"},
    {"bold and italic", "<b>b</b><i>i</i>", "bi", "\x1b[1mb\x1b[22m\x1b[3mi\x1b[23m\x1b[0m"},
    {"size and material have no terminal form", "<size=40>big</size><material=2>m</material>", "bigm",
     "bigm"},
    {"a tag left open is closed at the line end", "<b><color=red>x", "x",
     "\x1b[1m\x1b[38;2;255;0;0mx\x1b[0m"},
    {"not tags stay", "a < b, <bold>, <color=red", "a < b, <bold>, <color=red", "a < b, <bold>, <color=red"},
    {"chinese text between tags", "<color=red>被除数为零</color>", "被除数为零",
     "\x1b[38;2;255;0;0m被除数为零\x1b[39m\x1b[0m"},
};

TEST(ConsoleText, RendersOrStripsTheTags) {
  for (const auto& c : kCases) {
    EXPECT_EQ(consoleText(c.text, ConsoleKind::Plain), c.plain) << c.name;
    EXPECT_EQ(consoleText(c.text, ConsoleKind::Terminal), c.terminal) << c.name;
  }
}

// Standard output pointed at another descriptor for the life of the object.
class StdoutTo {
 public:
  // The duplicate has to be made before the body runs, since dup2 then replaces what standard
  // output points to.
  explicit StdoutTo(int fd) : saved_(dup(STDOUT_FILENO)) {
    // Text still in the stdio buffer belongs to the old target and would otherwise come out in the
    // new one.
    std::fflush(stdout);
    dup2(fd, STDOUT_FILENO);
  }
  ~StdoutTo() {
    // Flushed before the switch back, so that what was printed during the redirect reaches its
    // target and not the restored output.
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }
  // A copy would restore and close the same saved descriptor a second time.
  StdoutTo(const StdoutTo&) = delete;
  StdoutTo& operator=(const StdoutTo&) = delete;

 private:
  int saved_;
};

std::string readAvailable(int fd) {
  std::string text;
  char buffer[512];
  // The loop ends at end of file, or at an error such as an empty non-blocking pipe, and returns
  // what was collected until then.
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  return text;
}

class ConsoleSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(true);
  }
  void TearDown() override { engine::Log::resetForTests(); }

  static constexpr char kText[] = "<color=#909090>[INFO]</color>ready";
};

TEST_F(ConsoleSinkTest, APipeGetsTheBareText) {
  int fds[2];
  // Non-blocking, so that a missing log line makes the comparison fail and doesn't leave the read
  // waiting.
  ASSERT_EQ(pipe2(fds, O_NONBLOCK), 0);
  {
    // The inner scope ends the redirect before the pipe is read. Its destructor flushes the line
    // into the pipe and drops the extra write end that standard output held.
    StdoutTo redirect(fds[1]);
    engine::Log::info(kText);
  }
  close(fds[1]);
  EXPECT_EQ(readAvailable(fds[0]), "[game] Info: [INFO]ready\n");
  close(fds[0]);
  ASSERT_EQ(engine::Log::recorded().size(), 1u);
  EXPECT_EQ(engine::Log::recorded()[0].text, kText);  // the recorder, like handlers and files, keeps it
}

TEST_F(ConsoleSinkTest, ATerminalGetsColours) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  // The terminal side can be opened only after access has been granted and the pair unlocked.
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  {
    StdoutTo redirect(terminal);
    engine::Log::info(kText);
  }
  // The line reaches the master side asynchronously: block until it is whole, the terminal still open.
  std::string shown;
  char buffer[512];
  // A read may return only part of the line, so pieces are gathered until the newline appears.
  for (ssize_t n; shown.find('\n') == std::string::npos && (n = read(master, buffer, sizeof buffer)) > 0;)
    shown.append(buffer, static_cast<size_t>(n));
  close(terminal);
  close(master);
  // This searches for the text instead of comparing everything, because a terminal may change the
  // line ending on its way through.
  EXPECT_NE(shown.find("[game] Info: \x1b[38;2;144;144;144m[INFO]\x1b[39mready\x1b[0m"), std::string::npos)
      << shown;
  EXPECT_EQ(shown.find("<color"), std::string::npos) << shown;
}

}  // namespace

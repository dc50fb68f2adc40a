// The data-folder lock: one holder at a time, made folders, and the failures it names.
#include "engine/save/DataFolderLock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "support/FaultyCalls.h"
#include "support/RunProgram.h"

namespace {

using engine::DataFolderLock;
using testsupport::TempDir;

// Takes the lock through DataFolderLock::acquire, which hands back an optional holder and, when
// refused, puts the reason in the error string passed to it. A second holder in the same process
// stands in for another process, then a missing folder is made, then a table of refusals is run.
// Two of the refusals come from real files in the way, and two from system calls that FaultyCalls
// makes fail.
TEST(DataFolderLock, OneHolderAtATimeUntilItGoes) {
  TempDir dir;
  std::string error;
  auto first = DataFolderLock::acquire(dir.path(), error);
  ASSERT_TRUE(first.has_value()) << error;
  // A second open of the folder is a second holder, as another process would be.
  EXPECT_FALSE(DataFolderLock::acquire(dir.path(), error).has_value());
  EXPECT_EQ(error, "another quarnfell is using the data folder " + dir.path().string());
  // Destroying the holder is the only release there is here, so the acquire below succeeds only if
  // the destructor gives the lock up.
  first.reset();
  EXPECT_TRUE(DataFolderLock::acquire(dir.path(), error).has_value()) << error;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // the lock writes nothing there
}

TEST(DataFolderLock, AMissingFolderIsMade) {
  TempDir dir;
  std::string error;
  // Neither "a" nor "a/b" exists yet, so the missing parent has to be made as well.
  EXPECT_TRUE(DataFolderLock::acquire(dir.file("a/b"), error).has_value()) << error;
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("a/b")));
}

TEST(DataFolderLock, FailuresSayWhatStandsInTheWay) {
  TempDir dir;
  testsupport::WriteFile(dir.file("file"), "x");
  struct Case {
    const char* name;
    std::filesystem::path folder;
    std::vector<testsupport::Fault> faults;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"a file", dir.file("file"), {}, "the data folder " + dir.file("file").string() + " is not a folder"},
      {"under a file",
       dir.file("file/data"),
       {},
       "cannot create the data folder " + dir.file("file/data").string()},
      {"not opened",
       dir.path(),
       {{testsupport::Call::Open, "", EACCES}},
       "cannot open the data folder " + dir.path().string() + ": Permission denied"},
      {"lock refused",
       dir.path(),
       {{testsupport::Call::Flock, "", ENOLCK}},
       "cannot lock the data folder " + dir.path().string() + ": No locks available"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An optional, so that the two cases without a fault run on the real calls. It is made anew
    // each round, so one case's fault does not reach the next.
    std::optional<testsupport::FaultyCalls> faulty;
    if (!c.faults.empty()) faulty.emplace(c.faults[0]);
    std::string error;
    EXPECT_FALSE(DataFolderLock::acquire(c.folder, error).has_value());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the message may go on with more detail.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

}  // namespace

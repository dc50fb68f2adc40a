// Files of the data folder written beside the save: never through what is planted under their names.
#include "engine/save/FileWrites.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/Frame.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

// Checks that appendToFile, writeFileAfresh and Frame::writePng leave a file of their own under
// the name given, and do not write through a symbolic link standing there. The fixture gives each
// test a fresh folder, and PlantLink points "out" at a victim file holding "keep". A write that
// followed the link would change the victim, so the tests read both names afterwards.
class FileWritesTest : public ::testing::Test {
 protected:
  fs::path file() const { return folder.file("out"); }
  fs::path victim() const { return folder.file("victim"); }
  void PlantLink() {
    WriteFile(victim(), "keep");
    // This throws if the name is taken, so a test that has already written file() removes it
    // before planting.
    fs::create_symlink(victim(), file());
  }
  testsupport::TempDir folder;
};

TEST_F(FileWritesTest, AppendsGoToARegularFileAndNeverThroughALink) {
  std::string error;
  ASSERT_TRUE(engine::appendToFile(file(), "a\n", error)) << error;
  ASSERT_TRUE(engine::appendToFile(file(), "b\n", error)) << error;
  EXPECT_EQ(ReadFile(file()), "a\nb\n");

  fs::remove(file());
  PlantLink();
  ASSERT_TRUE(engine::appendToFile(file(), "c\n", error)) << error;
  EXPECT_EQ(ReadFile(victim()), "keep");
  // symlink_status looks at the entry itself. Plain status would follow a link and call it a
  // regular file too.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
  EXPECT_EQ(ReadFile(file()), "c\n");
}

TEST_F(FileWritesTest, AppendsRefuseAPipeOrAFolderAtOnce) {
  for (const std::function<void()>& plant : std::initializer_list<std::function<void()>>{
           [&] { ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0); }, [&] { fs::create_directory(file()); }}) {
    fs::remove_all(file());
    plant();
    std::string error;
    // Opening a pipe for writing normally waits for a reader, and none comes here, so the call has
    // to refuse instead of waiting.
    EXPECT_FALSE(engine::appendToFile(file(), "x\n", error));
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(FileWritesTest, AFreshFileAndAFrameReplaceALinkUnderTheirName) {
  PlantLink();
  const unsigned char bytes[] = {'n', 'e', 'w'};
  std::string error;
  ASSERT_TRUE(engine::writeFileAfresh(file(), bytes, error)) << error;
  EXPECT_EQ(ReadFile(victim()), "keep");
  EXPECT_EQ(ReadFile(file()), "new");

  fs::remove(file());
  PlantLink();
  engine::render::Frame frame;
  frame.resize(2, 2);
  ASSERT_TRUE(frame.writePng(file().string()));
  EXPECT_EQ(ReadFile(victim()), "keep");
  // A PNG begins with the byte 0x89, and the three letters follow at offset 1.
  EXPECT_EQ(ReadFile(file()).substr(1, 3), "PNG");
}

}  // namespace

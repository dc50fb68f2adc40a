/*
 * Checks the file helpers against real files in a temporary folder, and the text forms of version
 * and checksum lists mostly in memory. Test trees are built by touch(), which itself writes
 * through FileHelper::WriteString, so a fault in writing can surface in tests about something
 * else. Several operations report through the engine log instead of a return value, and those
 * tests search the recorded entries. Missing input is treated in different ways across the
 * helpers, as an empty optional, an empty table, a log entry or an exception, and the tests fix
 * which applies where.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "extras/FileHelper.h"
#include "support/RunProgram.h"

namespace fs = std::filesystem;
using PelkFramework::ABFileInfo;
using PelkFramework::Foundation::FileHelper;
using PelkFramework::Foundation::SearchOption;
using testsupport::TempDir;

namespace {

// Needs only the log and a folder, so it does without the engine harness. The test framework
// builds a new fixture object for each test, which gives each its own TempDir, while the log is
// shared and has to be reset in SetUp.
class FileHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
  }
  std::string at(const std::string& relative) const { return (dir.path() / relative).string(); }
  // Relies on WriteString creating missing parent folders: touch("sub/b.txt") works without any
  // earlier Mkdir.
  void touch(const std::string& relative, const std::string& content = "x") const {
    FileHelper::WriteString(at(relative), content);
  }
  TempDir dir;
};

TEST(FileHelperNames, OnlyRelativeNamesInsideTheirFolderAreSafe) {
  // Two dots are refused only as a whole path component, so "..name" passes while "a/../x" fails
  // although it would resolve inside the folder. The explicit length 3 keeps the embedded zero
  // byte; without it the string would end after "a" and count as a good name.
  const std::vector<std::pair<std::string, bool>> cases = {{"a/b", true},
                                                           {"file.txt", true},
                                                           {"..name", true},
                                                           {"../x", false},
                                                           {"a/../x", false},
                                                           {"..", false},
                                                           {"/x", false},
                                                           {"C:x", false},
                                                           {"c:\\x", false},
                                                           {"a\\b", false},
                                                           {std::string("a\0b", 3), false},
                                                           {"", false}};
  for (const auto& [name, safe] : cases) EXPECT_EQ(FileHelper::IsSafeName(name), safe) << name;
  // "/tmp/.." and "/." name the root only after they are resolved, so comparing the raw text with
  // "/" would not be enough.
  for (const std::string root : {"/", "//", "/tmp/..", "/."})
    EXPECT_TRUE(FileHelper::IsFilesystemRoot(root)) << root;
  EXPECT_FALSE(FileHelper::IsFilesystemRoot("/tmp"));
}

TEST_F(FileHelperTest, ListsBySuffixWithOrWithoutItsDot) {
  touch("a.txt");
  touch("sub/b.txt");
  // Guards against matching ".txt" anywhere in the name rather than at its end.
  touch("sub/c.txtx");
  touch("d.png");
  // Comparing vectors fixes the order of the results too, not just their membership.
  const std::vector<std::string> expected = {at("a.txt"), at("sub/b.txt")};
  EXPECT_EQ(FileHelper::GetAllChildFiles(dir.path().string(), "txt"), expected);
  EXPECT_EQ(FileHelper::GetAllChildFiles(dir.path().string(), ".txt"), expected);
  EXPECT_EQ(FileHelper::GetAllChildFiles(dir.path().string(), "txt", SearchOption::TopDirectoryOnly),
            std::vector<std::string>{at("a.txt")});
  EXPECT_EQ(FileHelper::GetAllChildFiles(dir.path().string()).size(), 4u);
}

TEST_F(FileHelperTest, PathsSizesAndWalks) {
  EXPECT_EQ(FileHelper::FormatPath("C:\\assets\\ui\\"), "C:/assets/ui");
  touch("k/two.bin", std::string(2048, 'z'));
  EXPECT_EQ(FileHelper::GetFileSize(at("k/two.bin")), 2048);
  // 2048 / 1024 is exactly 2 in a float, so plain equality is fine here.
  EXPECT_EQ(FileHelper::GetFileSizeKB(at("k/two.bin")), 2.f);
  EXPECT_THROW(FileHelper::GetFileSize(at("missing")), fs::filesystem_error);

  touch("w/a.txt");
  touch("w/a.txt.meta");
  touch("w/s/b.txt");
  touch("w/.idea/c.txt");
  std::vector<std::string> files, paths;
  // The walk leaves out .meta files and does not enter .idea, so neither c.txt nor its folder
  // appears. Files and subfolders go to separate lists, and the starting folder is not listed.
  FileHelper::Recursive(at("w"), &files, &paths);
  EXPECT_EQ(files, (std::vector<std::string>{at("w/a.txt"), at("w/s/b.txt")}));
  EXPECT_EQ(paths, std::vector<std::string>{at("w/s")});
  FileHelper::Recursive("", &files, &paths);
  EXPECT_TRUE(engine::Log::contains("Recursive 传入的参数错误!", engine::LogLevel::Error));
}

TEST_F(FileHelperTest, FoldersAreMadeCopiedClearedAndRemoved) {
  touch("src/a.txt", "A");
  touch("src/a.txt.meta");
  touch("src/deep/b.txt", "B");
  touch("src/.idea/x");
  // Copying leaves out the same things as the walk: .meta files and the .idea folder.
  FileHelper::CopyDir(at("src"), at("dst"));
  EXPECT_EQ(FileHelper::ReadString(at("dst/a.txt")), "A");
  EXPECT_EQ(FileHelper::ReadString(at("dst/deep/b.txt")), "B");
  EXPECT_FALSE(FileHelper::IsFileExist(at("dst/a.txt.meta")));
  EXPECT_FALSE(FileHelper::IsDirectoryExist(at("dst/.idea")));

  FileHelper::CopyFile(at("src/a.txt"), at("copy/one/a.txt"), false);
  // The target exists by now, so a copy without the overwrite flag throws; the next call shows
  // that the flag alone lifts this.
  EXPECT_THROW(FileHelper::CopyFile(at("src/deep/b.txt"), at("copy/one/a.txt"), false), fs::filesystem_error);
  FileHelper::CopyFile(at("src/deep/b.txt"), at("copy/one/a.txt"), true);
  EXPECT_EQ(FileHelper::ReadString(at("copy/one/a.txt")), "B");

  // An existing folder keeps its contents unless the second argument asks for it to be emptied.
  FileHelper::Mkdir(at("dst"));
  EXPECT_TRUE(FileHelper::IsFileExist(at("dst/a.txt")));
  FileHelper::Mkdir(at("dst"), true);
  EXPECT_TRUE(fs::is_empty(at("dst")));
  // ClearDir empties the folder but leaves it in place, whereas RmDir removes the folder itself.
  FileHelper::ClearDir(at("src"));
  EXPECT_TRUE(fs::is_empty(at("src")));
  FileHelper::RmDir(at("src"));
  EXPECT_FALSE(FileHelper::IsDirectoryExist(at("src")));
  // Deleting a file that is not there must pass without an exception.
  FileHelper::DeleteFile(at("nothing-here"));
}

TEST_F(FileHelperTest, PruningComparesFileNamesAndNeverWipesARoot) {
  touch("ref/keep.txt");
  touch("check/keep.txt");
  touch("check/extra.txt");
  touch("check/sub/extra.txt");
  // The reference comes first and the folder to prune second. Files directly in the second folder
  // whose names are absent from the first are deleted, so the order of the arguments decides which
  // side loses files.
  FileHelper::RidOfUnNecessaryFile(at("ref"), at("check"));
  EXPECT_TRUE(FileHelper::IsFileExist(at("check/keep.txt")));
  EXPECT_FALSE(FileHelper::IsFileExist(at("check/extra.txt")));
  EXPECT_TRUE(FileHelper::IsFileExist(at("check/sub/extra.txt")));  // subfolders are not compared
  EXPECT_TRUE(engine::Log::contains("清除完成！", engine::LogLevel::Info));

  // Without a reference nothing counts as needed, so the target loses everything, subfolders
  // included. The folder itself stays, as the next two checks show.
  FileHelper::RidOfUnNecessaryFile(at("no-reference"), at("check"));
  EXPECT_TRUE(FileHelper::IsDirectoryExist(at("check")));
  EXPECT_TRUE(fs::is_empty(at("check")));
  EXPECT_TRUE(engine::Log::contains("参考路径不存在，删除目标路径整个目录", engine::LogLevel::Info));

  FileHelper::RidOfUnNecessaryFile(at("no-reference"), at("missing"));
  EXPECT_TRUE(engine::Log::contains("目标路径不存在", engine::LogLevel::Info));

  // The refusal rests on IsFilesystemRoot, checked first so that a fault here cannot reach the wipe.
  ASSERT_TRUE(FileHelper::IsFilesystemRoot("/"));
  // The missing reference selects the branch that empties the target, which is the branch that has
  // to refuse a root.
  FileHelper::RidOfUnNecessaryFile(at("no-reference"), "/");
  EXPECT_TRUE(engine::Log::contains("refuses to empty a filesystem root", engine::LogLevel::Error));
  EXPECT_TRUE(fs::exists("/tmp"));
}

TEST_F(FileHelperTest, WholeFilesAndChecksums) {
  // An absent file gives no value at all, which keeps it distinct from a file that exists but is
  // empty.
  EXPECT_EQ(FileHelper::ReadBytes(at("none")), std::nullopt);
  EXPECT_EQ(FileHelper::ReadString(at("none")), std::nullopt);
  EXPECT_EQ(FileHelper::GetMD5Hash(at("none")), std::nullopt);
  FileHelper::WriteString(at("t/lines.txt"), "one\r\ntwo\nthree");
  EXPECT_EQ(FileHelper::ReadString(at("t/lines.txt")), "one\r\ntwo\nthree");

  // The cast names the byte buffer overload. A null buffer has no checksum, while an empty one has
  // the well-known MD5 of zero bytes checked below.
  EXPECT_EQ(FileHelper::GetMD5Hash(static_cast<const std::vector<uint8_t>*>(nullptr)), std::nullopt);
  const std::vector<uint8_t> empty;
  EXPECT_EQ(FileHelper::GetMD5Hash(&empty), "d41d8cd98f00b204e9800998ecf8427e");

  // Longer than 64 KiB, so reading in blocks of up to that size would take more than one pass.
  // Because 7 is odd, i * 7 + 3 runs through all 256 byte values before it repeats.
  std::vector<uint8_t> bytes(70000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  FileHelper::WriteBytes(at("t/blob.bin"), bytes);
  // The md5sum program supplies an independent reference and must be installed. Its output starts
  // with the 32 hex digits, followed by the file name, hence the substr below.
  ASSERT_EQ(testsupport::RunProgram({"md5sum", at("t/blob.bin")}, "", at("md5.txt")), 0);
  const std::string reference = testsupport::ReadFile(at("md5.txt")).substr(0, 32);
  EXPECT_EQ(FileHelper::GetMD5Hash(at("t/blob.bin")), reference);
}

TEST(VersionLists, SizesRoundTripExactlyAndOddLinesAreSkipped) {
  // 16777217 is 2^24 + 1, the first whole number a float cannot hold; a size passing through one
  // would come back as 16777216. The 0.1 checks that fractions are written briefly and still read
  // back equal.
  const std::vector<ABFileInfo> list = {{"big.ab", "0123", 16777217.0, 12.5},
                                        {"ui/small.ab", "abcd", 1024, 0.1}};
  const std::string text = FileHelper::GenVersionInfoString(list);
  EXPECT_EQ(text, "big.ab:0123:16777217:12.5\nui/small.ab:abcd:1024:0.1\n");
  // Lines with five fields, none or two are skipped because the format needs exactly four.
  auto read = FileHelper::ReadABVersionFromText(text + "bad:name:x:1:2\n\nshort:line\n");
  ASSERT_EQ(read.count(), 2u);
  EXPECT_EQ(read.at("big.ab"), list[0]);
  EXPECT_EQ(read.at("ui/small.ab"), list[1]);
  EXPECT_EQ(FileHelper::GenVersionInfoString(read), text);
  EXPECT_EQ(FileHelper::ReadABVersionFromText(std::nullopt).count(), 0u);
  EXPECT_THROW(FileHelper::ReadABVersionFromText("a:m:1:1\na:m:2:2\n"), std::invalid_argument);
  // Four fields with an unreadable number throw, unlike a line with the wrong number of fields. A
  // repeated name throws as well.
  EXPECT_THROW(FileHelper::ReadABVersionFromText("a:m:one:1\n"), engine::text::FormatError);
}

TEST(ChecksumLists, KeepTheCarriageReturnOfWindowsLineEnds) {
  auto table = FileHelper::ReadMD5FromText("a.ab:111\r\nb.ab:222\r\nno-colon\r\n");
  ASSERT_EQ(table.count(), 2u);
  // Only the line feed ends a line, so the value is four characters long and does not equal a
  // plain "111".
  EXPECT_EQ(table.at("a.ab"), "111\r");
  EXPECT_EQ(table.at("b.ab"), "222\r");
  EXPECT_THROW(FileHelper::ReadMD5FromText("a:1\na:2\n"), std::invalid_argument);
  EXPECT_EQ(FileHelper::ReadMD5FromText(std::nullopt).count(), 0u);
}

TEST_F(FileHelperTest, VersionFilesAreReplacedWhole) {
  engine::Dictionary<std::string, ABFileInfo> table;
  table.add("x.ab", {"x.ab", "ff", 1, 2});
  // The old file holds two other entries, so the count of 1 after reading back proves the write
  // replaced it and did not append.
  FileHelper::WriteString(at("v/version.txt"), "old:old:0:0\nstale:s:1:1\n");
  FileHelper::WriteVersionInfo(at("v/version.txt"), table);
  auto back = FileHelper::ReadABVersionInfo(at("v/version.txt"));
  ASSERT_EQ(back.count(), 1u);
  EXPECT_EQ(back.at("x.ab"), table.at("x.ab"));
  EXPECT_EQ(FileHelper::ReadABVersionInfo(at("v/none.txt")).count(), 0u);
  EXPECT_EQ(FileHelper::ReadMD5Info(at("v/none.txt")).count(), 0u);
}

}  // namespace

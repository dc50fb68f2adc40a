/*
 * Fetches one listed file per call in two stages. FetchListed checks the name and looks up its
 * checksum straight away, then starts the Fetch coroutine, which downloads, verifies and renames
 * across frames. Both report through the same callback, so a refusal reaches it before FetchListed
 * returns and other outcomes come from the coroutine.
 */
#include "extras/HotUpdateFetcher.h"

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "extras/FileHelper.h"

namespace PelkFramework {

using Helper = Foundation::FileHelper;

void HotUpdateFetcher::FetchListed(const std::string& baseUrl, const std::string& folder,
                                   const std::string& checksumList, const std::string& name, Done done) {
  auto finish = [&done](Outcome outcome) {
    if (done) done(outcome);
  };
  if (!Helper::IsSafeName(name)) {
    engine::Log::error("热更新文件名不安全，已拒绝：" + name);
    finish(Outcome::Refused);
    return;
  }
  std::string expected;
  // A listed name with an empty checksum is refused like an unlisted one, since there would be
  // nothing to compare against.
  if (!Helper::ReadMD5FromText(checksumList).tryGet(name, expected) || expected.empty()) {
    engine::Log::error("热更新文件不在校验列表中，已拒绝：" + name);
    finish(Outcome::Refused);
    return;
  }
  startRoutine(Fetch(baseUrl + "/" + name, folder + "/" + name, expected, std::move(done)));
}

// The parameters are taken by value because the coroutine outlives the references its caller was
// given.
engine::Routine HotUpdateFetcher::Fetch(std::string url, std::string target, std::string expectedMd5,
                                        Done done) {
  auto finish = [&done](Outcome outcome) {
    if (done) done(outcome);
  };
  std::shared_ptr<engine::WebRequest> request = engine::WebRequest::get(url)->send();
  while (!request->isDone()) co_await engine::NextFrame{};
  if (request->result() != engine::WebRequest::Result::Success) {
    engine::Log::error("热更新下载失败：" + url + " " + request->error());
    finish(Outcome::Failed);
    co_return;
  }
  // Written beside the target first, so an unchecked file is never where the loader looks.
  const std::string download = target + ".download";
  Helper::WriteBytes(download, request->data());
  const std::optional<std::string> actual = Helper::GetMD5Hash(download);
  // A missing hash counts as a mismatch. The comparison is exact, so the list must use the same
  // letter case as GetMD5Hash.
  if (!actual || *actual != expectedMd5) {
    Helper::DeleteFile(download);
    engine::Log::error("热更新文件校验失败，已删除：" + url);
    finish(Outcome::Mismatch);
    co_return;
  }
  Helper::DeleteFile(target);
  std::error_code ec;
  std::filesystem::rename(download, target, ec);
  if (ec) {
    Helper::DeleteFile(download);
    engine::Log::error("热更新文件无法放入下载目录：" + target);
    finish(Outcome::Failed);
    co_return;
  }
  finish(Outcome::Kept);
}

}  // namespace PelkFramework

// The process around the game: a quit and a restart later on the clock, a kill during a save, the loss
// of the network, and the next day.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/ScenarioSteps.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/WexCommonUtilMgr.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/time/Time.h"

namespace scenario {

namespace {

namespace fs = std::filesystem;
using std::chrono::hours;

// What a restart must bring back exactly as saved.
constexpr const char* kKeptFields[] = {
    "pveLv",          "diamond",        "ballDecks", "hadGuideIds", "language",      "suiPian_skin",
    "suiPian_ball",   "boomCount",      "skills",    "powers",      "curBallSkinId", "unlockAirVehicleDic",
    "firstLoginTime", "grantedOrderIds"};

// Compares field by field, so a failure names the field that changed. A field missing from a
// record reads as null: missing on both sides counts as equal, missing on one side fails unless
// the other holds null.
void CheckKept(ScenarioRun& run, const engine::SaveJson& saved, const engine::SaveJson& now,
               const std::string& when) {
  for (const char* field : kKeptFields)
    run.Check(saved.value(field, engine::SaveJson()) == now.value(field, engine::SaveJson()),
              when + ": the saved " + field + " came back changed");
}

// Binary mode keeps the bytes exactly as they are on disk. A file that cannot be opened gives an
// empty vector, not an error.
std::vector<char> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file with the first `count` bytes, so a count below the size leaves a part-written
// file. `count` must not exceed `bytes.size()`. The stream closes on return, before the caller
// goes on.
void Write(const fs::path& file, const std::vector<char>& bytes, std::size_t count) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(count));
}

}  // namespace

// Compares three records: `before` is only a lower bound for the gold, `quitSave` is the exact
// reference, and `restarted` is what the boot made of it.
void RestartLater(ScenarioRun& run) {
  const engine::SaveJson before = run.SavedRecord();
  // What the quit left in the file is the progress the boot must bring back exactly; the frames between
  // the read above and the quit may still pay a few coins.
  std::optional<engine::SaveJson> quitSave;
  run.Restart(std::chrono::duration_cast<std::chrono::seconds>(hours(2)),
              [&](const fs::path&) { quitSave = run.screen.SavedRecord(); });
  // Read before any frame is played here: coins earned in the second below would break the exact
  // gold comparison.
  const auto restarted = run.screen.SavedRecord();
  run.screen.Play(1.f);
  run.Check(quitSave.has_value(), "the quit wrote no readable save");
  run.Check(restarted.has_value(), "the restart wrote no readable save");
  // Both records are dereferenced from here on; the checks above have already reported a missing
  // one.
  if (!quitSave || !restarted) return;
  const engine::SaveJson& saved = *quitSave;
  CheckKept(run, saved, *restarted, "after two hours away");
  run.Check(Amount(*restarted, "money") == Amount(saved, "money"),
            "the restart changed the saved gold: " + restarted->value("money", engine::SaveJson()).dump() +
                " after " + saved.value("money", engine::SaveJson()).dump());
  run.Check(Amount(saved, "money") >= Amount(before, "money"), "the quit saved less gold than the game had");
  run.Check(Int(*restarted, "loginDay_ach") == Int(saved, "loginDay_ach"),
            "a restart on the same day counted another login day");
  run.Check(run.screen.WindowName() == "UIOfflineWindow",
            "two hours away opened " +
                (run.screen.WindowName().empty() ? "no window" : run.screen.WindowName()) +
                " instead of the offline income window");
  // The remaining steps need this window, and its absence is already reported.
  if (run.screen.WindowName() != "UIOfflineWindow") return;
  // The plain reward's button shows after a short delay; the gold lands with the coin fly-in.
  run.screen.PlayUntil([&] { return run.screen.ShownInWindow("bg/gainBtn") != nullptr; }, 5.f);
  // The tap is the check's own argument, so taking out the check would also take out the tap that
  // collects the reward.
  run.Check(run.screen.TapInWindow("bg/gainBtn"), "the offline window shows no gain button");
  run.screen.Play(3.f);
  const engine::SaveJson paid = run.SavedRecord();
  run.Check(Amount(paid, "money") > Amount(saved, "money"),
            "the offline income paid no gold: " + paid.value("money", engine::SaveJson()).dump() + " after " +
                saved.value("money", engine::SaveJson()).dump());
}

// A copy of the last completed save; the game then plays on and saves again, and is killed at a random
// moment of that save's writing: its new file part-written, or written with the backup part-written.
void KillDuringSave(ScenarioRun& run) {
  const engine::SaveJson completed = run.SavedRecord();
  const fs::path save = run.host.DataFolder() / PlayerMgr::kFileName;
  // Read straight after the record, with no play in between, so that the bytes and `completed`
  // describe the same save.
  const std::vector<char> completedBytes = Bytes(save);
  run.screen.Play(5.f);
  const engine::SaveJson later = run.SavedRecord();
  const std::vector<char> laterBytes = Bytes(save);
  std::mt19937 random(std::random_device{}());
  const bool inTheBackup = std::uniform_int_distribution<int>(0, 1)(random) == 1;
  // The range ends one byte short of the full size, so the cut file is never whole: 5000 bytes
  // give 0 to 4999. The test for empty keeps `size() - 1` from wrapping around to a huge number.
  const std::size_t written =
      std::uniform_int_distribution<std::size_t>(0, laterBytes.empty() ? 0 : laterBytes.size() - 1)(random);
  run.Restart(std::chrono::seconds(10), [&](const fs::path& folder) {
    fs::path tmp = folder / PlayerMgr::kFileName;
    tmp += ".tmp";
    // Puts the older save back over whatever the quit left, so that the later progress exists only
    // in the temporary file.
    Write(folder / PlayerMgr::kFileName, completedBytes, completedBytes.size());
    if (inTheBackup) {
      Write(tmp, laterBytes, laterBytes.size());
      fs::path backup = folder / PlayerMgr::kFileName;
      backup += ".bak.tmp";
      // `written` was drawn for the later save's size, so the remainder fits it to this one: with
      // 100 bytes here, 250 % 101 writes 48. The + 1 allows a full copy and avoids a division by
      // zero when the save is empty.
      Write(backup, completedBytes, written % (completedBytes.size() + 1));
    } else {
      Write(tmp, laterBytes, written);
    }
  });
  run.screen.Play(1.f);
  const auto restarted = run.screen.SavedRecord();
  run.Check(restarted.has_value(), "after the kill the restart found no readable save");
  if (!restarted) return;
  // The reference is the older save, so the kept fields must also hold still during the five
  // seconds of play; gold may grow in that time and gets only a lower bound.
  CheckKept(run, completed, *restarted, "after a kill during a save");
  run.Check(Amount(*restarted, "money") >= Amount(completed, "money"), "after the kill gold was lost");
  (void)later;
}

void NetworkLoss(ScenarioRun& run) {
  engine::Engine& engine = run.host.Engine();
  // An offline window still open is answered first, because the wait below recognises the network
  // window by the current window's name.
  if (run.screen.WindowName() == "UIOfflineWindow") run.screen.TapInWindow("bg/gainBtn");
  run.screen.Play(1.f);
  const auto& settings = WexCommonUtilMgr::Instance()->CommonUtil();
  // Missing settings count as no watcher. Returning here leaves the reachability untouched.
  if (!settings || !settings->isNeedNetwork) {
    run.NotDone(
        "the shipped settings (WexCommonUtil isNeedNetwork false) start no network watcher: a loss of "
        "the network pauses nothing");
    return;
  }
  engine.setReachability(engine::NetworkReachability::NotReachable);
  const bool shown = run.screen.PlayUntil([&] { return run.screen.WindowName() == "UINetworkWindow"; }, 30.f);
  run.Check(shown, "losing the network opened no network window");
  run.Check(engine::Time::timeScale() == 0.f, "the game plays on without the network");
  // Restored before the retry tap, and even when no window appeared, so the steps that follow have
  // a network again.
  engine.setReachability(engine::NetworkReachability::ReachableViaLocalArea);
  if (shown) {
    run.screen.Play(0.5f);
    run.screen.TapInWindow("Panel/AgainBtn");
  }
  const bool back = run.screen.PlayUntil([&] { return run.screen.WindowName() != "UINetworkWindow"; }, 30.f);
  run.Check(back, "the network window stays after the network came back");
  run.screen.Play(0.5f);
  run.Check(engine::Time::timeScale() == 1.f, "the game does not resume when the network is back");
}

// The next day: one more login day, and the leaderboard moves on.
void NextDay(ScenarioRun& run) {
  // Taken before the quit, which is enough here: gold is not compared, so coins earned in the last
  // frames do not matter.
  const engine::SaveJson saved = run.SavedRecord();
  run.Restart(std::chrono::duration_cast<std::chrono::seconds>(hours(24)));
  run.screen.Play(1.f);
  if (run.screen.WindowName() == "UIOfflineWindow") run.screen.TapInWindow("bg/gainBtn");
  run.screen.Play(1.f);
  const engine::SaveJson next = run.SavedRecord();
  // Exactly one more, so a day counted twice fails too: 3 must become 4, not 5.
  run.Check(Int(next, "loginDay_ach") == Int(saved, "loginDay_ach") + 1, "the next day counted no login day");
  run.Check(next.value("starRankingDatas", engine::SaveJson()) !=
                saved.value("starRankingDatas", engine::SaveJson()),
            "the leaderboard did not move on with the day");
  CheckKept(run, saved, next, "the next day");
}

}  // namespace scenario

/*
 * Turns a yes/no answer into the prefix of the table files. The two slots hold functions, not
 * answers, so the group is worked out again on each GetGoFile call.
 */
#include "data/tables/ABTestCtrl.h"

#include <utility>

#include "data/tables/Files.h"

namespace {

// A function-local static is built on first use, so a setter may run during static initialisation.
std::function<bool()>& PlatformQuestion() {
  static std::function<bool()> question;
  return question;
}

std::function<bool()>& TestAnswer() {
  static std::function<bool()> answer;
  return answer;
}

bool IsGroupA() {
  // The test's answer comes first and hides the platform's.
  if (TestAnswer()) return TestAnswer()();
  return !PlatformQuestion() || PlatformQuestion()();
}

}  // namespace

std::string ABTestCtrl::GetGoFile() {
  return IsGroupA() ? std::string() : std::string(Files::bTestPrefix);
}

void ABTestCtrl::SetPlatformQuestion(std::function<bool()> gameABTest) {
  PlatformQuestion() = std::move(gameABTest);
}

void ABTestCtrl::SetPlatformAnswer(std::function<bool()> gameABTest) {
  TestAnswer() = std::move(gameABTest);
}

void ABTestCtrl::ResetForTests() {
  TestAnswer() = nullptr;
}

/*
 * Picks the table file prefix from a replaceable yes/no answer, which is asked anew on each
 * GetGoFile call.
 */
#include "data/ABTestCtrl.h"

#include <utility>

#include "data/Files.h"
#include "platform/PlatformFactory.h"

namespace {

bool AskPlatform() {
  return PlatformFactory::Instance()->GameABTest();
}

std::function<bool()>& PlatformAnswer() {
  // Function-local, so it exists at first use whatever the static initialization order.
  static std::function<bool()> answer = AskPlatform;
  return answer;
}

}  // namespace

std::string ABTestCtrl::GetGoFile() {
  return PlatformAnswer()() ? std::string() : std::string(Files::bTestPrefix);
}

void ABTestCtrl::SetPlatformAnswer(std::function<bool()> gameABTest) {
  // An empty function restores the platform's answer.
  PlatformAnswer() = gameABTest ? std::move(gameABTest) : AskPlatform;
}

void ABTestCtrl::ResetForTests() {
  PlatformAnswer() = AskPlatform;
}

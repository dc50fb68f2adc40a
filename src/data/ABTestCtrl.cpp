#include "data/ABTestCtrl.h"

#include <utility>

#include "data/Files.h"

namespace {

std::function<bool()>& PlatformAnswer() {
  static std::function<bool()> answer = [] { return false; };
  return answer;
}

}  // namespace

std::string ABTestCtrl::GetGoFile() {
  return PlatformAnswer()() ? std::string() : std::string(Files::bTestPrefix);
}

void ABTestCtrl::SetPlatformAnswer(std::function<bool()> gameABTest) {
  PlatformAnswer() = std::move(gameABTest);
}

void ABTestCtrl::ResetForTests() {
  PlatformAnswer() = [] { return false; };
}

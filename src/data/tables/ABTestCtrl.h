#pragma once
// Chooses the A/B group of the run: the platform's A/B answer true is group A (plain table files),
// false is group B ("BTest_" files). The platform's question is connected at start-up (src/app); without
// it the run is group A, the answer of a platform layer that is not there. Tests may set their own answer.
// A static class rather than a scene controller: it holds no state, and the data check reads tables
// without an engine.
#include <functional>
#include <string>

class ABTestCtrl {
 public:
  static std::string GetGoFile();
  static void SetPlatformQuestion(std::function<bool()> gameABTest);
  static void SetPlatformAnswer(std::function<bool()> gameABTest);
  // Drops a test's answer; the connected question stays.
  static void ResetForTests();
};

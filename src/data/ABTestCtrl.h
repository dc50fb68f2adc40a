#pragma once
// Chooses the A/B group of the run: the platform's A/B answer true is group A (plain table files),
// false is group B ("BTest_" files). The answer is the platform bridge's; tests may set their own.
// A static class rather than a scene controller: it holds no state, and the data check reads tables
// without an engine.
#include <functional>
#include <string>

class ABTestCtrl {
 public:
  static std::string GetGoFile();
  static void SetPlatformAnswer(std::function<bool()> gameABTest);
  static void ResetForTests();
};

#pragma once
// Chooses the A/B group of the run: the platform's A/B answer true is group A (plain table files),
// false is group B ("BTest_" files). Until the platform bridge exists the answer comes from a settable
// function; the desktop answers false.
#include <functional>
#include <string>

class ABTestCtrl {
 public:
  static std::string GetGoFile();
  static void SetPlatformAnswer(std::function<bool()> gameABTest);
  static void ResetForTests();
};

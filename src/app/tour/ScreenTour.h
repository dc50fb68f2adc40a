#pragma once
// The screen tour: a picture of every screen of the game, each opened as the game opens it, in English,
// Simplified Chinese and Thai, written as <folder>/<screen>-<language>.png. Every stop boots the shipped
// program's start-up on a fresh data folder, switches the player's language, then plays its script: taps
// on what is shown, waits on unscaled time, and the set-up a screen needs (a window opened with its
// argument). Each feature adds its stops in its own file under src/app/tour (see TourStops.h).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// What a stop does, in order, one step a frame from the first frame after the start-up.
class TourScript {
 public:
  struct Step {
    enum class Kind { Do, Tap, Wait };
    Kind kind = Kind::Do;
    std::function<void()> action;  // Do
    std::string path;              // Tap: the object's name or path, tapped at its centre
    double seconds = 0.0;          // Wait, of unscaled time
  };

  TourScript& Do(std::function<void()> action);
  TourScript& Tap(std::string path);
  TourScript& Wait(double seconds);
  const std::vector<Step>& Steps() const { return _steps; }

 private:
  std::vector<Step> _steps;
};

struct TourStop {
  std::string screen;  // the file's first part: lower case and dashes ("level-end")
  std::function<void(TourScript&)> script;
};

class ScreenTour {
 public:
  // The screen settles this long after its script before each picture: opening slides end.
  static constexpr double kSettleSeconds = 0.6;

  void Add(std::string screen, std::function<void(TourScript&)> script);
  const std::vector<TourStop>& Stops() const { return _stops; }
  const TourStop* Find(const std::string& screen) const;

 private:
  std::vector<TourStop> _stops;
};

struct ScreenTourOptions {
  std::filesystem::path folder;  // where the pictures go
  std::filesystem::path assets;
  std::string only;  // one stop by its screen name; empty: every stop
  // One line per picture written.
  std::function<void(const std::string&)> say;
};

namespace ScreenTourRun {

// Every stop of `tour` (or the one asked for), each language in turn. False, with the reason in `error`,
// when the folder cannot be made, the stop asked for is not in the table, a start-up fails, a tap finds
// nothing to press, or a picture cannot be written.
bool Run(const ScreenTour& tour, const ScreenTourOptions& options, std::string& error);

}  // namespace ScreenTourRun

/*
 * Turns terminal signals into one quit of the game. The handler only stores the signal's number in
 * an atomic; a hook at the start of each frame reads it, logs it and asks the application to quit,
 * so none of that work happens inside the handler.
 */
#include "app/QuitSignals.h"

#include <signal.h>

#include <atomic>
#include <csignal>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace QuitSignals {

namespace {

// Written by the handler, so lock-free.
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void onQuitSignal(int signal) {
  int none = 0;
  // Swaps only from 0, so the first signal is kept: SIGTERM after SIGINT still leaves SIGINT.
  received.compare_exchange_strong(none, signal);
}

void handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls resume: a save in progress must not fail because of the signal that asks
  // for the save.
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

std::string signalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "signal " + std::to_string(signal);
  }
}

}  // namespace

void Install() {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) handle(signal, onQuitSignal);
  for (int signal : {SIGPIPE, SIGXFSZ}) handle(signal, SIG_IGN);
}

int Received() {
  return received.load();
}

engine::ScopedHook Connect(engine::Engine& engine) {
  return engine.addPhaseHook(engine::FramePhase::Start, [] {
    const int signal = Received();
    // The number stays stored, so without the quitRequested() test later frames would log and ask
    // again.
    if (signal == 0 || engine::Application::quitRequested()) return;
    engine::Log::info(signalName(signal) + " received: quitting", "app");
    engine::Application::quit();
  });
}

void ResetForTests() {
  received.store(0);
}

}  // namespace QuitSignals

/*
 * Turns a step into an engine routine by switching on the variant's index and awaiting the wait it
 * holds. The case numbers must follow the order of the types in Step.
 */
#include "extras/StepRoutine.h"

engine::Routine StepRoutine::Await(Step step) {
  switch (step.index()) {
    case 1:
      co_await std::get<engine::WaitSeconds>(step);
      break;
    case 2:
      co_await std::get<engine::WaitSecondsRealtime>(step);
      break;
    case 3:
      co_await std::get<engine::WaitEndOfFrame>(step);
      break;
    case 4:
      co_await std::get<engine::WaitFixedStep>(step);
      break;
    case 5:
      // Await owns its copy of the step, so the condition can be moved out.
      co_await std::move(std::get<engine::WaitUntil>(step));
      break;
    case 6:
      co_await std::move(std::get<engine::WaitWhile>(step));
      break;
    case 0:
    // Also catches a variant left valueless by an exception, which then waits one frame.
    default:
      co_await engine::NextFrame{};
      break;
  }
}

#pragma once
// Submit and Cancel from keys: Return submits, Escape cancels, each sent to the
// selected object (the nearest handler from it upward) on the frame the key goes down.
namespace engine {

class EventSystem;

void deliverSubmitAndCancel(EventSystem& system);

}  // namespace engine

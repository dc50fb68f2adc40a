// Submit and Cancel from keys reach the selected object, or the nearest handler above it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/KeyCode.h"

namespace {

// A key pressed through the harness ends as a call on this probe, which writes its object's name
// and the kind of event to a log owned by the test. The probe sits on the form, while the
// selection is the form's child or nothing. The log pointer is used unchecked, so a test sets it
// before pressing a key.
class KeyProbe : public engine::UiBehaviour, public engine::SubmitHandler, public engine::CancelHandler {
 public:
  std::vector<std::string>* log = nullptr;
  void onSubmit(engine::BaseEventData&) override { log->push_back(name() + ":submit"); }
  void onCancel(engine::BaseEventData&) override { log->push_back(name() + ":cancel"); }
};

class KeySubmitCancelTest : public quarnfell_test::UiFixture {};

TEST_F(KeySubmitCancelTest, KeysGoToTheSelectedObjectOrItsNearestHandlingAncestor) {
  std::vector<std::string> log;
  engine::SceneObject* form = makeRect("form", canvas);
  // Has no handler of its own, so both events must climb to the form.
  engine::SceneObject* field = makeRect("field", form);
  form->addComponent<KeyProbe>()->log = &log;

  struct Case {
    engine::KeyCode key;
    const char* expected;
  };
  const Case cases[] = {{engine::KeyCode::Return, "form:submit"}, {engine::KeyCode::Escape, "form:cancel"}};
  eventSystem->setSelected(field);
  for (const Case& c : cases) {
    log.clear();
    harness->key(c.key);
    EXPECT_EQ(log, std::vector<std::string>{c.expected});
  }
  log.clear();
  // Space is no submit key, even with a selection in place.
  harness->key(engine::KeyCode::Space);
  EXPECT_TRUE(log.empty());
}

TEST_F(KeySubmitCancelTest, NothingIsSentWithoutASelection) {
  std::vector<std::string> log;
  makeRect("form", canvas)->addComponent<KeyProbe>()->log = &log;
  harness->key(engine::KeyCode::Return);
  EXPECT_TRUE(log.empty());
}

}  // namespace

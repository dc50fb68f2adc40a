#pragma once
// Overrides the sizes the other layout sources on its object report (priority 1); -1 leaves a value to
// them. ignoreLayout takes the object out of its parent group's layout.
#include "engine/template/Binder.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class LayoutElement : public UiBehaviour, public LayoutSource {
 public:
  bool ignoreLayout() const { return ignoreLayout_; }
  void setIgnoreLayout(bool on) { change(ignoreLayout_, on); }
  float minWidth() const override { return minWidth_; }
  void setMinWidth(float v) { change(minWidth_, v); }
  float minHeight() const override { return minHeight_; }
  void setMinHeight(float v) { change(minHeight_, v); }
  float preferredWidth() const override { return preferredWidth_; }
  void setPreferredWidth(float v) { change(preferredWidth_, v); }
  float preferredHeight() const override { return preferredHeight_; }
  void setPreferredHeight(float v) { change(preferredHeight_, v); }
  float flexibleWidth() const override { return flexibleWidth_; }
  void setFlexibleWidth(float v) { change(flexibleWidth_, v); }
  float flexibleHeight() const override { return flexibleHeight_; }
  void setFlexibleHeight(float v) { change(flexibleHeight_, v); }
  int layoutPriority() const override { return layoutPriority_; }
  void setLayoutPriority(int p) { change(layoutPriority_, p); }

  // Whether an active, enabled element on the object asks to be left out.
  static bool ignores(const SceneObject& object);

  static void Bind(Binder<LayoutElement>& b);

 protected:
  void onEnable() override { markDirty(); }
  void onDisable() override { markDirty(); }

 private:
  template <class V>
  void change(V& field, V value) {
    if (field == value) return;
    field = value;
    markDirty();
  }
  void markDirty();

  bool ignoreLayout_ = false;
  float minWidth_ = -1.f;
  float minHeight_ = -1.f;
  float preferredWidth_ = -1.f;
  float preferredHeight_ = -1.f;
  float flexibleWidth_ = -1.f;
  float flexibleHeight_ = -1.f;
  int layoutPriority_ = 1;
};

}  // namespace engine

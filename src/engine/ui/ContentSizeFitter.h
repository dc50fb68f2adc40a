#pragma once
// Sizes its own rect, per axis, to the preferred or the minimum size its layout sources report. It runs
// before the groups on its object.
#include <utility>

#include "engine/template/Binder.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

enum class FitMode : int { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter : public UiBehaviour, public LayoutController {
 public:
  FitMode horizontalFit() const { return horizontalFit_; }
  void setHorizontalFit(FitMode mode);
  FitMode verticalFit() const { return verticalFit_; }
  void setVerticalFit(FitMode mode);

  void setLayoutHorizontal() override { fit(0); }
  void setLayoutVertical() override { fit(1); }
  bool controlsChildren() const override { return false; }

  static void Bind(Binder<ContentSizeFitter>& b);

 protected:
  void onEnable() override { setDirty(); }
  void onDisable() override { setDirty(); }
  void onRectSizeChanged() override { setDirty(); }

 private:
  void fit(int axis);
  void setDirty();

  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

template <>
struct EnumNames<FitMode> {
  static constexpr std::pair<FitMode, std::string_view> entries[] = {
      {FitMode::Unconstrained, "Unconstrained"},
      {FitMode::MinSize, "MinSize"},
      {FitMode::PreferredSize, "PreferredSize"}};
};

}  // namespace engine

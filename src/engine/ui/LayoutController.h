#pragma once
// A component that sets sizes and positions during the layout passes, top-down: horizontal, then vertical.
namespace engine {

class LayoutController {
 public:
  virtual ~LayoutController() = default;
  virtual void setLayoutHorizontal() = 0;
  virtual void setLayoutVertical() = 0;
  // Groups place their children; self-controllers (a fitter) size only their own object and run first.
  virtual bool controlsChildren() const { return true; }
};

}  // namespace engine

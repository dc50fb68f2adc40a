#pragma once
// What a component tells the layout about its object's size. Values below 0 mean "no opinion"; among
// the sources on one object the highest priority wins, and equal priorities take the largest value.
namespace engine {

class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  // Called bottom-up before the sizes are read: children first, horizontal before vertical.
  virtual void calculateLayoutInputHorizontal() {}
  virtual void calculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1.f; }
  virtual float preferredWidth() const { return -1.f; }
  virtual float flexibleWidth() const { return -1.f; }
  virtual float minHeight() const { return -1.f; }
  virtual float preferredHeight() const { return -1.f; }
  virtual float flexibleHeight() const { return -1.f; }
  virtual int layoutPriority() const { return 0; }
};

}  // namespace engine

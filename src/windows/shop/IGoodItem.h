#pragma once
// A pack of a gift panel: the panel asks it whether it is for sale and shows or hides it.
class IGoodItem {
 public:
  virtual ~IGoodItem() = default;
  virtual bool ShouldShow() = 0;
  virtual void Hide() = 0;
  virtual void Show() = 0;
};

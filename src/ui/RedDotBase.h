#pragma once
// One badge condition. The game's conditions test the player and the tables; the registry only asks them.
#include <any>
#include <vector>

class RedDotBase {
 public:
  virtual ~RedDotBase() = default;
  // objs: the arguments of the current check; selfObjes: the badge's own data.
  virtual bool ShowRedDot(const std::vector<std::any>& objs, const std::vector<std::any>& selfObjes) {
    (void)objs;
    (void)selfObjes;
    return false;
  }
};

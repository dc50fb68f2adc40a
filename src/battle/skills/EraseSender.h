#pragma once
// The skill kind whose object's erase request is being answered now; none while a cannon shot, a prop or
// a boss part asks. The cell pays and reports an erase inside the raise, so a counter that splits erases
// and coins by their sender reads this from its listeners.
#include "data/tables/GameEnums.h"

class EraseSender {
 public:
  static SkillType Current() { return current_; }

  // Marks the raises made while it lives as the given kind's; scopes nest.
  class Scope {
   public:
    explicit Scope(SkillType kind) : previous_(current_) { current_ = kind; }
    ~Scope() { current_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    SkillType previous_;
  };

 private:
  static inline SkillType current_ = SkillType::none;
};

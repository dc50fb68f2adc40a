#pragma once
// The start cannot go on without risking the saved player: the save or its backup could not be checked,
// opened or read (which says nothing about their content), or an unreadable one could not be moved aside.
// Nothing was moved or replaced.
#include <stdexcept>
#include <string>

class PlayerSaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

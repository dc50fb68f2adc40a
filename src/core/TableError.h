#pragma once
#include <stdexcept>

// A table or one of its rows cannot be read; the message names the table, the row and the field.
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

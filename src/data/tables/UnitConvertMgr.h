#pragma once
// Amount texts for the screens: a short form with a unit suffix per group of three digits (the suffix
// texts come from the unit table) and a plain integer form for counters.
#include <map>
#include <memory>
#include <string>

#include "core/Long2.h"
#include "data/tables/ConfigManager.h"
#include "data/tables/UnitConvert.h"

class UnitConvertMgr : public TableManager<UnitConvertMgr> {
 public:
  std::map<int, std::shared_ptr<UnitConvert>> unitConvertDic;

  // Empty when the table has no such group.
  std::string GetUnit(int key) const;
  // At most `count` decimals, hundredths taken to the nearest with halves to even: 1234 -> "1.23" + unit 1.
  std::string GetFloatValue(const Foundation::Long2& value, int count) const;
  // The integer digits with up to `length` decimals kept by cutting: 1234.99 -> "1234" for length 0.
  std::string GetIntValue(const Foundation::Long2& value, int length) const;
  std::string GetValue(const Foundation::Long2& value, bool integer) const;
  std::string GetValue(const Foundation::Long2& value, int length) const;

  // General decimal text with up to 15 significant digits and no trailing zeros ("1.2", "1").
  static std::string NumberText(double value);
  // The same digits, always in plain decimal notation (no exponent at any size).
  static std::string PlainNumberText(double value);

 protected:
  void ReadFile() override;

 private:
  struct Grouped {
    int key;
    double scaled;
  };
  static Grouped Group(const Foundation::Long2& value);
};

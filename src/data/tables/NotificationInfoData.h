#pragma once
// One local notification text. type holds a NotificationType number.
#include "core/RecordReader.h"

struct NotificationInfoData {
  int Id = 0;
  int titleId = 0;
  int tipsLangId = 0;
  int type = 0;
  int triggerTime = 0;  // hour value; the controller adds 12

  static NotificationInfoData Read(RecordReader& r) {
    NotificationInfoData row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("Id", Id);
    r.read("titleId", titleId);
    r.read("tipsLangId", tipsLangId);
    r.read("type", type);
    r.read("triggerTime", triggerTime);
  }
};

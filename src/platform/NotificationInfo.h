#pragma once
// One local notification as the game asked for it: the texts, the day offset from the day it is sent and
// the time of day. The repeat flag is kept so that a re-send repeats what repeated before.
#include <string>

struct NotificationInfo {
  std::string title;
  std::string text;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::string smallIcon;
  std::string largeIcon;
  bool isEveryDay = false;
};

#pragma once
// Camera settings for showing a model in the interface; nothing reads them yet.
#include <string>

struct UIModelSettingData {
  std::string modelResPath;
  float cameraPitch = 0.f;
  float cameraYaw = 90.f;
  float cameraDistance = 7.f;
  float cameraHeightOffset = 0.f;
  float modelCameraDepth = 6.f;
  float positionX = 0.f;
  float positionZ = 0.f;
};

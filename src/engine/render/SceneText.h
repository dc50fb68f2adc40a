#pragma once
#include <utility>
// Text placed in the world, outside any canvas.
#include <memory>
#include <string>

#include "engine/asset/Font.h"
#include "engine/render/RendererBase.h"

namespace engine {

enum class TextAnchor : int {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class SceneText : public RendererBase {
 public:
  std::string text;
  Color color = Color::white();
  int fontSize = 0;
  TextAnchor anchor = TextAnchor::UpperLeft;
  std::shared_ptr<Font> font;

  static void Bind(Binder<SceneText>& b);
};

}  // namespace engine

namespace engine {
template <>
struct EnumNames<TextAnchor> {
  static constexpr std::pair<TextAnchor, std::string_view> entries[] = {
      {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
      {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
      {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
      {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
      {TextAnchor::LowerRight, "LowerRight"}};
};
}  // namespace engine

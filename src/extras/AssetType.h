#pragma once
// An asset class as the tracker asks for it: its identity and how to load it by path.
#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>

#include "core/AssetLoader.h"
#include "engine/asset/Asset.h"

namespace PelkFramework::Foundation {

struct AssetType {
  std::type_index type;
  std::function<std::shared_ptr<engine::Asset>(std::string_view)> load;

  template <class T>
  static AssetType of() {
    return {std::type_index(typeid(T)), [](std::string_view path) -> std::shared_ptr<engine::Asset> {
              return ::Foundation::AssetLoader::Load<T>(path);
            }};
  }
};

}  // namespace PelkFramework::Foundation

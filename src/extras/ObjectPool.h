#pragma once
// A bounded stack of reusable objects with a creation function and hooks run on every take and return.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/TypeName.h"
#include "engine/core/Log.h"

namespace PelkFramework {

template <class T>
class ObjectPool {
 public:
  static constexpr int RESERVED_SIZE = 4;
  static constexpr int CAPCITY_SIZE = 16;

  using CreateAction = std::function<std::shared_ptr<T>()>;
  using ObjectAction = std::function<void(const std::shared_ptr<T>&)>;

  // Makes min(reservedSize, capcity) objects up front and releases each, so releaseAction runs on them.
  explicit ObjectPool(CreateAction create, ObjectAction onGet = {}, ObjectAction onRelease = {},
                      int reservedSize = RESERVED_SIZE, int capacity = CAPCITY_SIZE)
      : createAction(std::move(create)),
        getAction(std::move(onGet)),
        releaseAction(std::move(onRelease)),
        capcity(capacity) {
    if (createAction && reservedSize > 0 && capcity > 0) {
      const int count = std::min(reservedSize, capcity);
      stack.reserve(static_cast<size_t>(capcity));
      for (int i = 0; i < count; ++i) Release(createAction());
    }
  }

  // A parked object, else a new one; null (with a warning) when neither can be had. getAction runs in
  // every case, also on null, as the original does.
  std::shared_ptr<T> Get() {
    std::shared_ptr<T> obj;
    if (!stack.empty()) {
      obj = std::move(stack.back());
      stack.pop_back();
    } else if (createAction) {
      obj = createAction();
    } else {
      engine::Log::warning(fmt::format("类型:{}的创建方法不能为空！", TypeName()), "game");
    }
    if (!obj) engine::Log::warning(fmt::format("获取类型:{}的物体失败！请检查!", TypeName()), "game");
    if (getAction) getAction(obj);
    return obj;
  }

  // Runs releaseAction, then parks the object while fewer than capcity are parked; a surplus is dropped.
  void Release(std::shared_ptr<T> obj) {
    if (!obj) {
      engine::Log::warning(fmt::format("回收的{}类型的物件为空！", TypeName()), "game");
      return;
    }
    if (releaseAction) releaseAction(obj);
    if (static_cast<int>(stack.size()) < capcity) stack.push_back(std::move(obj));
  }

  // Empties the stack; no hooks run.
  void Clear() { stack.clear(); }

  int Count() const { return static_cast<int>(stack.size()); }
  int Capcity() const { return capcity; }

 private:
  static std::string TypeName() { return std::string(::Foundation::TypeName<T>::full); }

  std::vector<std::shared_ptr<T>> stack;
  CreateAction createAction;
  ObjectAction getAction;
  ObjectAction releaseAction;
  int capcity;
};

}  // namespace PelkFramework

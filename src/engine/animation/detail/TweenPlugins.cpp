/*
 * Turns eased progress into rotations and path positions on a Transform. capture() fixes the
 * endpoints when the tween starts, and apply() computes from those stored values rather than from
 * the current pose, so repeated steps do not build up error. Once the Transform is gone, writes do
 * nothing.
 */
#include "engine/animation/detail/TweenPlugins.h"

#include <algorithm>

namespace engine::detail {

Quaternion RotationPlugin::read() const {
  Transform* t = transform_.get();
  if (!t) return Quaternion::identity();
  return local_ ? t->localRotation() : t->rotation();
}

void RotationPlugin::write(Quaternion q) const {
  Transform* t = transform_.get();
  if (!t) return;
  if (local_) {
    t->setLocalRotation(q);
  } else {
    t->setRotation(q);
  }
}

void RotationPlugin::capture(bool isFrom, bool relative) {
  const Quaternion current = read();
  switch (mode_) {
    case RotateMode::Fast: {
      Quaternion end = relative ? current * Quaternion::euler(euler_) : Quaternion::euler(euler_);
      startQ_ = isFrom ? end : current;
      endQ_ = isFrom ? current : end;
      break;
    }
    // Angles are kept as plain numbers here, so whole turns in the change are played out, whereas
    // Fast knows only its two end orientations.
    case RotateMode::FullTurn: {
      const Vector3 now = current.eulerAngles();
      Vector3 end = relative ? now + euler_ : euler_;
      startEuler_ = isFrom ? end : now;
      changeEuler_ = (isFrom ? now : end) - startEuler_;
      break;
    }
    // These modes add euler_ whether or not relative is set.
    case RotateMode::WorldAxisAdd:
    case RotateMode::LocalAxisAdd:
      startQ_ = current;
      changeEuler_ = euler_;
      if (isFrom) {
        startQ_ = mode_ == RotateMode::WorldAxisAdd ? Quaternion::euler(euler_) * current
                                                    : current * Quaternion::euler(euler_);
        changeEuler_ = -euler_;
      }
      break;
  }
}

void RotationPlugin::apply(float eased, int increments, bool snap) {
  const float amount = eased + static_cast<float>(increments);
  switch (mode_) {
    case RotateMode::Fast:
      // Uses eased without the increments, so each Incremental cycle repeats the same arc.
      write(Quaternion::slerpUnclamped(startQ_, endQ_, eased));
      break;
    case RotateMode::FullTurn: {
      Vector3 e = startEuler_ + changeEuler_ * amount;
      write(Quaternion::euler(snap ? snapValue(e) : e));
      break;
    }
    case RotateMode::WorldAxisAdd:
      write(Quaternion::euler(changeEuler_ * amount) * startQ_);
      break;
    case RotateMode::LocalAxisAdd:
      write(startQ_ * Quaternion::euler(changeEuler_ * amount));
      break;
  }
}

void PathPlugin::capture(bool isFrom, bool /*relative*/) {
  Transform* t = transform_.get();
  const Vector3 here = t ? t->localPosition() : Vector3::zero();
  path_.clear();
  path_.push_back(here);
  path_.insert(path_.end(), points_.begin(), points_.end());
  // Played from its far end back to where the object is.
  if (isFrom) std::reverse(path_.begin(), path_.end());
  cumulative_.assign(1, 0.f);
  for (size_t i = 1; i < path_.size(); ++i) {
    cumulative_.push_back(cumulative_.back() + (path_[i] - path_[i - 1]).magnitude());
  }
}

Vector3 PathPlugin::pointAt(float distance) const {
  if (path_.size() < 2) return path_.empty() ? Vector3::zero() : path_.front();
  auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
  size_t i = static_cast<size_t>(it - cumulative_.begin());
  i = std::clamp<size_t>(i, 1, path_.size() - 1);
  const float length = cumulative_[i] - cumulative_[i - 1];
  const float along = length > 0.f ? (distance - cumulative_[i - 1]) / length : 1.f;
  return path_[i - 1] + (path_[i] - path_[i - 1]) * along;
}

void PathPlugin::apply(float eased, int increments, bool snap) {
  Transform* t = transform_.get();
  if (!t || path_.empty()) return;
  Vector3 p = pointAt(eased * cumulative_.back());
  // Each Incremental cycle moves the path by its end minus its start, so it continues where the
  // previous one ended; a closed path stays put.
  p += (path_.back() - path_.front()) * static_cast<float>(increments);
  t->setLocalPosition(snap ? snapValue(p) : p);
}

}  // namespace engine::detail

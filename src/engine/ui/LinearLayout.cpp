/*
 * Sizes and places the children of a row or column, one axis at a time. calculateAlongAxis sums
 * the children's sizes into this object's own layout input; setChildrenAlongAxis later reads those
 * totals back to divide the real size, so it has to run after the totals of that axis are current.
 * Both take child sizes from childSizes and scaleOf, which keeps the measured and the placed sizes
 * in agreement.
 */
#include "engine/ui/LinearLayout.h"

#include <algorithm>

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

float LinearLayout::scaleOf(const RectTransform& child, int axis) const {
  return (axis == 0 ? scaleWidth_ : scaleHeight_) ? child.localScale()[axis] : 1.f;
}

LinearLayout::ChildSizes LinearLayout::childSizes(const RectTransform& child, int axis) const {
  ChildSizes s{};
  if (controlSize(axis)) {
    s.min = LayoutUtility::minSize(child, axis);
    s.preferred = LayoutUtility::preferredSize(child, axis);
    s.flexible = LayoutUtility::flexibleSize(child, axis);
  } else {
    // An uncontrolled child has one fixed size, so min and preferred are equal and shortage of
    // room can't shrink it.
    s.min = s.preferred = child.sizeDelta()[axis];
    s.flexible = 0.f;
  }
  if (forceExpand(axis)) s.flexible = std::max(s.flexible, 1.f);
  return s;
}

void LinearLayout::calculateAlongAxis(int axis) {
  float pad = padding(axis);
  float totalMin = pad;
  float totalPreferred = pad;
  float totalFlexible = 0.f;
  // True when axis is not the stacking one: a column (vertical_ true) is across for axis 0 and
  // along for axis 1.
  bool across = vertical_ != (axis == 1);
  int n = 0;
  for (int i = 0; i < childCount(); ++i) {
    const RectTransform* c = child(i);
    if (!c) continue;
    ++n;
    ChildSizes s = childSizes(*c, axis);
    float scale = scaleOf(*c, axis);
    s.min *= scale;
    s.preferred *= scale;
    s.flexible *= scale;
    if (across) {
      totalMin = std::max(s.min + pad, totalMin);
      totalPreferred = std::max(s.preferred + pad, totalPreferred);
      totalFlexible = std::max(s.flexible, totalFlexible);
    } else {
      totalMin += s.min + spacing_;
      totalPreferred += s.preferred + spacing_;
      totalFlexible += s.flexible;
    }
  }
  // The loop added a spacing after each child, one too many. Three children of 10 with spacing 5
  // sum to 45 and end at 40, plus padding.
  if (!across && n > 0) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  setLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void LinearLayout::setChildrenAlongAxis(int axis) {
  float size = rectTransform().rect().size()[axis];
  float alignment = alignmentOnAxis(axis);
  bool across = vertical_ != (axis == 1);
  if (across) {
    float inner = size - padding(axis);
    for (int i = 0; i < childCount(); ++i) {
      RectTransform* c = child(i);
      if (!c) continue;
      ChildSizes s = childSizes(*c, axis);
      float scale = scaleOf(*c, axis);
      // With size 100 and padding 20, inner is 80: a child with min 10 and preferred 50 gets 50,
      // or 80 if flexible. A min of 90 wins over inner and overflows.
      float upper = s.flexible > 0.f ? size : s.preferred;
      float required = inner < s.min ? s.min : (inner > upper ? upper : inner);
      float start = startOffset(axis, required * scale);
      if (controlSize(axis)) {
        setChildAlongAxis(*c, axis, start, required, scale);
      } else {
        float inCell = (required - c->sizeDelta()[axis]) * alignment;
        setChildAlongAxis(*c, axis, start + inCell, scale);
      }
    }
    return;
  }
  float pos = paddingStart(axis);
  float flexibleShare = 0.f;
  float surplus = size - totalPreferred(axis);
  if (surplus > 0.f) {
    if (totalFlexible(axis) == 0.f) {
      pos = startOffset(axis, totalPreferred(axis) - padding(axis));
    } else if (totalFlexible(axis) > 0.f) {
      // Spare room per unit of flexibility: size 300, preferred 200 and total flexibility 2 give
      // 50 per unit.
      flexibleShare = surplus / totalFlexible(axis);
    }
  }
  float towardPreferred = 0.f;
  // Equal totals would divide by zero, so the factor stays 0 and children take their min. With min
  // 100, preferred 200 and size 150 it is 0.5; below the min it clamps to 0 and the children
  // overflow.
  if (totalMin(axis) != totalPreferred(axis))
    towardPreferred = math::clamp01((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)));
  int n = childCount();
  for (int k = 0; k < n; ++k) {
    RectTransform* c = child(reverse_ ? n - 1 - k : k);
    if (!c) continue;
    ChildSizes s = childSizes(*c, axis);
    float scale = scaleOf(*c, axis);
    float childSize = math::lerp(s.min, s.preferred, towardPreferred) + s.flexible * flexibleShare;
    if (controlSize(axis)) {
      setChildAlongAxis(*c, axis, pos, childSize, scale);
    } else {
      float inCell = (childSize - c->sizeDelta()[axis]) * alignment;
      setChildAlongAxis(*c, axis, pos + inCell, scale);
    }
    // The step uses the scaled size, as the totals did, while spacing is never scaled.
    pos += childSize * scale + spacing_;
  }
}

void LinearLayout::Bind(Binder<LinearLayout>& b) {
  b.field("spacing", &LinearLayout::spacing_)
      .field("childForceExpandWidth", &LinearLayout::forceExpandWidth_)
      .field("childForceExpandHeight", &LinearLayout::forceExpandHeight_)
      .field("childControlWidth", &LinearLayout::controlWidth_)
      .field("childControlHeight", &LinearLayout::controlHeight_)
      .field("childScaleWidth", &LinearLayout::scaleWidth_)
      .field("childScaleHeight", &LinearLayout::scaleHeight_)
      .field("reverseArrangement", &LinearLayout::reverse_);
}

}  // namespace engine

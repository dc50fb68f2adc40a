#pragma once
// A horizontal scroll view that snaps to whole pages when a drag ends and reports page changes.
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/template/Binder.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollView.h"

class PageView : public engine::Behaviour, public engine::BeginDragHandler, public engine::EndDragHandler {
 public:
  engine::Handle<engine::ScrollView> rect;
  float targethorizontal = 0.f;
  bool isDrag = false;
  std::vector<float> posList;
  int currentPageIndex = -1;
  std::function<void(int)> OnPageChanged;
  engine::Handle<engine::RectTransform> content;
  bool stopMove = true;
  float smooting = 4.f;
  float sensitivity = 0.f;
  float startTime = 0.f;
  float startDragHorizontal = 0.f;

  void InitPageList();
  void pageTo(int index);
  void SetPageIndex(int index);
  virtual void OnBeginDrag(engine::PointerEventData& e);
  virtual void OnEndDrag(engine::PointerEventData& e);

  void onBeginDrag(engine::PointerEventData& e) override { OnBeginDrag(e); }
  void onEndDrag(engine::PointerEventData& e) override { OnEndDrag(e); }

  static void Bind(engine::Binder<PageView>& b);

 protected:
  void start() override;
  void update() override;

 private:
  // The page nearest to a normalised position; the lower one on a tie.
  int NearestPage(float position) const;
};

#pragma once
// The erasable target of a level: one sprite showing the composed map image. It answers every erase
// request of the battle: finds the pixel under a hit, clears a disc of pixels around it, pays the level's
// erase price, keeps what it cleared when a boss of the level can restore pixels, and wins the level
// when a disc reaches the core circle in the middle.
//
// The texture's own pixel array is the working copy: an erase reads and writes only the pixels of its
// disc and marks their bounding rectangle for upload, so its cost follows the disc, not the image.
#include <memory>
#include <vector>

#include "battle/boss/LocalPointCache.h"
#include "battle/map/CellType.h"
#include "core/BaseEventArgs.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"

class CellModel : public engine::Behaviour {
 public:
  // One erase that can be restored: the pixels it made transparent, with their colours.
  struct PixelMask {
    engine::Vector2Int pixelCenter;
    int radius = 0;
    // Each pixel at most once: an erased pixel is transparent and is not recorded again.
    std::vector<std::pair<engine::Vector2Int, engine::Color32>> pixelDict;
  };

  static constexpr int kCirclePointsReserve = 10000;
  static constexpr int kFreeMasks = 100;

  CellType Type() const { return _cellType; }
  const std::shared_ptr<engine::Texture2D>& Texture() const { return _tex; }
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  bool IsDeath() const { return _isDeath; }
  float m_scaleMul = 1.f;

  void Init(std::shared_ptr<engine::Texture2D> tex, int index, int centerWidth, int centerHeight,
            CellType cellType);
  // True when it took place. `tex`, when given, receives the cut-out of the erased opaque pixels.
  bool EraseMask(engine::Vector3 contactPos, float rd, const std::shared_ptr<engine::Texture2D>& tex,
                 bool AlphaTrigger);
  // The pixel under a world point; true when it is opaque. `pixel` is left as it was when the point is
  // off the texture.
  bool OnTrigger(engine::Vector3 pos, engine::Vector2Int& pixel) const;
  // The disc's pixels inside the texture, in listing order; sets isIncenter once one lies in the core.
  const std::vector<engine::Vector2Int>& Circle(int centerX, int centerY, int radius, bool& isIncenter);
  void Death();
  // Restores the newest recorded erase.
  void RecoverPixel();

  // The cut-out texture that the cut-out erases fill.
  const std::shared_ptr<engine::Texture2D>& MaskTexture() const { return _maskTex; }
  int FreeMaskCount() const { return static_cast<int>(_pixelMasks.size()); }
  int RecordedMaskCount() const { return static_cast<int>(_pixelMaskStack.size()); }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  enum class Hit { Off, Transparent, Opaque };
  Hit PixelAt(engine::Vector3 pos, engine::Vector2Int& pixel) const;
  int EraseRadius(float rd) const;
  PixelMask* TakeFreeMask();
  void PrepareCutOut(engine::Texture2D& tex, int radius);
  void Pay() const;
  void OnWinTimer();

  void OnEraseMask(BaseEventArgs& args);
  void OnEraseMaskTex(BaseEventArgs& args);
  void OnEraseMaskUfo(BaseEventArgs& args);
  void OnCellDeath(BaseEventArgs& args);

  CellType _cellType = CellType::none;
  engine::Handle<engine::SpriteRenderer> _sp;
  std::shared_ptr<engine::Texture2D> _tex;
  int m_Width = 0;
  int m_Height = 0;
  int m_centerWidth = 0;
  int m_centerHeight = 0;
  std::vector<engine::Vector2Int> _circleVecs;
  mutable LocalPointCache _local;  // every sub-step of every shot asks the standing cell
  std::shared_ptr<engine::Texture2D> _maskTex;
  std::vector<engine::Color32> _maskTexColors;
  bool _isDeath = false;
  std::vector<std::unique_ptr<PixelMask>> _pixelMaskStack;  // newest last
  std::vector<std::unique_ptr<PixelMask>> _pixelMasks;      // free records
};

/*
 * Finds a run's glyph quads by a hash over part of its key and then a full comparison, and lays
 * the run out when no entry fits. Equal runs drawn in one frame at different matrices get separate
 * entries under the same hash. quadsFor marks an entry as used, and endFrame reads those marks to
 * decide what stays, so it belongs after the frame's drawing.
 */
#include "engine/render/TextLayoutCache.h"

#include <bit>
#include <functional>
#include <string_view>

#include "engine/render/TextLayout.h"

namespace engine::render {

TextLayoutCache::Key TextLayoutCache::keyOf(const TextRun& run, float pixelsPerUnit) {
  Key key;
  key.run = run;
  // With the matrix blanked, a run that merely moved still finds its entry; the matrix in force is
  // the one stored in the quads.
  key.run.world = Matrix4x4::identity();
  if (const Font* font = run.font.get()) {
    // The font's values are copied, since the pointer alone would still match after its fields had
    // changed.
    key.ttf = font->ttf;
    key.asciiAdvance = font->asciiAdvance, key.cjkAdvance = font->cjkAdvance,
    key.lineHeight = font->lineHeight;
  }
  key.pixelsPerUnit = pixelsPerUnit;
  return key;
}

size_t TextLayoutCache::hashOf(const Key& key) {
  size_t h = std::hash<std::string_view>{}(key.run.text);
  // Runs that differ in a field left out here, such as colour, share a hash and are told apart by
  // sameLayout.
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(std::hash<const void*>{}(key.run.font.get()));
  mix(std::bit_cast<uint32_t>(key.run.size));
  mix(std::bit_cast<uint32_t>(key.pixelsPerUnit));
  mix(std::bit_cast<uint32_t>(key.run.box.width));
  return h;
}

bool TextLayoutCache::sameLayout(const Key& a, const Key& b) {
  const TextRun &x = a.run, &y = b.run;
  return x.text == y.text && x.font == y.font && x.size == y.size && x.color == y.color && x.box == y.box &&
         x.alignment == y.alignment && x.richText == y.richText && x.wrap == y.wrap &&
         x.lineSpacing == y.lineSpacing && x.bestFitMin == y.bestFitMin && x.bestFitMax == y.bestFitMax &&
         a.ttf == b.ttf && a.asciiAdvance == b.asciiAdvance && a.cjkAdvance == b.cjkAdvance &&
         a.lineHeight == b.lineHeight && a.pixelsPerUnit == b.pixelsPerUnit;
}

const std::vector<Quad>& TextLayoutCache::quadsFor(const TextRun& run, float pixelsPerUnit,
                                                   GlyphCache& glyphs) {
  Key key = keyOf(run, pixelsPerUnit);
  const size_t hash = hashOf(key);
  auto [first, last] = entries_.equal_range(hash);
  for (auto it = first; it != last; ++it) {
    Entry& entry = it->second;
    if (!sameLayout(entry.key, key)) continue;
    // A layout without quads has no matrix to compare, so it fits the run anywhere.
    const bool sameMatrix = entry.quads.empty() || entry.quads.front().world == run.world;
    if (sameMatrix || !entry.used) {
      // Another run drawn this frame at another matrix still places these quads, so it is not moved.
      if (!sameMatrix)
        for (Quad& q : entry.quads) q.world = run.world;
      entry.used = true;
      return entry.quads;
    }
  }
  ++layouts_;
  Entry& entry =
      entries_.emplace(hash, Entry{std::move(key), layoutText(run, pixelsPerUnit, glyphs), true})->second;
  return entry.quads;
}

void TextLayoutCache::endFrame() {
  // Erasing has to come before the marks are cleared, or the whole cache would go.
  std::erase_if(entries_, [](const auto& item) { return !item.second.used; });
  for (auto& [hash, entry] : entries_) entry.used = false;
}

}  // namespace engine::render

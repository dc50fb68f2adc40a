#pragma once
// A PNG's header fixes how many bytes its image data inflates to, but the compressed stream itself can
// run on far past that: a 1 MB file with a 1 x 1 header can hold a gigabyte. The image decoder grows its
// buffer to whatever the stream yields, so the stream is measured first, in fixed memory, stopping as soon
// as it passes the header's size.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine::detail {

// The bytes the image data of a PNG with this header inflates to (filter bytes included), or nothing for a
// header no decoder takes (an unknown colour type or bit depth).
std::optional<uint64_t> pngInflatedSize(uint32_t width, uint32_t height, int bitDepth, int colourType,
                                        int interlace);

// Why a PNG must not go to the decoder: its image data does not inflate to exactly its header's size (the
// count stops as soon as it passes), or is not a stream we can measure. Nothing for bytes that are not a
// PNG and for a PNG of the right size. A chunk that runs past the end of the bytes is a problem too.
std::optional<std::string> pngInflateProblem(std::span<const uint8_t> png);

}  // namespace engine::detail

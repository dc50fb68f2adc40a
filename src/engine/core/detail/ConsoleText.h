#pragma once
// How a log text looks on the console. Log texts carry the canvas text's rich-text tags ("<color=red>",
// "<b>", "<size=20>"...), which a terminal shows as noise: a terminal gets them as colour and weight
// escapes, any other stream (a pipe, a file) gets the bare text.
#include <string>
#include <string_view>

namespace engine::detail {

enum class ConsoleKind { Plain, Terminal };

// Well-formed tags become escapes (Terminal) or nothing (Plain); everything else stays as written. On a
// terminal the line ends with the default style whatever tags were left open.
std::string consoleText(std::string_view text, ConsoleKind kind);

}  // namespace engine::detail

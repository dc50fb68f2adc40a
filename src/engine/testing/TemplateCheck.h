#pragma once
// The checks of tools/template_check over every template under a folder: component types, fields,
// references, include cycles and duplicate sibling names (which make reference paths ambiguous).
// Runs on the current engine, whose assets root must be that folder and whose registry knows the types.
#include <filesystem>
#include <string>
#include <vector>

namespace engine::testing {

// One "path: problem" line per problem, in folder order; empty when every template is sound.
std::vector<std::string> checkTemplates(const std::filesystem::path& root);

}  // namespace engine::testing

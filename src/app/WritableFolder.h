#pragma once
// Whether the game can write in its data folder, asked before any play: otherwise a player would learn it
// only when the session's save fails at the end.
#include <filesystem>
#include <string>

// Empty when a file can be made in `folder`; else one line naming the folder and the reason.
std::string WritableFolderProblem(const std::filesystem::path& folder);

#pragma once
// Where the program finds its assets, whatever folder it is started from.
#include <filesystem>
#include <string>

// The folder given on the command line when there is one, as given. Otherwise the first of "assets"
// beside the executable and `sourceAssets` that holds the tables (a JsonData folder); empty when neither
// does.
std::filesystem::path FindAssets(const std::filesystem::path& given, const std::filesystem::path& executable,
                                 const std::filesystem::path& sourceAssets);

// The same with this program's own executable and the assets of the source tree it was built from.
std::filesystem::path FindAssets(const std::filesystem::path& given);

// Where a new user is told the program looked, for the error when nothing was found.
std::string AssetsSearchText();

#pragma once
#include <filesystem>
#include <string>

// Where the volume's content is read from: the --content folder when given; else the
// installed copy next to the program (<prefix>/share/gradinita beside <prefix>/bin);
// else the source tree's content/ that the build was made from.
std::filesystem::path volumeLocation(const std::string& contentOption);

// The installed copy for a program at `program`, or empty when there is none.
std::filesystem::path installedVolume(const std::filesystem::path& program);

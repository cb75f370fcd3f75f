// qzapack: packs a loose content tree into one .qza archive.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// The content names of every file below root ("Bin\Sprites\Egg1.bmp"), in
// byte order; throws recipeError for a name the archive cannot hold.
std::vector<std::string> QzapackNames(const std::filesystem::path& root);

// qzapack ROOT ARCHIVE: 0 on success; 1 after printing "file:line: message".
int QzapackRun(const std::vector<std::string>& arguments, std::ostream& err);

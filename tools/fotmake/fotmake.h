// fotmake: renders DejaVu faces into .FOT bitmap fonts.
#pragma once

#include "tools/writers/fotBuilder.h"

#include <ostream>
#include <string>
#include <vector>

class typeface;

// The characters 32..126 of a face as a font named name: each glyph white
// with its coverage as alpha, in a cell one pixel wider than its advance and
// one taller than the line, packed as the reader unpacks them.
fotSpec FotmakeSpec(const typeface& face, const std::string& name);

// fotmake OUTPUT-FOLDER RECIPE...: each line "font NAME FAMILY SIZE"
// writes the characters 32..126 of the family (sans, bold, mono) at SIZE
// pixels. 0 on success; 1 after printing "file:line: message".
int FotmakeRun(const std::vector<std::string>& arguments, std::ostream& err);

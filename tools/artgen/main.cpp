// artgen: the program around ArtgenRun.
#include "tools/artgen/artgen.h"

#include <iostream>

int main(int argc, char** argv) {
    return ArtgenRun(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}

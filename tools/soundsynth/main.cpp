// soundsynth: the program around SoundsynthRun.
#include "tools/soundsynth/soundsynth.h"

#include <iostream>

int main(int argc, char** argv) {
    return SoundsynthRun(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}

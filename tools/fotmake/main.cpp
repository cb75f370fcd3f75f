// fotmake: the program around FotmakeRun.
#include "tools/fotmake/fotmake.h"

#include <iostream>

int main(int argc, char** argv) {
    return FotmakeRun(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}

// qzapack: the program around QzapackRun.
#include "tools/qzapack/qzapack.h"

#include <iostream>

int main(int argc, char** argv) {
    return QzapackRun(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}

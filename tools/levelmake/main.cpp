// levelmake: the program around LevelmakeRun.
#include "tools/levelmake/levelmake.h"

#include <iostream>

int main(int argc, char** argv) {
    return LevelmakeRun(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}

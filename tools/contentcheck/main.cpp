// contentcheck: the program around ContentcheckRun.
#include "tools/contentcheck/contentcheck.h"

#include <iostream>

int main(int argc, char** argv) {
    return ContentcheckRun(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}

// Keeps Mesa's software driver loaded for the whole test program.
#include "tests/support/glDriver.h"

#include <dlfcn.h>

bool GLDriverKeepLoaded() {
    static const bool kept =
        dlopen("swrast_dri.so", RTLD_NOW | RTLD_NODELETE) != nullptr ||
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE) != nullptr;
    return kept;
}

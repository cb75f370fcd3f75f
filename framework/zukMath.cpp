// zukMath: version line registration. Depends on zukLog.
#include "framework/zukMath.h"

#include "framework/zukLog.h"

#include <cstdint>

namespace {

int32_t initCount = 0;

} // namespace

void MathUnitInitialization() {
    if (initCount++ == 0) {
        LogVersion("zukMath - Version Alpha.0");
    }
}

void MathUnitFinalization() {
    if (initCount > 0) {
        --initCount;
    }
}

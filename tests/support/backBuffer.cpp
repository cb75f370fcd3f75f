// backBuffer: reading the back buffer. Depends on OpenGL.
#include "tests/support/backBuffer.h"

#include <GL/gl.h>

uint32_t BackBufferPixel(int32_t x, int32_t y, int32_t height) {
    uint8_t rgb[3] = {};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, height - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 | rgb[2];
}

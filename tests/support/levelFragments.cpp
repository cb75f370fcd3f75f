// levelFragments: the level view inside a GL_SAMPLES_PASSED query.
#define GL_GLEXT_PROTOTYPES
#include "tests/support/levelFragments.h"

#include "framework/zukGraphics.h"
#include "game/UntGameDraw.h"

#include <GL/gl.h>
#include <GL/glext.h>

// Draws the level with a samples-passed query around that drawing alone, so work done in
// GraphicsRenderBegin is not counted.
uint32_t LevelViewFragments(int32_t display) {
    GLuint query = 0;
    glGenQueries(1, &query);
    GraphicsRenderBegin(display);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    GameRenderLevel();
    glEndQuery(GL_SAMPLES_PASSED);
    glFinish();
    GLuint fragments = 0;
    // Asking for GL_QUERY_RESULT waits until the count is final.
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &fragments);
    glDeleteQueries(1, &query);
    return fragments;
}

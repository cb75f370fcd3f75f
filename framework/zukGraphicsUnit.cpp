// zukGraphicsUnit: the unit's start with its GL probe, and its end.
// Depends on zukLog, zukUtilities, OpenGL and platformApp.
#include "framework/zukGraphics.h"
#include "framework/zukGraphicsTables.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "platform/platformApp.h"

#include <GL/gl.h>

namespace {

int32_t initializations = 0;
graphicsTables tables;

// A GL string of the current context; a driver may give none, which counts as empty.
std::string glText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text == nullptr ? std::string() : reinterpret_cast<const char*>(text);
}

// A display on the application window shows at start-up whether GL works:
// a machine without a usable driver leaves its failure lines in the log, and
// a driver that fails on its first query fails here rather than in a frame.
void probeOpenGL() {
    int32_t probe = GraphicsDisplayAdd(PlatformAppGetWindow(), "application", 0);
    // Without a context there is no extension string to ask for.
    if (GraphicsDisplayCreateRC(probe)) {
        glText(GL_EXTENSIONS);
    }
    GraphicsDisplayClose(probe);
}

} // namespace

graphicsTables& GraphicsTables() { return tables; }

void GraphicsUnitInitialization() {
    if (initializations++ == 0) {
        GraphicsUnitInit();
    }
}

void GraphicsUnitFinalization() {
    if (initializations == 0 || --initializations != 0) {
        return;
    }
    if (tables.fullscreen) {
        GraphicsMonitorsRestoreDesktop();
    }
    while (!tables.displays.empty()) {
        GraphicsDisplayClose(tables.displays.front().displayId);
    }
    tables = graphicsTables{};
}

void GraphicsUnitInit() {
    LogVersion("zukGraphics - Version Alpha.0");
    tables = graphicsTables{};
    tables.flush = UtilParamPresent("-flush");
    tables.finish = UtilParamPresent("-finish");
    glGetError();
    GraphicsMonitorsEnumerate();
    probeOpenGL();
    tables.nextDisplayId = 1;
}

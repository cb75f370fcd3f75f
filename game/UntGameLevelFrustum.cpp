// UntGameLevelFrustum: the conservative test of a level face against the
// view's side, near and far planes. Depends on UntGameLevelSight's faces.
#include "game/UntGameLevelFrustum.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

// GL clips in single precision: a face this close to a plane stays in.
constexpr double margin = 1e-3;

struct corner {
    double x;
    double z;
};

// The face's outline on the board: a cell's square or a wall's line.
std::array<corner, 4> outline(const levelFace& f) {
    const double x0 = f.column - 1.0;
    const double z0 = f.row - 1.0;
    switch (f.kind) {
        case levelFaceKind::xWall:
            return {{{x0, z0}, {x0 + 1, z0}, {x0, z0}, {x0 + 1, z0}}};
        case levelFaceKind::yWall:
            return {{{x0, z0}, {x0, z0 + 1}, {x0, z0}, {x0, z0 + 1}}};
        default:
            return {{{x0, z0}, {x0 + 1, z0}, {x0, z0 + 1}, {x0 + 1, z0 + 1}}};
    }
}

} // namespace

levelFrustum::levelFrustum(const levelEye& eye)
    : eye(eye), cosine(std::cos(eye.angle * std::numbers::pi / 180)),
      sine(std::sin(eye.angle * std::numbers::pi / 180)),
      slope(std::tan(levelViewFov / 2 * std::numbers::pi / 180) * levelViewAspect) {}

bool levelFrustum::mayShow(const levelFace& face) const {
    bool left = true;
    bool right = true;
    bool near = true;
    bool far = true;
    for (const corner& c : outline(face)) {
        // Eye space of the camera's rotation about y: it looks along -z.
        const double dx = c.x - eye.x;
        const double dz = c.z - eye.z;
        const double side = cosine * dx + sine * dz;
        const double depth = sine * dx - cosine * dz;
        left = left && side < -slope * depth - margin;
        right = right && side > slope * depth + margin;
        near = near && depth < levelViewNear - margin;
        far = far && depth > levelViewFar + margin;
    }
    return !(left || right || near || far);
}

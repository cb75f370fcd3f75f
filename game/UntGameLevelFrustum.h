// UntGameLevelFrustum: the 3D view's camera lens and which level faces lie
// wholly outside what it shows. Internal to the game unit.
#pragma once

#include "game/UntGameLevelSight.h"

// The lens: vertical field of view in degrees, aspect (4:3 whatever the
// window's shape, as the artwork was drawn for), near and far planes.
constexpr double levelViewFov = 45.0;
constexpr double levelViewAspect = 4.0 / 3.0;
constexpr double levelViewNear = 0.1;
constexpr double levelViewFar = 30.0;

// The eye on the board: position and heading in degrees (0 looks toward
// smaller z, growing values turn toward larger x).
struct levelEye {
    double x = 0;
    double z = 0;
    double angle = 0;
};

// The side planes of the view seen from above, for one eye.
class levelFrustum {
  public:
    explicit levelFrustum(const levelEye& eye);

    // False only when every corner of the face's outline on the board lies
    // beyond one side, the near or the far plane: GL then draws nothing of
    // it. The eye never pitches, so the heights play no part.
    bool mayShow(const levelFace& face) const;

  private:
    levelEye eye;
    double cosine = 1;
    double sine = 0;
    double slope = 0; // half width over depth
};

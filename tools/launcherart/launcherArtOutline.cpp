// launcherart: the launcher's outline as the game makes it (base, unions,
// cuts) through the game's own rasteriser, so the background drawn inside it
// and the window's shape are the same pixels.
#include "launcherArt.h"

namespace {

std::vector<mainPoint> pointsOf(const artShape& shape) {
    std::vector<mainPoint> points;
    for (size_t i = 0; i + 1 < shape.xy.size(); i += 2) {
        points.push_back({shape.xy[i], shape.xy[i + 1]});
    }
    return points;
}

mainRegion regionOf(const artSource& source, const artShape& shape) {
    mainRegion region;
    MainRegionPolygon(pointsOf(shape), source.width, source.height, region);
    return region;
}

} // namespace

mainRegion ArtOutline(const artSource& source) {
    mainRegion outline = regionOf(source, source.base);
    for (const artShape& shape : source.unions) {
        MainRegionUnite(outline, regionOf(source, shape));
    }
    for (const artShape& shape : source.cuts) {
        MainRegionCut(outline, regionOf(source, shape));
    }
    return outline;
}

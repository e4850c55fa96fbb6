#include "browser/WindowCascade.h"

namespace obre::browser {

namespace {
// One axis: a step on from `last`, or back to the area's start when the
// window would go past its end there.
int stepOn(int last, int size, int areaStart, int areaSize) {
    const int next = last + kCascadeStep;
    return next + size > areaStart + areaSize ? areaStart : next;
}
}  // namespace

std::optional<platform::Position> cascadePosition(const platform::Placement& last, const platform::Rect& screen,
                                                  int clientWidth, int clientHeight) {
    if (last.width <= 0 || last.height <= 0) return std::nullopt;
    // The new window has the same frame as the last one.
    const int width = clientWidth + (last.width - last.clientWidth);
    const int height = clientHeight + (last.height - last.clientHeight);
    return platform::Position{stepOn(last.left, width, screen.left, screen.width),
                              stepOn(last.top, height, screen.top, screen.height)};
}

}  // namespace obre::browser

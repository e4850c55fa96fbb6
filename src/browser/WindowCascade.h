#pragma once
// Where a browser window opens while another is on screen: a little right of
// and below the last one, so that a person sees that there are several.
#include <optional>

#include "platform/Form.h"

namespace obre::browser {

// The step from one window to the next, right and down: 30 pixels.
inline constexpr int kCascadeStep = 30 * platform::kTwipsPerPixel;

// The outer top-left corner for a window of this client size, one step from
// `last` (the window opened last, still on screen). Along an axis where the
// window would leave the screen's area it starts again at the area's edge.
// None when `last` has no known placement: the window opens centred.
std::optional<platform::Position> cascadePosition(const platform::Placement& last, const platform::Rect& screen,
                                                  int clientWidth, int clientHeight);

}  // namespace obre::browser

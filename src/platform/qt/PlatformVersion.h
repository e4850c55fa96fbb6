#pragma once
// The Qt and Qt WebEngine this program runs on, for the About box and
// `obre --version`: the engine's Chromium base tells how current it is.
#include <QString>

namespace obre::qt {

QString platformVersionText();

}  // namespace obre::qt

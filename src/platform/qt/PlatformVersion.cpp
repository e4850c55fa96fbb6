/*
 * Formats the Qt, Qt WebEngine and Chromium versions reported at run time into one line.
 */
#include "platform/qt/PlatformVersion.h"

#include <QtWebEngineCore/qtwebenginecoreglobal.h>

namespace obre::qt {

QString platformVersionText() {
    return QStringLiteral("Qt %1, Qt WebEngine %2 (Chromium %3)")
        .arg(QLatin1String(qVersion()), QLatin1String(qWebEngineVersion()), QLatin1String(qWebEngineChromiumVersion()));
}

}  // namespace obre::qt

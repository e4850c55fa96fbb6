#include "platform/qt/WebPage.h"

namespace obre::qt {

WebPage::WebPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

QWebEnginePage* WebPage::createWindow(WebWindowType type) {
    // Every kind of new window becomes a complete browser window.
    switch (type) {
    case WebBrowserWindow:
    case WebBrowserTab:
    case WebBrowserBackgroundTab:
    case WebDialog:
        return newWindowHandler_ ? newWindowHandler_() : nullptr;
    }
    return nullptr;
}

}  // namespace obre::qt

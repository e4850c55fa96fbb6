#pragma once
// A page of OBRE's shared profile. Every frame inside the page, from any site, tells the page its markup as it
// changes (see frameShown and frameGone).
#include <QString>
#include <QWebEnginePage>
#include <functional>

#include "platform/WebBrowser.h"

namespace obre::qt {

class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit WebPage(QWebEngineProfile* profile, QObject* parent = nullptr);

    // Answers the page's own dialogs (alert, confirm, prompt); without one
    // they are answered Cancel at once.
    using DialogHandler = std::function<platform::PageDialogAnswer(const platform::PageDialog&)>;
    void setDialogHandler(DialogHandler handler) { dialogHandler_ = std::move(handler); }

    // Judges every address the engine is about to load in the page or one
    // of its frames (typed, a link, a redirect, a form, back or forward):
    // true refuses it. Without one every address is loaded.
    using NavigationHandler = std::function<bool(const QUrl& url, bool mainFrame)>;
    void setNavigationHandler(NavigationHandler handler) { navigationHandler_ = std::move(handler); }

    // Reads the page for the guard from the next document on, for good:
    // every frame reports what it shows, closed shadow roots are made open,
    // and the source script reads what a person reads. A page never guarded
    // is left as its site made it.
    void guard();

    // A script for the application's script world of the top document: reads
    // the document's markup, then, when guarded, what a person reads of it,
    // then the same of the frames inside it that run no script of their own
    // (an empty frame a page script wrote into), and keeps them in that
    // world; gives the byte length of each (none while there is no document).
    QString sourceScript() const;
    // Gives bytes `from` to `to` of what sourceScript kept, or null when the
    // document kept nothing; the last slice lets go of it.
    QString sliceScript(qsizetype from, qsizetype to, bool last) const;

signals:
    // A frame of the page (any depth, any site) shows this markup: its own
    // and that of the frames inside it that run no script of their own,
    // separated so that no keyword spans two of them.
    void frameShown(const QString& frame, const QString& markup);
    // The frame's document is gone (removed, navigated away, or its page left).
    void frameGone(const QString& frame);

protected:
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                          QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    platform::PageDialogAnswer dialog(platform::PageDialogKind kind, const QUrl& origin, const QString& text,
                                      const QString& proposed = {});
    DialogHandler dialogHandler_;
    NavigationHandler navigationHandler_;
    // Known only to this page's scripts in the application's world: page
    // scripts can neither read it nor write a report that carries it.
    QString tag_;
    bool guarded_ = false;
};

}  // namespace obre::qt

// The browser control on Qt WebEngine: the events, properties and methods
// the browser window relies on, against pages served on 127.0.0.1.
#include <QLabel>
#include <QWebEngineView>
#include <QAction>
#include <QtTest>
#include <csignal>
#include <memory>
#include <string_view>

#include "browser/PageTitle.h"
#include "browser/TypedText.h"
#include "platform/qt/DialogScript.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/QtWebBrowser.h"
#include "support/GuiProgram.h"
#include "support/PageServer.h"

using namespace obre;

namespace {

constexpr int kLoadTimeoutMs = 60000;

// Records the control's events in order.
class Recorder : public platform::WebBrowserEvents {
public:
    // Registers this recorder as the control's only event sink; the destructor clears it again.
    // Each test declares the recorder after its browser, so the recorder is destroyed first and
    // the control is never left pointing at it.
    explicit Recorder(platform::WebBrowser& web) : web_(web) { web.setEvents(this); }
    ~Recorder() override { web_.setEvents(nullptr); }

    void web_StatusTextChange(const std::string& text) override {
        // The number after "@" is the control's ready state at the moment the event arrives. Tests
        // compare entries such as "status:Done@4" against that.
        log << QStringLiteral("status:%1@%2").arg(QString::fromStdString(text)).arg(web_.ReadyState());
    }
    // Progress is kept apart from the log, so checks on the log's order, such as "complete" being
    // followed directly by a status entry, are never broken by progress entries.
    void web_ProgressChange(long progress, long progressMax) override {
        progress_.push_back(progress);
        maxima_.push_back(progressMax);
    }
    void web_DownloadBegin() override { log << QStringLiteral("begin"); }
    void web_DownloadComplete() override { log << QStringLiteral("complete"); }
    // Returns whatever a test put in newWindow. Left at null, this is how the refused-window test
    // declines the window. The count lets a test wait for the request itself.
    platform::WebBrowser* web_NewWindow2(bool /*personAsked*/) override {
        ++newWindowRequests;
        return newWindow;
    }
    // sourceChanges counts page-check events, so a test can wait for a new one. lastFound keeps
    // only the result of the latest check.
    void web_PageChecked(bool found) override {
        ++sourceChanges;
        lastFound = found;
    }
    // A page titled after the trouble asked about, so that a test sees the
    // control show exactly what it was given.
    platform::MessagePage web_MessagePage(platform::PageTrouble what, const std::string& address,
                                          const std::string& /*reason*/) override {
        // The title is built from the trouble's enum number, e.g. "Trouble N" for
        // PageTrouble::Stopped. The kill test builds the same string to match LocationName and the
        // log entry "message:Trouble N:<address>". The returned markup uses the title both as the
        // document title and as its text.
        const QString title = QStringLiteral("Trouble %1").arg(static_cast<int>(what));
        log << QStringLiteral("message:%1:%2").arg(title, QString::fromStdString(address));
        return {title.toStdString(), QStringLiteral("<title>%1</title><p>%1</p>").arg(title).toStdString()};
    }

    // Public so that tests read and set them directly; the recorder only appends and counts.
    QStringList log;
    std::vector<long> progress_;
    std::vector<long> maxima_;
    platform::WebBrowser* newWindow = nullptr;
    int newWindowRequests = 0;
    int sourceChanges = 0;
    bool lastFound = false;

private:
    // Held by reference, so the recorder must not outlive the browser it was built with.
    platform::WebBrowser& web_;
};

// A load counts as finished only when both hold. Tests poll this, often together with a URL or
// source check, so a state left over from an earlier load is not mistaken for the new one.
bool complete(const platform::WebBrowser& web) {
    return web.ReadyState() == platform::kReadyStateComplete && !web.Busy();
}

}  // namespace

class WebBrowserTest : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls initMain before the application object exists, so the user folders are
    // isolated before any Qt or web engine setup.
    static void initMain() { guitest::isolateUserFolders(); }

private:
    guitest::PageServer server_;
    // Created in initTestCase after the server has started, and reset in cleanupTestCase. Every
    // browser from newBrowser is made by this host.
    std::unique_ptr<qt::QtHost> host_;
    QTemporaryDir files_;
    QString untitledFile_;

    std::unique_ptr<platform::WebBrowser> newBrowser() {
        // Each test gets its own browser, owned by the returned pointer and destroyed when the
        // test returns.
        return host_->createWebBrowser("web", platform::Rect{0, 600, 12240, 7455}, true);
    }
    static QString url(const platform::WebBrowser& web) { return QString::fromStdString(web.LocationURL()); }
    static QString source(const platform::WebBrowser& web) {
        return QString::fromStdString(web.DocumentSource().value_or("<none>"));
    }

private slots:
    void initTestCase() {
        // Every page is registered before any test runs; tests add query strings such as
        // "?refresh" or "?stop" to keep their own request counts separate.
        QVERIFY(server_.start());
        server_.setTitledPage(QStringLiteral("/a"), QStringLiteral("Page A"));
        server_.setTitledPage(QStringLiteral("/b"), QStringLiteral("Page B"));
        server_.setTitledPage(QStringLiteral("/slow"), QStringLiteral("Slow Page"), 1500);
        server_.setPage(QStringLiteral("/untitled"), "<html><body><p>no title here</p></body></html>");
        server_.setPage(QStringLiteral("/"), "<html><body><p>the root</p></body></html>");
        // The local untitled file is written into the temporary directory. QFile closes it when
        // the function returns, before any test loads it.
        untitledFile_ = files_.filePath(QStringLiteral("untitled.html"));
        QFile file(untitledFile_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body><p>a local file</p></body></html>");
        // Opening this page makes its script ask for a new window at /b?from=popup. Both
        // new-window tests rely on this.
        server_.setPage(QStringLiteral("/popup"),
                        "<html><head><title>Opener</title></head><body>"
                        "<script>window.open('/b?from=popup');</script></body></html>");
        host_ = std::make_unique<qt::QtHost>();
        qt::DialogScript::start();
    }
    void cleanupTestCase() { host_.reset(); }

    void aLoadReportsItsCourseAndDescribesThePage() {
        auto web = newBrowser();
        Recorder events(*web);
        // Before any navigation: ready state 0, no source and an empty name.
        QCOMPARE(web->ReadyState(), 0);
        QVERIFY(!web->DocumentSource());
        QCOMPARE(web->LocationName(), std::string());

        web->Navigate(server_.address(QStringLiteral("/a")).toStdString());
        // Also waits for a page-check event, since the source asserted below is reported through
        // that event and not just by completion.
        QTRY_VERIFY_WITH_TIMEOUT(complete(*web) && events.sourceChanges > 0, kLoadTimeoutMs);

        QCOMPARE(web->LocationName(), std::string("Page A"));
        QCOMPARE(url(*web), server_.address(QStringLiteral("/a")));
        QVERIFY2(source(*web).contains(QStringLiteral("<title>Page A</title>")), qPrintable(source(*web)));
        // The source is the root element's inner markup, as in the large-page test, where it must
        // equal the served page without its <html> wrapper.
        QVERIFY(!source(*web).startsWith(QStringLiteral("<html")));  // the root's inner markup

        // Download begin first; the course ends with complete, then the
        // status text of a complete document.
        QCOMPARE(events.log.first(), QStringLiteral("begin"));
        const auto completeAt = events.log.indexOf(QStringLiteral("complete"));
        // indexOf gives -1 when "complete" is absent. Requiring more than 0 also rules out
        // "complete" coming before "begin".
        QVERIFY(completeAt > 0);
        QCOMPARE(events.log.at(completeAt + 1), QStringLiteral("status:Done@4"));
        // Progress runs up within 0..1000 of 1000 and ends at 1000.
        QVERIFY(!events.progress_.empty());
        QCOMPARE(events.progress_.back(), 1000L);
        // is_sorted accepts repeated values, so progress may stall but never go back.
        QVERIFY(std::is_sorted(events.progress_.begin(), events.progress_.end()));
        for (long max : events.maxima_) QCOMPARE(max, 1000L);
    }

    void whileLoadingTheControlIsBusyAndHasNoSource() {
        auto web = newBrowser();
        Recorder events(*web);
        web->Navigate(server_.address(QStringLiteral("/a")).toStdString());
        // /a is loaded first so that an old source exists. The check below then shows it is
        // dropped once the next load starts.
        QTRY_VERIFY_WITH_TIMEOUT(complete(*web) && web->DocumentSource(), kLoadTimeoutMs);

        web->Navigate(server_.address(QStringLiteral("/slow")).toStdString());
        QTRY_VERIFY_WITH_TIMEOUT(web->Busy(), kLoadTimeoutMs);
        QCOMPARE(web->ReadyState(), platform::kReadyStateLoading);
        // The earlier page's source is never taken for the new one.
        QVERIFY(!web->DocumentSource());
        // During the slow load the status names the address being opened, with ready state 1 at
        // that moment.
        QVERIFY(events.log.contains(QStringLiteral("status:Opening page %1@1").arg(server_.address(QStringLiteral("/slow")))));

        QTRY_VERIFY_WITH_TIMEOUT(complete(*web) && web->DocumentSource(), kLoadTimeoutMs);
        QCOMPARE(web->LocationName(), std::string("Slow Page"));
        QVERIFY(source(*web).contains(QStringLiteral("Slow Page")));
    }

    // A page of several mebibytes comes from the engine in slices: the source
    // is the page's markup byte for byte, a word cut by a slice's end is
    // found, and the parts of the page (its markup, its laid-out text) are
    // judged each on its own.
    void aLargePageIsReadWholeAndEachPartOnItsOwn() {
        // The markup part comes first; the comment is in the markup only, so
        // the word crosses the end of the first mebibyte of the answer.
        const QByteArray start = "<head></head><body><p>";
        // wordAt is 1 MiB minus 3, i.e. 1048573. The start is 22 bytes, and the 4 taken off is the
        // length of "<!--". So the x's end at 1048569, "<!--" fills 1048569 to 1048572, and
        // "needle" starts at 1048573: "nee" lies before the 1 MiB mark and "dle" after it. Two MiB
        // of y's follow.
        const qsizetype wordAt = (qsizetype(1) << 20) - 3;
        QByteArray inner = start + QByteArray(wordAt - start.size() - 4, 'x') + "<!--needle-->" +
                           QByteArray(qsizetype(2) << 20, 'y') + "</p></body>";
        // The page is served with its <html> wrapper, so the expected source is exactly inner.
        server_.setPage(QStringLiteral("/large"), "<html>" + inner + "</html>");
        auto web = newBrowser();
        Recorder events(*web);
        // "</body>x" would match only if the markup, which ends in "</body>", were joined to the
        // laid-out text that begins with x's. The check must therefore report not found.
        web->setPageTest([](std::string_view text) { return text.find("</body>x") != std::string_view::npos; });
        web->Navigate(server_.address(QStringLiteral("/large")).toStdString());
        QTRY_VERIFY_WITH_TIMEOUT(complete(*web) && web->DocumentSource(), kLoadTimeoutMs);
        QCOMPARE(web->DocumentSource()->size(), static_cast<size_t>(inner.size()));
        QVERIFY(*web->DocumentSource() == inner.toStdString());
        QVERIFY(!events.lastFound);

        // "needle" is only in the markup, in the comment that crosses the slice boundary.
        // RequestSource starts a fresh check, and the wait for sourceChanges to pass its earlier
        // value picks up that check's result.
        web->setPageTest([](std::string_view text) { return text.find("needle") != std::string_view::npos; });
        const int before = events.sourceChanges;
        web->RequestSource();
        QTRY_VERIFY_WITH_TIMEOUT(events.sourceChanges > before, kLoadTimeoutMs);
        QVERIFY(events.lastFound);
    }

    // The engine titles a page without a title by its address; the window's
    // title rule counts that as no title.
    void aPageWithoutTitleHasNoPageTitle_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("title");
        QTest::newRow("web page") << server_.address(QStringLiteral("/untitled")) << QString();
        QTest::newRow("web page at the root") << server_.address(QStringLiteral("/")) << QString();
        QTest::newRow("local file") << QUrl::fromLocalFile(untitledFile_).toString() << QString();
        // A control row: a real title is kept.
        QTest::newRow("titled like its address") << server_.address(QStringLiteral("/a")) << QStringLiteral("Page A");
    }
    void aPageWithoutTitleHasNoPageTitle() {
        QFETCH(QString, address);
        QFETCH(QString, title);
        auto web = newBrowser();
        web->Navigate(address.toStdString());
        // Also waits for the URL to equal the row's address, so the title read below belongs to
        // this row's page.
        QTRY_VERIFY_WITH_TIMEOUT(complete(*web) && url(*web) == address, kLoadTimeoutMs);
        QCOMPARE(QString::fromStdString(browser::pageTitle(*web)), title);
    }

    void theFirstBrowserTakesOverTheWarmedUpPage() {
        // Uses its own host, so the warm-up is not shared with host_ or with other tests.
        qt::QtHost host;
        QSignalSpy warmed(&host.webEngine(), &qt::WebEngine::warmedUp);
        host.webEngine().warmUp();
        QVERIFY(warmed.wait(kLoadTimeoutMs));
        auto first = host.createWebBrowser("web", platform::Rect{}, true);
        auto second = host.createWebBrowser("web", platform::Rect{}, true);
        QCOMPARE(static_cast<qt::QtWebBrowser&>(*first).page()->url(), QUrl(QStringLiteral("about:blank")));
        // Only the first browser takes the warmed page at about:blank; the second gets a fresh
        // page with no URL.
        QCOMPARE(static_cast<qt::QtWebBrowser&>(*second).page()->url(), QUrl());
        QCOMPARE(first->ReadyState(), 0);  // the warm-up was no load of the control's
    }

    void theWarmUpPageIsDrawnInTheWindowOnScreenUntilABrowserTakesIt() {
        qt::QtHost host;
        QWidget splash;
        auto* label = new QLabel(QStringLiteral("Welcome"), &splash);
        splash.resize(300, 200);
        splash.show();
        // Warming up with a window as parent puts the warm-up view inside that window.
        host.webEngine().warmUp(&splash);
        auto* view = splash.findChild<QWebEngineView*>();
        QVERIFY(view);
        QVERIFY(view->isVisible());
        QCOMPARE(view->size(), splash.size());
        // The view is as large as the window, but only a 1×1 square at the window's origin
        // overlaps it. For 300×200 that places the view at (-299, -199), so just its last pixel
        // lies inside.
        QCOMPARE(view->geometry().intersected(splash.rect()), QRect(0, 0, 1, 1));
        QCOMPARE(view->focusPolicy(), Qt::NoFocus);
        // Beneath the window's own controls.
        QCOMPARE(splash.children().indexOf(view), 0);
        QVERIFY(splash.children().indexOf(label) > 0);
        QSignalSpy warmed(&host.webEngine(), &qt::WebEngine::warmedUp);
        QVERIFY(warmed.wait(kLoadTimeoutMs));
        // Kept so the takeover below can be checked by page identity.
        QWebEnginePage* warmPage = view->page();

        auto first = host.createWebBrowser("web", platform::Rect{}, true);
        QCOMPARE(static_cast<qt::QtWebBrowser&>(*first).page(), warmPage);
        // Taking the page removes the view from the window.
        QVERIFY(!splash.findChild<QWebEngineView*>());
        // The page lives on in the browser that took it.
        first->Navigate(server_.address(QStringLiteral("/a")).toStdString());
        QTRY_VERIFY_WITH_TIMEOUT(complete(*first), kLoadTimeoutMs);
        QCOMPARE(QString::fromStdString(first->LocationName()), QStringLiteral("Page A"));
    }

    void aPartialAddressIsResolvedAsTypedTextIs() {
        auto web = newBrowser();
        // No scheme is given: browser::open has to complete it the way typed text would be
        // completed, giving the server's full address for /b.
        const QString partial = QStringLiteral("127.0.0.1:%1/b").arg(server_.serverPort());
        browser::open(*web, partial.toStdString());
        QTRY_VERIFY_WITH_TIMEOUT(complete(*web), kLoadTimeoutMs);
        QCOMPARE(url(*web), server_.address(QStringLiteral("/b")));
    }

    // "Save page" would save nothing of the window's: the page's context
    // menu does not offer it (a menu shows only the actions that are visible).
    void theContextMenuOffersNoSavePage() {
        auto web = newBrowser();
        QWebEnginePage* page = static_cast<qt::QtWebBrowser&>(*web).page();
        // The action exists but is hidden. Reload stays visible, which shows that the context-menu
        // actions are not hidden as a whole.
        QVERIFY(page->action(QWebEnginePage::SavePage));
        QVERIFY(!page->action(QWebEnginePage::SavePage)->isVisible());
        QVERIFY(page->action(QWebEnginePage::Reload)->isVisible());
    }

    void historyMovesOnlyWhereThereIsAPage() {
        auto web = newBrowser();
        QVERIFY(!web->GoBack());
        QVERIFY(!web->GoForward());
        web->Navigate(server_.address(QStringLiteral("/a")).toStdString());
        QTRY_VERIFY_WITH_TIMEOUT(complete(*web), kLoadTimeoutMs);
        // The first page has nothing behind it, so GoBack still fails.
        QVERIFY(!web->GoBack());
        web->Navigate(server_.address(QStringLiteral("/b")).toStdString());
        // Waiting for the URL to end in /b makes sure the second entry is in history before going
        // back.
        QTRY_VERIFY_WITH_TIMEOUT(complete(*web) && url(*web).endsWith(QStringLiteral("/b")), kLoadTimeoutMs);

        QVERIFY(web->GoBack());
        QTRY_VERIFY_WITH_TIMEOUT(complete(*web) && url(*web).endsWith(QStringLiteral("/a")), kLoadTimeoutMs);
        QVERIFY(!web->GoBack());
        QVERIFY(web->GoForward());
        QTRY_VERIFY_WITH_TIMEOUT(complete(*web) && url(*web).endsWith(QStringLiteral("/b")), kLoadTimeoutMs);
        QVERIFY(!web->GoForward());
    }

    void refreshLevelThreeFetchesThePageAgain() {
        auto web = newBrowser();
        web->Navigate(server_.address(QStringLiteral("/a?refresh")).toStdString());
        QTRY_VERIFY_WITH_TIMEOUT(complete(*web), kLoadTimeoutMs);
        // The "?refresh" query keeps this count apart from the loads of /a made by other tests.
        // Exactly one new request is expected.
        const auto before = server_.requests().count(QStringLiteral("/a?refresh"));
        web->Refresh2(3);
        QTRY_COMPARE_WITH_TIMEOUT(server_.requests().count(QStringLiteral("/a?refresh")), before + 1, kLoadTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(complete(*web), kLoadTimeoutMs);
    }

    void stopEndsALoad() {
        auto web = newBrowser();
        Recorder events(*web);
        web->Navigate(server_.address(QStringLiteral("/slow?stop")).toStdString());
        // Stop is issued only once the control is busy, so it ends a load that is actually
        // running. That load still ends with a "complete" event.
        QTRY_VERIFY_WITH_TIMEOUT(web->Busy(), kLoadTimeoutMs);
        web->Stop();
        QTRY_VERIFY_WITH_TIMEOUT(complete(*web), kLoadTimeoutMs);
        QVERIFY(events.log.contains(QStringLiteral("complete")));
    }

    void aNewWindowRequestOpensThePageInTheGivenBrowser() {
        auto opener = newBrowser();
        auto target = newBrowser();
        Recorder events(*opener);
        // The target's pointer is handed back from web_NewWindow2. The recorder is destroyed
        // before the target, so the pointer never outlives it.
        events.newWindow = target.get();
        opener->Navigate(server_.address(QStringLiteral("/popup")).toStdString());
        QTRY_COMPARE_WITH_TIMEOUT(events.newWindowRequests, 1, kLoadTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(complete(*target) && url(*target).endsWith(QStringLiteral("/b?from=popup")),
                                 kLoadTimeoutMs);
        QCOMPARE(target->LocationName(), std::string("Page B"));
        // The opener stays on the popup page; only the target loads /b?from=popup.
        QCOMPARE(url(*opener), server_.address(QStringLiteral("/popup")));
    }

    void aRefusedNewWindowOpensNothing() {
        auto opener = newBrowser();
        Recorder events(*opener);
        opener->Navigate(server_.address(QStringLiteral("/popup?refused")).toStdString());
        QTRY_COMPARE_WITH_TIMEOUT(events.newWindowRequests, 1, kLoadTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(complete(*opener), kLoadTimeoutMs);
        // QTest runs slots in declaration order, so the single earlier request comes from the
        // accepted-window test. Reordering or removing that test changes this count.
        QCOMPARE(server_.requests().count(QStringLiteral("/b?from=popup")), 1);  // only the accepted one above
    }

    void aPageWhoseProcessEndsSaysSoAndRefreshLoadsItsAddressAgain() {
        auto web = newBrowser();
        Recorder events(*web);
        const QString address = server_.address(QStringLiteral("/a?killed"));
        web->Navigate(address.toStdString());
        QTRY_VERIFY_WITH_TIMEOUT(complete(*web) && web->LocationName() == "Page A", kLoadTimeoutMs);
        auto* page = dynamic_cast<qt::QtWebBrowser&>(*web).page();
        // A positive process ID is required before signalling, so that kill is never sent to 0 or
        // to a negative ID.
        const qint64 pid = page->renderProcessPid();
        QVERIFY(pid > 0);
        // SIGKILL ends the page's render process at once, without giving it any chance to clean
        // up.
        QCOMPARE(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
        // The page the window gives for a stopped page takes its place.
        const QString stopped = QStringLiteral("Trouble %1").arg(static_cast<int>(platform::PageTrouble::Stopped));
        // Waits until the message page built by the recorder has replaced the killed page.
        QTRY_VERIFY_WITH_TIMEOUT(complete(*web) && web->LocationName() == stopped.toStdString(), kLoadTimeoutMs);
        QVERIFY(events.log.contains(QStringLiteral("message:%1:%2").arg(stopped, address)));
        // The window keeps the address, and the status bar names it.
        QCOMPARE(url(*web), address);
        // The status text joins the message title and the kept address, reported while the control
        // is complete.
        QVERIFY2(events.log.contains(QStringLiteral("status:%1: %2@%3")
                                         .arg(stopped)
                                         .arg(address)
                                         .arg(platform::kReadyStateComplete)),
                 qPrintable(events.log.join(QLatin1Char('\n'))));
        // Refresh must request the killed address again and load it in a new render process; the
        // same page object reports a different process ID.
        const auto before = server_.requests().count(QStringLiteral("/a?killed"));
        web->Refresh2(3);
        QTRY_VERIFY_WITH_TIMEOUT(complete(*web) && web->LocationName() == "Page A", kLoadTimeoutMs);
        QCOMPARE(server_.requests().count(QStringLiteral("/a?killed")), before + 1);
        QCOMPARE(url(*web), address);
        QVERIFY(page->renderProcessPid() != pid);
    }
};

// QTEST_MAIN creates the application and runs the private slots in declaration order. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(WebBrowserTest)
#include "test_webbrowser.moc"

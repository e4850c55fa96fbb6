// On a screen with two device pixels to each logical pixel, every window
// keeps its design size and proportions in logical pixels and is drawn at
// twice the resolution, the page included.
#include <QComboBox>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include "platform/qt/QtWebBrowser.h"
#include "support/GuiProgram.h"
#include "support/PageServer.h"

using namespace obre;
using guitest::GuiProgram;

namespace {
constexpr int kLoadTimeoutMs = 60000;

// The design rectangle of a control, in logical pixels: 15 twips to a pixel.
QRect designPixels(int left, int top, int width, int height) { return {left / 15, top / 15, width / 15, height / 15}; }

// A value the page computes, as text.
QString pageValue(QWebEngineView* view, const QString& script) {
    QString value;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant& result) {
        value = result.toString();
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, kLoadTimeoutMs)) return QStringLiteral("no answer");
    return value;
}
}  // namespace

class ScalingTest : public QObject {
    Q_OBJECT
public:
    static void initMain() {
        guitest::isolateUserFolders();
        qputenv("QT_SCALE_FACTOR", "2");
    }

private:
    guitest::PageServer server_;

private slots:
    void initTestCase() {
        QVERIFY(server_.startWithHomePage());
    }

    void theSplashKeepsItsDesignSize() {
        GuiProgram p;
        auto& splash = p.program().start();
        qt::FormWindow* window = p.window(splash);
        QCOMPARE(window->devicePixelRatio(), 2.0);
        QCOMPARE(window->size(), QSize(7380 / 15, 4410 / 15));
        QCOMPARE(window->widgetOf(splash.Label1)->geometry(), designPixels(240, 2100, 6600, 375));
        QCOMPARE(window->grab().size(), 2 * window->size());
    }

    void theBrowserWindowKeepsItsDesignProportions() {
        GuiProgram p;
        p.setHomepage(server_.address(QStringLiteral("/home")));
        auto& w = p.program().openBrowserWindow();
        QTRY_VERIFY_WITH_TIMEOUT(GuiProgram::loaded(w), kLoadTimeoutMs);
        qt::FormWindow* window = p.window(w);

        QCOMPARE(window->devicePixelRatio(), 2.0);
        QCOMPARE(window->size(), QSize(801, 439));  // 12015 x 6585 twips: wide enough for the first row
        QCOMPARE(window->widgetOf(w.Text1)->geometry(), designPixels(0, 0, 6255, 315));
        QCOMPARE(window->widgetOf(w.go)->geometry(), designPixels(6240, 0, 375, 255));
        QCOMPARE(window->widgetOf(w.Command2)->geometry(), designPixels(11040, 0, 975, 255));
        const QRect page = window->widgetOf(w.web)->geometry();
        QCOMPARE(page.topLeft(), QPoint(0, 40));
        QCOMPARE(page.width(), (12015 - 100 + 7) / 15);  // the client width less 100 twips
        QCOMPARE(window->grab().size(), 2 * window->size());

        // The page lays out in the same logical pixels and draws at twice the resolution.
        auto* view = static_cast<qt::QtWebBrowser&>(w.web).view();
        QCOMPARE(pageValue(view, QStringLiteral("String(window.devicePixelRatio)")), QStringLiteral("2"));
        QCOMPARE(pageValue(view, QStringLiteral("String(window.innerWidth)")), QString::number(view->width()));
    }
};

QTEST_MAIN(ScalingTest)
#include "test_scaling.moc"

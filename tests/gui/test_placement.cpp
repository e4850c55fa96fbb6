// Where browser windows open and how large: wide enough that every button of
// the first row shows its whole caption, the first window centred on the
// screen, and each window opened while another is on screen a step to the
// right of and below the last, so that a person sees there are several.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QtTest>

#include "browser/WindowCascade.h"
#include "support/GuiProgram.h"
#include "support/PageServer.h"

using namespace obre;
using guitest::GuiProgram;

namespace {
constexpr int kStep = browser::kCascadeStep / platform::kTwipsPerPixel;
// A window is centred by its client size: its frame may move its centre a
// little.
constexpr int kCentreSlack = 8;

// Whether a button draws its whole caption: the text's width against the
// part of the button the style draws text in.
bool captionFits(const QPushButton& b, QString* why) {
    QStyleOptionButton option;
    option.initFrom(&b);
    option.text = b.text();
    const QRect contents = b.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &b);
    const int captionWidth = b.fontMetrics().horizontalAdvance(b.text());
    *why = QStringLiteral("%1: caption %2 px, room %3 px").arg(b.text()).arg(captionWidth).arg(contents.width());
    return captionWidth <= contents.width();
}

// The offscreen screen, as large as a common desktop's (its own default,
// 800 x 600, is smaller than the window at its opening width).
void useDesktopSizedScreen() {
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return;
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QDir::toNativeSeparators(path).toLocal8Bit());
}

QList<const platform::Button*> firstRow(const browser::Form1& w) {
    return {&w.go, &w.Command3, &w.home, &w.Command1, &w.options, &w.Command2};
}
}  // namespace

class PlacementTest : public QObject {
    Q_OBJECT
public:
    static void initMain() {
        guitest::isolateUserFolders();
        useDesktopSizedScreen();
    }

private:
    guitest::PageServer server_;

private slots:
    void initTestCase() {
        QVERIFY(server_.startWithHomePage());
    }

    void everyFirstRowButtonShowsItsCaption() {
        GuiProgram p;
        p.setHomepage(server_.address(QStringLiteral("/home")));
        auto& w = p.program().openBrowserWindow();
        qt::FormWindow* window = p.window(w);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(window->width() > 7575 / 15);
        QCOMPARE(window->height(), 6585 / 15);

        for (const platform::Button* button : firstRow(w)) {
            const QString name = QString::fromStdString(button->name());
            auto* b = p.widget<QPushButton>(w, *button);
            QVERIFY2(b && b->isVisible(), qPrintable(name));
            // At its design place, inside the window and on top there.
            QCOMPARE(b->geometry(), QRect(button->rect().left / 15, 0, button->rect().width / 15, 17));
            QVERIFY2(window->rect().contains(b->geometry()), qPrintable(name));
            QCOMPARE(window->childAt(b->geometry().center()), b);
            QString why;
            QVERIFY2(captionFits(*b, &why), qPrintable(why));
        }
        // So do the buttons of the second row, in the toolbar strip.
        for (const platform::Button* button : {&w.loadtxt, &w.sa, &w.so}) {
            auto* b = p.widget<QPushButton>(w, *button);
            QVERIFY(b && b->isVisible());
            const QRect inWindow(b->mapTo(window, QPoint(0, 0)), b->size());
            QVERIFY2(window->rect().contains(inWindow), qPrintable(b->text()));
            QCOMPARE(window->childAt(inWindow.center()), b);
            QString why;
            QVERIFY2(captionFits(*b, &why), qPrintable(why));
        }

        // Still centred on the screen.
        const QPoint centre = window->screen()->availableGeometry().center();
        QVERIFY2((window->frameGeometry().center() - centre).manhattanLength() <= kCentreSlack,
                 qPrintable(QStringLiteral("window centre %1,%2").arg(window->frameGeometry().center().x())
                                .arg(window->frameGeometry().center().y())));
    }

    // Three windows from the splash: the first centred, each further one a
    // step right and down from the one before.
    void windowsOpenedTogetherStepAside() {
        GuiProgram p;
        p.setHomepage(server_.address(QStringLiteral("/home")));
        auto& splash = p.program().start();
        QTest::keyClick(p.window(splash), Qt::Key_3);
        QTRY_COMPARE_WITH_TIMEOUT(p.browserWindows().size(), std::size_t{3}, guitest::kLoadTimeoutMs);
        const auto windows = p.browserWindows();

        QList<QPoint> corners;
        for (const auto* w : windows) {
            QVERIFY(QTest::qWaitForWindowExposed(p.window(*w)));
            corners << p.window(*w)->frameGeometry().topLeft();
        }
        const QPoint centre = p.window(*windows[0])->screen()->availableGeometry().center();
        const QRect first = p.window(*windows[0])->frameGeometry();
        QVERIFY2((first.center() - centre).manhattanLength() <= kCentreSlack,
                 qPrintable(QStringLiteral("first window at %1,%2 %3x%4")
                                .arg(first.x()).arg(first.y()).arg(first.width()).arg(first.height())));
        QCOMPARE(corners[1], corners[0] + QPoint(kStep, kStep));
        QCOMPARE(corners[2], corners[1] + QPoint(kStep, kStep));

        // The next one steps from where the last one is now, also after the
        // person moved it.
        p.window(*windows[2])->move(100, 120);
        auto& fourth = p.program().openBrowserWindow();
        QVERIFY(QTest::qWaitForWindowExposed(p.window(fourth)));
        const QPoint moved = p.window(*windows[2])->frameGeometry().topLeft();
        QCOMPARE(p.window(fourth)->frameGeometry().topLeft(), moved + QPoint(kStep, kStep));

    }
};

QTEST_MAIN(PlacementTest)
#include "test_placement.moc"

// Takes the screenshots of the README: the splash, a browser window on a
// page, the same window in its text view, the options dialog and the
// bookmark launcher. It runs the real program on fresh temporary folders,
// with its pages served on this computer, and writes one PNG per window.
//
//   obre_screenshots OUTPUT_FOLDER
#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <QtTest>

#include "bookmarks/main.h"
#include "options/Form2.h"
#include "support/GuiProgram.h"
#include "support/PageServer.h"

using namespace obre;
using guitest::GuiProgram;

namespace {

constexpr int kLoadTimeoutMs = 60000;
// Time for the page view to paint what it has laid out.
constexpr int kPaintMs = 1500;
constexpr quint16 kPort = 8080;
// Wide enough for every button of the window's first row (12015 twips).
constexpr QSize kBrowserSize(816, 560);

const char* const kWelcomePage = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Welcome to OBRE</title>
<style>
  body { font-family: "DejaVu Sans", sans-serif; margin: 0; color: #1d2733; background: #f4f7fb; }
  header { background: linear-gradient(#3b8ee8, #1b4f9c); color: white; padding: 18px 24px; }
  header h1 { margin: 0; font-size: 26px; }
  header p { margin: 6px 0 0; opacity: 0.9; }
  main { padding: 8px 24px; }
  h2 { font-size: 17px; color: #1b4f9c; margin: 16px 0 6px; }
  ul { margin: 0; padding-left: 20px; line-height: 1.6; }
  .tip { background: white; border-left: 4px solid #ff9f1c; padding: 8px 12px; margin-top: 14px; }
</style>
</head>
<body>
<header>
  <h1>Welcome to OBRE</h1>
  <p>A small web browser for your desktop.</p>
</header>
<main>
  <h2>What it does</h2>
  <ul>
    <li>Opens your homepage, or the page you visited last</li>
    <li>Sends search words to the search service you choose</li>
    <li>Keeps a history, per session or for good</li>
    <li>Shows any page's source in its text view</li>
    <li>Keeps bookmark categories behind a password</li>
  </ul>
  <div class="tip">Press <b>Ctrl+L</b> to type an address, <b>Alt+Left</b> to go back.</div>
</main>
</body>
</html>
)";

bool waitFor(const std::function<bool()>& done, int timeoutMs = kLoadTimeoutMs) {
    return QTest::qWaitFor(done, timeoutMs);
}

bool save(QWidget* window, const QDir& folder, const QString& name) {
    QTest::qWait(kPaintMs);
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (!window || !window->grab().save(path)) {
        QTextStream(stderr) << "could not save " << path << '\n';
        return false;
    }
    QTextStream(stdout) << path << '\n';
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    guitest::isolateUserFolders();
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: obre_screenshots OUTPUT_FOLDER\n";
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) return 1;

    guitest::PageServer server;
    if (!server.listen(QHostAddress::LocalHost, kPort) && !server.start()) return 1;
    server.setPage(QStringLiteral("/"), kWelcomePage);
    const QString home = QStringLiteral("http://localhost:%1/").arg(server.serverPort());

    GuiProgram p;
    p.setHomepage(home);
    bool saved = true;

    // The splash, waiting for the number of windows; then one window.
    auto& splash = p.program().start();
    saved &= save(p.window(splash), folder, QStringLiteral("splash"));
    QTest::keyClick(p.window(splash), '1');
    if (p.browserWindows().size() != 1) return 1;
    auto& w = *p.browserWindows().front();
    if (!waitFor([&] { return GuiProgram::loaded(w) && p.window(w)->windowTitle() == "Welcome to OBRE - OBRE"; })) {
        QTextStream(stderr) << "the page did not load\n";
        return 1;
    }
    // Widened, as a person does, to show the whole first row of buttons.
    p.window(w)->resize(kBrowserSize);
    saved &= save(p.window(w), folder, QStringLiteral("browser"));

    w.so.click();  // the text view shows the page's source
    if (!waitFor([&] { return w.so.caption() == "Html"; })) return 1;
    saved &= save(p.window(w), folder, QStringLiteral("textview"));
    w.so.click();

    w.options.click();
    saved &= save(p.window(*p.program().loaded<options::Form2>()), folder, QStringLiteral("options"));

    w.Command1.click();  // "Access Ombrel's Bookmark"
    saved &= save(p.window(*p.program().loaded<bookmarks::main>()), folder, QStringLiteral("launcher"));
    return saved ? 0 : 1;
}

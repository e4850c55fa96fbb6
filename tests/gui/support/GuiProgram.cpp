/*
 * Runs a real Program on the Qt host for GUI tests, with its own temporary program and system
 * folders and a web profile under one home shared by the whole test process. The constructor links
 * host and program, installs the RequestLog on the profile and starts the dialog script. The
 * destructor resets program, then host, then stops the script. Helpers move file bytes, type into
 * address boxes key by key and poll web controls for loaded pages.
 */
#include "support/GuiProgram.h"

#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QWebEngineProfile>

#include "platform/qt/DialogScript.h"
#include "settings/Record.h"
#include "support/RequestLog.h"

namespace obre::guitest {

namespace {
QTemporaryDir& userHome() {
    // This function-local static makes every GuiProgram and isolateUserFolders share the same
    // temporary home, which lasts until the process ends.
    static QTemporaryDir home;
    return home;
}
}  // namespace

void isolateUserFolders() {
    QTemporaryDir& home = userHome();
    // The three XDG variables point the config, data and cache folders into subfolders of that
    // shared temporary home.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toLocal8Bit());
}

QString storedSetting(const QString& key) {
    return QSettings(QStringLiteral("OBRE"), QStringLiteral("OBRE")).value(QStringLiteral("Settings/") + key).toString();
}

GuiProgram::GuiProgram()
    // The web engine may still write to its profile folder after the profile
    // is gone, so every program of the test process shares one that lasts.
    : requestLog_(std::make_unique<RequestLog>()),
      host_(std::make_unique<qt::QtHost>(qt::QtHost::Options{userHome().filePath(QStringLiteral("web"))})),
      program_(std::make_unique<Program>(*host_, Folders{settings::Folder(appDir_.path().toStdString()),
                                                         settings::Folder(systemDir_.path().toStdString())})) {
    host_->setProgram(program_.get());
    host_->webEngine().profile()->setUrlRequestInterceptor(requestLog_.get());
    qt::DialogScript::start();
}

GuiProgram::~GuiProgram() {
    // Forms and their pages go before the host and its web profile.
    program_.reset();
    host_.reset();
    qt::DialogScript::stop();
}

void GuiProgram::writeApp(const QString& name, const QByteArray& contents) const {
    QFile file(appPath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(contents);
}

QByteArray GuiProgram::readApp(const QString& name) const {
    QFile file(appPath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void GuiProgram::writeSystem(const QString& name, const QByteArray& contents) const {
    QFile file(systemPath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(contents);
}

QByteArray GuiProgram::readSystem(const QString& name) const {
    QFile file(systemPath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QUrl> GuiProgram::requestedPages() const { return requestLog_->pages(); }

bool GuiProgram::appExists(const QString& name) const { return QFile::exists(appPath(name)); }

void GuiProgram::setHomepage(const QString& address) const {
    // Writes the address as one encoded text field followed by CR LF, replacing any earlier
    // data.dat.
    writeApp(QStringLiteral("data.dat"),
             QByteArray::fromStdString(settings::Field::text(address.toStdString()).encoded()) + "\r\n");
}

browser::Form1* GuiProgram::startOneWindow(const QString& homepage) {
    setHomepage(homepage);
    // Sends the key 1 to the window of the form that start returns, then polls until every browser
    // window has loaded or kLoadTimeoutMs passes.
    QTest::keyClick(window(program_->start()), '1');
    if (!QTest::qWaitFor([this] { return allLoaded(); }, kLoadTimeoutMs)) return nullptr;
    // allLoaded returned true only with at least one window, so front has an element.
    return browserWindows().front();
}

void GuiProgram::typeAddress(browser::Form1& w, const QString& text) const {
    QLineEdit* edit = addressBox(w)->lineEdit();
    // Selecting all first makes the first typed character replace the old text.
    edit->selectAll();
    for (const QChar c : text) {
        // A letter beyond ASCII comes as the text of a key, as an input method gives it.
        if (c.unicode() < 0x80) {
            QTest::keyClick(edit, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void GuiProgram::enterAddress(browser::Form1& w, const QString& text) const {
    typeAddress(w, text);
    QTest::keyClick(addressBox(w)->lineEdit(), Qt::Key_Return);
}

bool GuiProgram::loaded(const browser::Form1& window) {
    return window.web.ReadyState() == platform::kReadyStateComplete && !window.web.Busy();
}

bool GuiProgram::showing(const browser::Form1& window, const QString& address) {
    return loaded(window) && QString::fromStdString(window.web.LocationURL()) == address;
}

bool GuiProgram::allLoaded() const {
    const auto windows = browserWindows();
    // No windows counts as not loaded, so a poll made before the first window opens keeps waiting.
    if (windows.empty()) return false;
    for (const auto* w : windows) {
        if (!loaded(*w)) return false;
    }
    return true;
}

}  // namespace obre::guitest

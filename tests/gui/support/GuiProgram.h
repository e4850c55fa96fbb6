#pragma once
// An OBRE program on the real Qt platform for GUI tests: fresh temporary
// program, system and web-profile folders, dialogs answered by a script.
#include <QComboBox>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <vector>

#include "browser/Form1.h"
#include "program/Program.h"
#include "browser/frmSplash.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/QtHost.h"

namespace obre::guitest {

class RequestLog;

// Generous, for a web engine on a busy machine.
inline constexpr int kLoadTimeoutMs = 60000;

// Call before the QApplication exists (a test's initMain): the per-user
// settings store and data folders go to a temporary folder of this process.
void isolateUserFolders();

// The value of a key of the per-user settings store, section "Settings".
QString storedSetting(const QString& key);

class GuiProgram {
public:
    GuiProgram();
    ~GuiProgram();
    GuiProgram(const GuiProgram&) = delete;
    GuiProgram& operator=(const GuiProgram&) = delete;

    qt::QtHost& host() { return *host_; }
    Program& program() { return *program_; }

    QString appPath(const QString& name) const { return appDir_.filePath(name); }
    void writeApp(const QString& name, const QByteArray& contents) const;
    QByteArray readApp(const QString& name) const;
    bool appExists(const QString& name) const;
    // data.dat holding one quoted address: the homepage of every normal start.
    void setHomepage(const QString& address) const;

    // The machine-wide folder of the parental files.
    QString systemPath(const QString& name) const { return systemDir_.filePath(name); }
    void writeSystem(const QString& name, const QByteArray& contents) const;
    QByteArray readSystem(const QString& name) const;

    // Every page address the web engine was asked to load, in order. Requests
    // off 127.0.0.1 are refused, so no test reaches the network.
    QList<QUrl> requestedPages() const;

    qt::FormWindow* window(const platform::Form& form) const { return host_->windowOf(form); }
    template <typename W>
    W* widget(const platform::Form& form, const platform::Control& control) const {
        auto* w = window(form);
        return w ? qobject_cast<W*>(w->widgetOf(control)) : nullptr;
    }

    std::vector<browser::Form1*> browserWindows() const { return program_->browserWindows(); }
    // Starts from the splash with one window on this homepage; nullptr when
    // it never finished loading.
    browser::Form1* startOneWindow(const QString& homepage);

    // The address box of a browser window, as a person uses it: typing in
    // place of its text, then pressing Enter.
    QComboBox* addressBox(browser::Form1& w) const { return widget<QComboBox>(w, w.Text1); }
    void typeAddress(browser::Form1& w, const QString& text) const;
    void enterAddress(browser::Form1& w, const QString& text) const;

    // Every browser window has finished loading a page.
    bool allLoaded() const;
    static bool loaded(const browser::Form1& window);
    // The window has finished loading the page at this address.
    static bool showing(const browser::Form1& window, const QString& address);

private:
    QTemporaryDir appDir_;
    QTemporaryDir systemDir_;
    // Outlives the host, whose web profile calls it.
    std::unique_ptr<RequestLog> requestLog_;
    std::unique_ptr<qt::QtHost> host_;
    std::unique_ptr<Program> program_;
};

}  // namespace obre::guitest

#pragma once
// An OBRE program on the real Qt platform for GUI tests: fresh temporary
// program, system and web-profile folders, dialogs answered by a script.
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "browser/Form1.h"
#include "browser/Program.h"
#include "browser/frmSplash.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/QtHost.h"

namespace obre::guitest {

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

    qt::FormWindow* window(const platform::Form& form) const { return host_->windowOf(form); }
    template <typename W>
    W* widget(const platform::Form& form, const platform::Control& control) const {
        auto* w = window(form);
        return w ? qobject_cast<W*>(w->widgetOf(control)) : nullptr;
    }

    std::vector<browser::Form1*> browserWindows() const { return program_->browserWindows(); }
    // Every browser window has finished loading a page.
    bool allLoaded() const;
    static bool loaded(const browser::Form1& window);

private:
    QTemporaryDir appDir_;
    QTemporaryDir systemDir_;
    std::unique_ptr<qt::QtHost> host_;
    std::unique_ptr<Program> program_;
};

}  // namespace obre::guitest

/*
 * Implements the platform host on Qt. Each dialog method first checks DialogScript: when a script
 * is active, it records the request and returns a scripted answer or a default, and shows nothing;
 * otherwise it shows a modal Qt box over the active window while a FocusReturn is in scope. Form
 * windows live in windows_, keyed by form address, and are created, shown, hidden and destroyed
 * through their form. Page dialogs are tracked per owner so that closePageDialogs can reject them.
 * idleUntil and closeRequested share idling_, and quit sets quitRequested_, which blocks later
 * shows.
 */
#include "platform/qt/QtHost.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QEventLoop>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <thread>

#include "platform/ProgramServices.h"
#include "platform/qt/DialogScript.h"
#include "platform/qt/FocusReturn.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/PageDialogBox.h"
#include "platform/qt/PlainText.h"
#include "platform/qt/PlatformVersion.h"
#include "platform/qt/QtCommonDialog.h"
#include "platform/qt/QtRichTextBox.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWebBrowser.h"

namespace obre::qt {

namespace {

// An empty title falls back to the program title, so scripted records and real boxes carry the
// same resolved title.
QString titleOrProgram(const std::string& title) {
    return title.empty() ? QString::fromLatin1(platform::kProgramTitle) : qs(title);
}

// Only the critical and information styles map to an icon; any other style value gets none.
QMessageBox::Icon iconOf(int style) {
    switch (style) {
    case platform::vbCritical: return QMessageBox::Critical;
    case platform::vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

}  // namespace

QtHost::QtHost() : QtHost(Options{}) {}

// The settings store uses the program title as both its organisation and its application name.
QtHost::QtHost(Options options)
    : webEngine_(std::move(options.webStoragePath)),
      settings_(QString::fromLatin1(platform::kProgramTitle), QString::fromLatin1(platform::kProgramTitle)) {}

// Each window still registered is detached from its form before it is deleted.
QtHost::~QtHost() {
    for (auto& [form, window] : windows_) {
        window->detach();
        delete window;
    }
}

// Gives null for a form without a window, which the show, hide and repaint methods treat as
// nothing to do.
FormWindow* QtHost::windowOf(const platform::Form& form) const {
    const auto it = windows_.find(&form);
    return it == windows_.end() ? nullptr : it->second;
}

void QtHost::MsgBox(const std::string& text, int style, const std::string& title) {
    if (DialogScript::active()) {
        DialogScript::messages.push_back({text, style, utf8(titleOrProgram(title))});
        return;
    }
    const FocusReturn focusReturn;
    QMessageBox box(iconOf(style), titleOrProgram(title), qs(text), QMessageBox::Ok, QApplication::activeWindow());
    makePlain(box);
    box.exec();
}

platform::SaveAnswer QtHost::AskToSave(const std::string& text, const std::string& title) {
    if (DialogScript::active()) {
        // The question is recorded with the vbOKOnly style, and a script with no queued save
        // answer gets Cancel.
        DialogScript::saveQuestions.push_back({text, platform::vbOKOnly, utf8(titleOrProgram(title))});
        return DialogScript::takeOr(DialogScript::saveAnswers, platform::SaveAnswer::Cancel);
    }
    const FocusReturn focusReturn;
    QMessageBox box(QMessageBox::Warning, titleOrProgram(title), qs(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QApplication::activeWindow());
    makePlain(box);
    // Enter saves and Escape cancels; any other way of closing the box also falls to the Cancel
    // branch below.
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save:
            return platform::SaveAnswer::Save;
        case QMessageBox::Discard:
            return platform::SaveAnswer::Discard;
        default:
            return platform::SaveAnswer::Cancel;
    }
}

std::optional<std::string> QtHost::InputBox(const std::string& prompt, const std::string& title, bool masked) {
    if (DialogScript::active()) {
        DialogScript::inputs.push_back({prompt, utf8(titleOrProgram(title)), masked});
        return DialogScript::take(DialogScript::inputAnswers);
    }
    const FocusReturn focusReturn;
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(titleOrProgram(title));
    dialog.setLabelText(qs(prompt));
    dialog.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    makePlain(dialog);
    // Cancelling or closing gives nullopt, which a caller can tell apart from an accepted empty
    // string.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return utf8(dialog.textValue());
}

bool QtHost::Confirm(const std::string& text, const std::string& title, const std::string& confirm) {
    if (DialogScript::active()) {
        // Confirm records into the same questions list and takes from the same yes/no answers as
        // AskYesNo, and defaults to false when none is queued.
        DialogScript::questions.push_back({text, platform::vbOKOnly, utf8(titleOrProgram(title))});
        return DialogScript::takeOr(DialogScript::yesNoAnswers, false);
    }
    const FocusReturn focusReturn;
    QMessageBox box(QMessageBox::Warning, titleOrProgram(title), qs(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    makePlain(box);
    // Only the caller-labelled button accepts; Cancel is both the default and the escape button,
    // so pressing Enter straight away declines.
    QPushButton* yes = box.addButton(qs(confirm), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // The clicked button is compared instead of exec()'s result, because a custom button returns
    // no standard button code.
    return box.clickedButton() == yes;
}

bool QtHost::AskYesNo(const std::string& text, const std::string& title) {
    if (DialogScript::active()) {
        DialogScript::questions.push_back({text, platform::vbOKOnly, utf8(titleOrProgram(title))});
        return DialogScript::takeOr(DialogScript::yesNoAnswers, false);
    }
    const FocusReturn focusReturn;
    QMessageBox box(QMessageBox::Question, titleOrProgram(title), qs(text), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    makePlain(box);
    // No is both the default and the escape button, so only an explicit Yes returns true.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<platform::SignIn> QtHost::SignInBox(const std::string& prompt, const std::string& title,
                                                  const std::string& userName) {
    if (DialogScript::active()) {
        DialogScript::signIns.push_back({prompt, utf8(titleOrProgram(title)), true});
        return DialogScript::take(DialogScript::signInAnswers);
    }
    const FocusReturn focusReturn;
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(titleOrProgram(title));
    // The label, fields and buttons are created with new and become children of the stack dialog
    // through its layout, so they are freed with it.
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel;
    setPlainText(*text, qs(prompt));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* form = new QFormLayout;
    auto* user = new QLineEdit(qs(userName));
    user->setAccessibleName(QStringLiteral("User name:"));
    auto* password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    password->setAccessibleName(QStringLiteral("Password:"));
    // The '&' marks Alt shortcuts on the row labels; the accessible names carry the same words
    // without it.
    form->addRow(QStringLiteral("&User name:"), user);
    form->addRow(QStringLiteral("&Password:"), password);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // A name kept from a refused try: the password is what to type again.
    if (userName.empty()) {
        user->setFocus();
    } else {
        password->setFocus();
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Both fields are returned as typed, including empty ones.
    return platform::SignIn{utf8(user->text()), utf8(password->text())};
}

platform::Host::PageDialogResult QtHost::PageDialogBox(platform::Form& owner, const std::string& title,
                                                      const platform::PageDialog& dialog, bool offerToStop) {
    if (DialogScript::active()) {
        DialogScript::pageDialogs.push_back({dialog.text, static_cast<int>(dialog.kind), title});
        return DialogScript::takeOr(DialogScript::pageDialogAnswers, PageDialogResult{});
    }
    // The box is parented to the owner's window, which is null when the form has none; the
    // multimap lets several boxes for one owner be tracked at once.
    auto* box = new qt::PageDialogBox(windowOf(owner), qs(title), dialog, offerToStop);
    const auto entry = pageDialogs_.emplace(&owner, box);
    // While run() has not returned, closePageDialogs can reach this box through its map entry and
    // reject it.
    const PageDialogResult result = box->run();
    pageDialogs_.erase(entry);
    // Deletion is deferred to the event loop instead of happening here.
    box->deleteLater();
    return result;
}

void QtHost::closePageDialogs(platform::Form& owner) {
    const auto [first, last] = pageDialogs_.equal_range(&owner);
    for (auto it = first; it != last; ++it) {
        // An entry whose box has already been deleted reads as null through QPointer and is
        // skipped.
        if (it->second) it->second->reject();
    }
}

void QtHost::SaveSetting(const std::string& section, const std::string& key, const std::string& value) {
    // Keys are grouped as "section/key"; for example, section "Window" and key "Top" are stored as
    // "Window/Top".
    settings_.setValue(qs(section) + QLatin1Char('/') + qs(key), qs(value));
}

std::optional<std::string> QtHost::GetSetting(const std::string& section, const std::string& key) {
    const QVariant value = settings_.value(qs(section) + QLatin1Char('/') + qs(key));
    // A key never saved gives nullopt, while a saved empty string gives "".
    if (!value.isValid()) return std::nullopt;
    return utf8(value.toString());
}

void QtHost::openInDefaultBrowser(const std::string& address) {
    if (DialogScript::active()) {
        DialogScript::openedAddresses.push_back(address);
        return;
    }
    // fromUserInput also accepts an address without a scheme, such as "example.com", which it
    // turns into an http URL.
    QDesktopServices::openUrl(QUrl::fromUserInput(qs(address)));
}

void QtHost::openFile(const std::string& path) {
    if (DialogScript::active()) {
        // The "file:" and "folder:" prefixes tell the three kinds of request apart within the one
        // recorded list.
        DialogScript::openedAddresses.push_back("file:" + path);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(qs(path)));
}

void QtHost::showInFolder(const std::string& path) {
    if (DialogScript::active()) {
        DialogScript::openedAddresses.push_back("folder:" + path);
        return;
    }
    // Opens the directory that contains the path; the file itself is not selected.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(qs(path)).absolutePath()));
}

std::string QtHost::downloadFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // Falls back to the home folder when the platform reports no download location.
    return utf8(folder.isEmpty() ? QDir::homePath() : folder);
}

void QtHost::setDownloadEvents(platform::DownloadEvents* events) {
    downloads_.setEvents(events);
    // The events go to the downloads object before the engine is handed that object.
    webEngine_.setDownloads(&downloads_);
}

void QtHost::cancelDownload(platform::DownloadId id) { downloads_.cancel(id); }

// Blocks the thread outright and processes no events, unlike idleUntil.
void QtHost::sleepUntil(Clock::time_point when) { std::this_thread::sleep_until(when); }

void QtHost::idleUntil(Clock::time_point when) {
    // The web engine runs its work through this thread's event loop; user
    // input waits, and a close request meanwhile is dropped (see closeRequested).
    idling_ = true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    // A precise timer keeps each wait close to the requested number of milliseconds.
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    for (;;) {
        // duration_cast truncates, so 0.7 ms left becomes 0 and ends the loop; the sleep_until
        // below covers that remainder.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now());
        if (left <= std::chrono::milliseconds::zero()) break;
        deadline.start(left);
        // User input is held back, not discarded, until a later loop processes it.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    std::this_thread::sleep_until(when);
    idling_ = false;
}

std::string QtHost::platformVersion() { return utf8(platformVersionText()); }

void QtHost::warmUpWebEngine() {
    FormWindow* shown = nullptr;
    for (const auto& [form, window] : windows_) {
        // With several visible windows, the one chosen depends on the unordered map's iteration
        // order; with none, null is passed.
        if (window->isVisible()) shown = window;
    }
    webEngine_.warmUp(shown);
}

std::unique_ptr<platform::WebBrowser> QtHost::createWebBrowser(const std::string& name, const platform::Rect& design,
                                                               bool visible) {
    // Each browser gets its own new page from the shared engine.
    return std::make_unique<QtWebBrowser>(name, design, visible, webEngine_.newPage());
}

std::unique_ptr<platform::RichTextBox> QtHost::createRichTextBox(const std::string& name,
                                                                 const platform::Rect& design, bool visible) {
    return std::make_unique<QtRichTextBox>(name, design, visible);
}

std::unique_ptr<platform::CommonDialog> QtHost::createCommonDialog() { return std::make_unique<QtCommonDialog>(); }

platform::Rect QtHost::screenArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the area is an empty rectangle.
    if (!screen) return {};
    const QRect area = screen->availableGeometry();
    return {toTwips(area.x()), toTwips(area.y()), toTwips(area.width()), toTwips(area.height())};
}

void QtHost::createWindow(platform::Form& form) {
    // A second create for the same form is ignored, so the existing window stays.
    if (windows_.count(&form)) return;
    // The window's close request is routed through closeRequested, which decides whether the
    // window goes.
    windows_[&form] = new FormWindow(form, [this](platform::Form& f) { closeRequested(f); });
}

void QtHost::showWindow(platform::Form& form) {
    // Once quit has been called, no window is shown again.
    if (quitRequested_) return;
    auto* window = windowOf(form);
    if (!window) return;
    // The window is kept above whichever window was active just before it is shown.
    if (form.staysAboveItsOpener()) window->keepAbove(QApplication::activeWindow());
    window->showForm();
    // Pages asked for during the form's load start now, at their shown size.
    for (platform::Control* control : form.controls()) {
        if (auto* browser = dynamic_cast<QtWebBrowser*>(control)) browser->startPendingLoad();
    }
}

void QtHost::showWindowInBackground(platform::Form& form) {
    if (quitRequested_) return;
    // Unlike showWindow, this does not start the pending page loads of the form's browsers.
    if (auto* window = windowOf(form)) window->showForm(false);
}

void QtHost::hideWindow(platform::Form& form) {
    if (auto* window = windowOf(form)) window->hide();
}

void QtHost::destroyWindow(platform::Form& form) {
    auto* window = windowOf(form);
    if (!window) return;
    // Erased first, so windowOf gives null from here on and the destructor's loop never reaches
    // this window again.
    windows_.erase(&form);
    window->detach();
    // A closed window's page stops and frees its renderer now.
    for (platform::Control* control : form.controls()) {
        if (auto* browser = dynamic_cast<QtWebBrowser*>(control)) browser->release();
    }
    window->hide();
    // The window may be in the middle of delivering the event that closed it.
    window->deleteLater();
    // Called once for each window destroyed, after its pages are released.
    freedMemory_.windowClosed();
}

void QtHost::repaint(platform::Form& form) {
    if (auto* window = windowOf(form)) window->repaint();
}

namespace {

// Runs the call from the event loop at `level`; a modal box or a wait opened
// by the handler meanwhile runs a loop of its own, which is not the moment.
void runAtLoopLevel(int level, std::function<void()> call, int delayMs) {
    // The timer is owned by qApp, so the call does not depend on the caller staying alive.
    QTimer::singleShot(delayMs, qApp, [level, call = std::move(call)] {
        // If it fires inside a deeper loop, it is re-armed every 50 ms until the thread is back at
        // the recorded level; for example, when later() is called at level 1 and a modal box
        // raises the level to 2, the call waits until the box closes.
        if (QThread::currentThread()->loopLevel() > level) return runAtLoopLevel(level, call, 50);
        call();
    });
}

}  // namespace

void QtHost::later(std::function<void()> call) {
    // The loop level is captured when later() is called, not when the timer fires.
    runAtLoopLevel(QThread::currentThread()->loopLevel(), std::move(call), 0);
}

void QtHost::quit() {
    // Set before hiding, so any showWindow made while the loops unwind does nothing.
    quitRequested_ = true;
    for (auto& [form, window] : windows_) window->hide();
    // exit(), unlike quit(), cannot be refused and leaves every nested event
    // loop (a message box's, say) as well as the main one.
    QCoreApplication::exit(0);
}

void QtHost::closeRequested(platform::Form& form) {
    // A handler is waiting for its time to pass: it decides what happens to
    // its form, as it would had the request come once it returned.
    if (idling_) return;
    // With a program set, the program decides what happens to the form; without one, the window is
    // destroyed at once.
    if (program_) {
        program_->closeRequested(form);
    } else {
        destroyWindow(form);
    }
}

}  // namespace obre::qt

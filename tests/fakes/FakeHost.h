#pragma once
// A host for unit tests: message and input boxes answer from queues and are
// recorded; windows are only bookkept; the clock is manual.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/FakeControls.h"
#include "platform/Host.h"

namespace obre::fakes {

struct Message {
    std::string text;
    int style;
    std::string title;
    bool operator==(const Message&) const = default;
};

struct InputRequest {
    std::string prompt;
    std::string title;
    bool masked;
};

class FakeHost : public platform::Host {
public:
    void MsgBox(const std::string& text, int style, const std::string& title) override {
        messages.push_back({text, style, title});
        // A modal box's own event loop goes on delivering events.
        if (whileBoxOpen) whileBoxOpen(messages.back());
    }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title, bool masked) override;
    // Runs while an input box is open, before its answer is taken.
    std::function<void(const InputRequest&)> whileInputOpen;

    // Answers from saveAnswers; a question nobody expected fails the test.
    platform::SaveAnswer AskToSave(const std::string& text, const std::string& title) override {
        saveQuestions.push_back({text, 0, title});
        if (whileBoxOpen) whileBoxOpen(saveQuestions.back());
        if (saveAnswers.empty()) throw std::logic_error("unexpected question: " + text);
        const auto answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }

    // Answers from yesNoAnswers; a question nobody expected fails the test.
    bool AskYesNo(const std::string& text, const std::string& title) override {
        questions.push_back({text, 0, title});
        if (whileBoxOpen) whileBoxOpen(questions.back());
        if (yesNoAnswers.empty()) throw std::logic_error("unexpected question: " + text);
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    // Answers from yesNoAnswers, as the confirming button or Cancel.
    bool Confirm(const std::string& text, const std::string& title, const std::string& confirm) override {
        confirmations.push_back({text, 0, title + " / " + confirm});
        if (whileBoxOpen) whileBoxOpen(confirmations.back());
        if (yesNoAnswers.empty()) throw std::logic_error("unexpected confirmation: " + text);
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    std::vector<Message> confirmations;  // title: "<title> / <button>"
    // Answers from pageDialogAnswers; none left is Cancel.
    PageDialogResult PageDialogBox(platform::Form& /*owner*/, const std::string& title,
                                   const platform::PageDialog& dialog, bool offerToStop) override {
        pageDialogs.push_back({dialog.text, static_cast<int>(dialog.kind), title});
        pageDialogOffersToStop.push_back(offerToStop);
        if (whilePageDialogOpen) whilePageDialogOpen();
        if (pageDialogAnswers.empty()) return {};
        auto answer = pageDialogAnswers.front();
        pageDialogAnswers.pop_front();
        return answer;
    }
    void closePageDialogs(platform::Form& /*owner*/) override { ++pageDialogsClosed; }
    std::vector<Message> pageDialogs;  // style: the kind of dialog
    std::vector<bool> pageDialogOffersToStop;
    std::deque<PageDialogResult> pageDialogAnswers;
    std::function<void()> whilePageDialogOpen;
    int pageDialogsClosed = 0;
    // Answers from signInAnswers; nothing stands for Cancel.
    std::optional<platform::SignIn> SignInBox(const std::string& prompt, const std::string& title,
                                              const std::string& user) override {
        signInUsers.push_back(user);
        signInRequests.push_back({prompt, title, true});
        if (signInAnswers.empty()) throw std::logic_error("unexpected sign-in box: " + prompt);
        auto answer = signInAnswers.front();
        signInAnswers.pop_front();
        return answer;
    }

    void SaveSetting(const std::string& section, const std::string& key, const std::string& value) override {
        settings[section + "/" + key] = value;
        savedKeys.push_back(key);
    }
    std::optional<std::string> GetSetting(const std::string& section, const std::string& key) override;

    void openInDefaultBrowser(const std::string& address) override { openedInBrowser.push_back(address); }
    void openFile(const std::string& path) override { openedFiles.push_back(path); }
    void showInFolder(const std::string& path) override { shownInFolder.push_back(path); }
    std::vector<std::string> openedFiles;
    std::vector<std::string> shownInFolder;
    std::string downloadFolder() override { return downloads; }
    void setDownloadEvents(platform::DownloadEvents* events) override { downloadEvents = events; }
    void cancelDownload(platform::DownloadId id) override { cancelledDownloads.push_back(id); }
    platform::DownloadEvents* downloadEvents = nullptr;
    std::vector<platform::DownloadId> cancelledDownloads;
    std::string downloads;

    Clock::time_point now() override { return clock; }
    void sleepUntil(Clock::time_point when) override {
        if (when > clock) clock = when;
    }
    void idleUntil(Clock::time_point when) override {
        ++idleWaits;
        sleepUntil(when);
    }

    std::unique_ptr<platform::WebBrowser> createWebBrowser(const std::string& name, const platform::Rect& design,
                                                           bool visible) override {
        return std::make_unique<FakeWebBrowser>(name, design, visible);
    }
    std::unique_ptr<platform::RichTextBox> createRichTextBox(const std::string& name,
                                                             const platform::Rect& design, bool visible) override {
        return std::make_unique<FakeRichTextBox>(name, design, visible);
    }
    std::unique_ptr<platform::CommonDialog> createCommonDialog() override {
        auto dialog = std::make_unique<FakeCommonDialog>();
        commonDialogs.push_back(dialog.get());
        return dialog;
    }
    // Every dialog component made, first the program's own (its downloads').
    std::vector<FakeCommonDialog*> commonDialogs;

    platform::Rect screenArea() override { return screen; }
    std::string platformVersion() override { return "Test platform 1.0"; }
    void createWindow(platform::Form& form) override { created.push_back(form.name()); }
    void showWindow(platform::Form& form) override { shownForms.push_back(&form); }
    void showWindowInBackground(platform::Form& form) override { shownInBackground.push_back(&form); }
    std::vector<platform::Form*> shownInBackground;
    void hideWindow(platform::Form& form) override { hiddenForms.push_back(&form); }
    void destroyWindow(platform::Form& form) override { destroyed.push_back(form.name()); }
    void repaint(platform::Form&) override { ++repaints; }
    void quit() override { ++quits; }
    // Kept until the test lets the handler that asked return: runLater().
    void later(std::function<void()> call) override { laterCalls.push_back(std::move(call)); }
    void runLater() {
        auto calls = std::move(laterCalls);
        laterCalls.clear();
        for (auto& call : calls) call();
    }

    // Answers of the next input boxes; nothing stands for Cancel.
    std::deque<std::optional<std::string>> inputAnswers;
    std::vector<InputRequest> inputRequests;
    std::vector<Message> messages;
    std::deque<platform::SaveAnswer> saveAnswers;
    std::vector<Message> saveQuestions;
    std::deque<bool> yesNoAnswers;
    std::vector<Message> questions;
    std::deque<std::optional<platform::SignIn>> signInAnswers;
    std::vector<InputRequest> signInRequests;
    std::vector<std::string> signInUsers;  // the name each sign-in box was filled in with
    // Runs while each message box or question is open, as the events that
    // arrive then.
    std::function<void(const Message&)> whileBoxOpen;
    std::map<std::string, std::string> settings;
    std::vector<std::string> savedKeys;
    std::vector<std::string> openedInBrowser;
    std::vector<std::string> created;
    std::vector<std::string> destroyed;
    std::vector<platform::Form*> shownForms;
    std::vector<platform::Form*> hiddenForms;
    int idleWaits = 0;
    int repaints = 0;
    int quits = 0;
    std::vector<std::function<void()>> laterCalls;
    Clock::time_point clock{};
    platform::Rect screen{0, 0, 1920 * platform::kTwipsPerPixel, 1080 * platform::kTwipsPerPixel};
};

}  // namespace obre::fakes

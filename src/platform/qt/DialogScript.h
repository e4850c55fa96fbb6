#pragma once
// The "next answer" hook of OBRE's modal dialogs, so that tests on the
// offscreen platform never block on one. While a script is active no dialog
// is shown: each dialog takes the next answer of its kind (none left means
// the user cancelled), and what would have been shown is recorded.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/FormattedText.h"
#include "platform/Host.h"

namespace obre::qt {

class DialogScript {
public:
    struct Message {
        std::string text;
        int style;
        std::string title;
        bool operator==(const Message&) const = default;
    };
    struct Input {
        std::string prompt;
        std::string title;
        bool masked;
    };
    // The font dialog's answer; a colour left as shown is nothing.
    struct Font {
        std::string name;
        float size = 10;
        bool bold = false, italic = false, underline = false, strikethru = false;
        std::optional<platform::Color> color = std::nullopt;
    };

    // Starts a script with empty queues and records; stop() shows real dialogs again.
    static void start();
    static void stop();
    static bool active() { return active_; }

    // Answers, taken from the front; nothing stands for Cancel.
    static inline std::deque<std::optional<std::string>> inputAnswers;
    static inline std::deque<std::optional<std::string>> fileAnswers;
    static inline std::deque<std::optional<platform::Color>> colorAnswers;
    static inline std::deque<std::optional<Font>> fontAnswers;
    static inline std::deque<platform::SaveAnswer> saveAnswers;  // none left: Cancel
    static inline std::deque<bool> yesNoAnswers;                   // none left: No
    static inline std::deque<std::optional<platform::SignIn>> signInAnswers;
    static inline std::deque<platform::Host::PageDialogResult> pageDialogAnswers;  // none left: Cancel

    // What was shown, in order.
    static inline std::vector<Message> messages;
    static inline std::vector<Message> saveQuestions;  // style 0
    static inline std::vector<Message> questions;      // Yes/No, style 0
    static inline std::vector<Message> pageDialogs;    // style: the kind of dialog
    static inline std::vector<Input> signIns;
    static inline std::vector<Input> inputs;
    static inline std::vector<std::string> dialogs;  // "Open", "Save", "Color", "Font"
    static inline std::vector<std::string> openedAddresses;

    // The next answer of a queue; nothing when the queue is empty.
    template <typename T>
    static std::optional<T> take(std::deque<std::optional<T>>& queue) {
        if (queue.empty()) return std::nullopt;
        auto answer = std::move(queue.front());
        queue.pop_front();
        return answer;
    }
    // The next answer of a queue of plain answers; the fallback when it is empty.
    template <typename T>
    static T takeOr(std::deque<T>& queue, T fallback) {
        if (queue.empty()) return fallback;
        T answer = std::move(queue.front());
        queue.pop_front();
        return answer;
    }

private:
    static inline bool active_ = false;
};

}  // namespace obre::qt

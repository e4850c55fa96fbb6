/*
 * Answers the fake dialog component's Open, Save, Color and Font dialogs from queues that a test
 * fills, recording each dialog in `shown`. Each call takes the front answer of its queue. An empty
 * queue throws logic_error, so an unexpected dialog fails the test. An answer of nothing stands
 * for Cancel and leaves the component's fields as they were.
 */
#include "fakes/FakeControls.h"

#include <stdexcept>

namespace obre::fakes {

bool FakeCommonDialog::answerFile(const char* kind) {
    shown.emplace_back(kind);
    // Recorded before an answer changes FileName, so it is the name the dialog started on.
    fileNamesShown.push_back(FileName);
    if (fileAnswers.empty()) throw std::logic_error(std::string("unexpected ") + kind + " dialog");
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    if (!answer) return false;
    FileName = *answer;
    return true;
}

bool FakeCommonDialog::ShowColor() {
    shown.emplace_back("Color");
    if (colorAnswers.empty()) throw std::logic_error("unexpected colour dialog");
    auto answer = colorAnswers.front();
    colorAnswers.pop_front();
    if (!answer) return false;
    color = *answer;
    return true;
}

bool FakeCommonDialog::ShowFont() {
    shown.emplace_back("Font");
    // Recorded before the queue is looked at, so the test sees them even when the call throws.
    fontFlagsShown = Flags;
    fontTitleShown = DialogTitle;
    fontColorShown = color;
    if (fontAnswers.empty()) throw std::logic_error("unexpected font dialog");
    auto answer = fontAnswers.front();
    fontAnswers.pop_front();
    if (!answer) return false;
    // An answer the real dialog could not give throws rather than being applied.
    if (!platform::fontDialogCanAnswer(Flags, color, answer->underline, answer->strikethru, answer->color)) {
        throw std::logic_error("an answer the font dialog does not offer");
    }
    const bool effects = (Flags & platform::cdlCFEffects) != 0;
    FontName = answer->name;
    FontSize = answer->size;
    FontBold = answer->bold;
    FontItalic = answer->italic;
    // Without cdlCFEffects, underline, strike-through and colour keep their old values.
    if (effects) {
        FontUnderline = answer->underline;
        FontStrikethru = answer->strikethru;
        if (answer->color) color = *answer->color;
    }
    return true;
}

}  // namespace obre::fakes

#include "fakes/FakeControls.h"

#include <stdexcept>

namespace obre::fakes {

bool FakeCommonDialog::answerFile(const char* kind) {
    shown.emplace_back(kind);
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
    fontFlagsShown = Flags;
    fontTitleShown = DialogTitle;
    if (fontAnswers.empty()) throw std::logic_error("unexpected font dialog");
    auto answer = fontAnswers.front();
    fontAnswers.pop_front();
    if (!answer) return false;
    FontName = answer->name;
    FontSize = answer->size;
    FontBold = answer->bold;
    FontItalic = answer->italic;
    FontUnderline = answer->underline;
    FontStrikethru = answer->strikethru;
    color = answer->color;
    return true;
}

}  // namespace obre::fakes

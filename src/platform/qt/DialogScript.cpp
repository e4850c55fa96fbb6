/*
 * Turns the dialog script on and off; either way, every answer queue and every record is emptied.
 */
#include "platform/qt/DialogScript.h"

namespace obre::qt {

void DialogScript::start() {
    // Restarting drops any answers and records left from an earlier script.
    stop();
    active_ = true;
}

void DialogScript::stop() {
    active_ = false;
    inputAnswers.clear();
    fileAnswers.clear();
    colorAnswers.clear();
    fontAnswers.clear();
    saveAnswers.clear();
    yesNoAnswers.clear();
    signInAnswers.clear();
    pageDialogAnswers.clear();
    pageDialogs.clear();
    questions.clear();
    signIns.clear();
    messages.clear();
    saveQuestions.clear();
    inputs.clear();
    dialogs.clear();
    openedAddresses.clear();
}

}  // namespace obre::qt

// Events of the browser control: status, progress, title, pop-ups, and the
// guard's page check.
#include "browser/ContentGuard.h"
#include "browser/Form1.h"
#include "browser/MessagePages.h"
#include "platform/ProgramServices.h"

namespace obre::browser {

void Form1::pageCheck() {
    if (!autoBlock || boxOpen() || program_.ended()) return;
    // The page as it is now, scripts' changes included: the check runs when
    // the markup arrives.
    web.RequestSource();
}

void Form1::web_SourceChanged() {
    // Once the program has ended its windows are gone: no second message.
    if (!autoBlock || boxOpen() || program_.ended()) return;
    // The check works on its own copy of the source: text typed into the
    // text view is never overwritten by it.
    const auto source = web.DocumentSource();
    if (!(source && guard::hasKeyword(*source)) && !frameHasKeyword()) return;
    showBlocked();
    program_.endAtOnce();
}

bool Form1::frameHasKeyword() const {
    // What the page shows through its frames, from any site, is checked as
    // the page itself is.
    for (const std::string_view frame : web.FrameSources()) {
        if (guard::hasKeyword(frame)) return true;
    }
    return false;
}

void Form1::web_DownloadBegin() {
    // The page is left: a new one may show its dialogs again.
    pageDialogs_ = 0;
    pageDialogsStopped_ = false;
    // A page load ends what the status bar had to say about a download that
    // has ended.
    if (downloadsRunning_ == 0) statusNote_.clear();
    StatusBar1.setPanel(1, "Connecting");
}

void Form1::web_ProgressChange(long progress, long /*progressMax*/) {
    webAddressTestEnabling();
    const double x = static_cast<double>(progress) / 10.0;
    if (x > 0 && x < 100) {
        probar.setValue(static_cast<float>(x));
        probar.setVisible(true);
        setCaption(web.LocationName() + kTitleSuffix);
        StatusBar1.setPanel(1, "Loading");
    }
    webAddressTestEnabling();
    // Text that arrives while the page loads is checked as it arrives.
    pageCheck();
}

void Form1::web_DownloadComplete() {
    probar.setVisible(false);
    setCaption(web.LocationName() + kTitleSuffix);
    StatusBar1.setPanel(1, "Done");
    // An address the user is typing is theirs: a late event of the page
    // (a frame, a script) does not replace it; nor does a load that ended
    // under one of the window's boxes.
    if (!Text1.beingEdited() && !boxOpen()) Text1.setText(web.LocationURL());
    showConnection();
    probar.setVisible(false);
}

void Form1::web_StatusTextChange(const std::string& text) {
    if (web.ReadyState() == platform::kReadyStateComplete) StatusBar1.setPanel(1, text);
    pageCheck();
}

platform::WebBrowser* Form1::web_NewWindow2(bool personAsked) {
    if (!popUps_.mayOpen(personAsked, host().now())) {
        statusNote_ = kPopUpBlocked;
        StatusBar1.setPanel(1, statusNote_);
        return nullptr;
    }
    return &program_.openBrowser();
}

platform::MessagePage Form1::web_MessagePage(platform::PageTrouble what, const std::string& address,
                                             const std::string& reason) {
    return messagePage(what, address, reason);
}

void Form1::probar_MouseDown() { probar.setVisible(false); }

void Form1::Timer1_Timer() {
    if (web.Busy()) return;
    if (autoBlock) pageCheck();
    StatusBar1.setPanel(1, statusNote_.empty() ? std::string("Done") : statusNote_);
}

}  // namespace obre::browser

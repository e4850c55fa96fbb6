// Events of the browser control: status, progress, title, pop-ups, and the
// guard's page check.
#include "browser/Form1.h"
#include "browser/MessagePages.h"
#include "browser/PageTitle.h"
#include "platform/ProgramServices.h"

namespace obre::browser {

void Form1::showTitle() { setCaption(pageTitle(web) + kTitleSuffix); }

void Form1::showAddress() {
    // An address the user is typing is theirs: a late event of the page (a
    // frame, a script) does not replace it; nor does a load that ended under
    // a box of the window's own handlers. A box the site asked for does not
    // keep the address box from its page.
    if (!Text1.beingEdited() && !boxes_.ownBoxOpen()) Text1.setText(web.LocationURL());
}

// The window follows its page as it changes: a title set late, an address
// a script moved to.
void Form1::web_TitleChange() { showTitle(); }
void Form1::web_LocationChange() { showAddress(); }

void Form1::web_LinkHovered(const std::string& address) {
    status_.hover(address);
    guard_.checkPage();
}

void Form1::web_WindowClosing() { program_.closeLater(*this); }

void Form1::web_PageChecked(bool found) { guard_.pageChecked(found); }

void Form1::web_DownloadBegin() {
    // A page load ends what the status bar had to say about the window.
    status_.clearNote();
    status_.show("Connecting");
    siteQuestions_.pageLeft();
    pageTools_.pageLeft();
}

void Form1::web_ProgressChange(long progress, long /*progressMax*/) {
    textView_.webAddressTest();
    const double x = static_cast<double>(progress) / 10.0;
    if (x > 0 && x < 100) {
        probar.setValue(static_cast<float>(x));
        probar.setVisible(true);
        showTitle();
        status_.show("Loading");
    }
    textView_.webAddressTest();
    // Text that arrives while the page loads is checked as it arrives.
    guard_.checkPage();
}

void Form1::web_DownloadComplete() {
    probar.setVisible(false);
    showTitle();
    status_.show("Done");
    showAddress();
    siteQuestions_.pageShown();
    pageTools_.showConnection();
}

void Form1::web_StatusTextChange(const std::string& text) {
    if (web.ReadyState() == platform::kReadyStateComplete) status_.show(text);
    guard_.checkPage();
}

platform::WebBrowser* Form1::web_NewWindow2(bool personAsked) { return siteQuestions_.newWindow(personAsked); }

platform::MessagePage Form1::web_MessagePage(platform::PageTrouble what, const std::string& address,
                                             const std::string& reason) {
    return messagePage(what, address, reason);
}

void Form1::probar_MouseDown() { probar.setVisible(false); }

void Form1::Timer1_Timer() {
    // A page that never finishes loading is checked as well.
    guard_.checkPage();
    if (!web.Busy()) status_.idle();
}

}  // namespace obre::browser

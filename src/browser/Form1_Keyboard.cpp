// Keyboard use of the browser window: shortcuts that run the same handlers
// as their buttons, tool tips that name them, and names for screen readers.
#include "browser/Form1.h"
#include "platform/ProgramServices.h"

namespace obre::browser {

// Runs from the constructor once the handlers are wired, so each shortcut here reaches a handler
// that is already set.
void Form1::addKeyboardUse() {
    // The lambda keeps only the pointer to key, which holds because each caller passes a string
    // literal; the key must match a toolbar button key from the constructor.
    auto toolbarKey = [this](const char* key) { return [this, key] { tbtoolbar.buttonClick(key); }; };
    addShortcut("Alt+Left", toolbarKey("Back"));
    addShortcut("Alt+Right", toolbarKey("Forward"));
    addShortcut("F5", toolbarKey("Refresh"));
    // One action may have several keys: Refresh has F5 and Ctrl+R, zoom in has Ctrl++ and Ctrl+=,
    // the address box Ctrl+L and F6.
    addShortcut("Ctrl+R", toolbarKey("Refresh"));
    addShortcut("Esc", [this] { escape_Key(); });
    addShortcut("Ctrl+L", [this] { Text1.focusAndSelect(); });
    addShortcut("F6", [this] { Text1.focusAndSelect(); });
    addShortcut("Ctrl+N", [this] { Command3.click(); });
    addShortcut("Ctrl+O", [this] { loadtxt.click(); });
    addShortcut("Ctrl+S", [this] { sa.click(); });
    addShortcut("Ctrl+W", [this] { program_.closeRequested(*this); });
    addShortcut("Ctrl+P", [this] { printPage(); });
    addShortcut("Ctrl+F", [this] { findOpen(); });
    addShortcut("F3", [this] { findnext_Click(); });
    addShortcut("Shift+F3", [this] { findprev_Click(); });
    addShortcut("Ctrl++", [this] { zoomIn_Key(); });
    addShortcut("Ctrl+=", [this] { zoomIn_Key(); });
    addShortcut("Ctrl+-", [this] { zoomOut_Key(); });
    addShortcut("Ctrl+0", [this] { zoomReset_Key(); });
    addShortcut("F11", [this] { fullScreen_Key(); });
    addShortcut("Ctrl+Shift+Y", [this] { cmdDownloads.click(); });

    // The tips spell out the keys registered above, so a changed shortcut needs its text changed
    // here too; Stop names Esc, though escape_Key stops the page only after full screen, the find
    // bar and address typing are dealt with.
    tbtoolbar.buttonToolTips = {{"Back", "Back (Alt+Left)"},
                                {"Forward", "Forward (Alt+Right)"},
                                {"Stop", "Stop (Esc)"},
                                {"Refresh", "Refresh (F5, Ctrl+R)"}};
    Text1.setToolTip("Address (Ctrl+L, F6)");
    loadtxt.setToolTip("Open File (Ctrl+O)");
    sa.setToolTip("Save File (Ctrl+S)");
    cmdDownloads.setToolTip("Downloads (Ctrl+Shift+Y)");
    findnext.setToolTip("Next match (Enter, F3)");
    findprev.setToolTip("Previous match (Shift+F3)");
    findclose.setToolTip("Close the find bar (Esc)");

    // Names read by screen readers; the find bar and its text box share one name.
    tbtoolbar.accessibleName = "Navigation";
    Text1.accessibleName = "Address";
    probar.accessibleName = "Page loading progress";
    ProgressBar1.accessibleName = "Progress";
    Frame1.accessibleName = "Text tools";
    Frame2.accessibleName = "Text formatting";
    web.accessibleName = "Page";
    Text2.accessibleName = "Text";
    StatusBar1.accessibleName = "Status";
    findbar.accessibleName = "Find in page";
    findtext.accessibleName = "Find in page";
    findcount.accessibleName = "Matches";
}

}  // namespace obre::browser

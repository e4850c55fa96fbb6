/*
 * Shows the welcome form. A digit key from 1 to 9 starts loading: a short or full progress run
 * chosen by a marker file, then that many browser windows, a new-session entry in the history
 * file, and the form unloaded.
 */
#include "browser/frmSplash.h"

#include <algorithm>

#include "platform/ProgramServices.h"
#include "settings/Files.h"

namespace obre::browser {

namespace sf = obre::settings;
using platform::Rect;

// The labels and the progress bar all sit in Frame1. The bar's maximum starts at the full run's
// step count.
frmSplash::frmSplash(platform::ProgramServices& program)
    : Form("frmSplash", platform::kProgramTitle, 7380, 4410),
      Frame1("Frame1", "", Rect{150, 60, 7080, 4230}),
      lblCompanyProduct0("lblCompanyProduct", "Ombrel's", Rect{240, 240, 3000, 375}, true, &Frame1),
      lblProductName("lblProductName", "Vantorix", Rect{240, 660, 6600, 765}, true, &Frame1),
      lblCompanyProduct1("lblCompanyProduct", std::string("Version ") + platform::kProgramVersion,
                         Rect{240, 1500, 3000, 315}, true, &Frame1),
      lblVersion("lblVersion", "Version", Rect{5400, 1500, 1440, 315}, true, &Frame1),
      Label1("Label1", "Enter Number Of Windows To Open (1~9)", Rect{240, 2100, 6600, 375}, true, &Frame1),
      Label2("Label2",
             "Special thanks to all those who had helped out in one way or other in the creation of this browser.",
             Rect{240, 2640, 6600, 615}, true, &Frame1),
      ProgressBar1("ProgressBar1", kFullRunSteps, Rect{240, 3480, 6600, 315}, true, &Frame1),
      program_(program) {
    Frame1.accessibleName = "Welcome";
    ProgressBar1.accessibleName = "Loading progress";
    add({&Frame1, &lblCompanyProduct0, &lblProductName, &lblCompanyProduct1, &lblVersion, &Label1, &Label2,
         &ProgressBar1});
}

// Each key press resets the count first, so only a digit key goes on. For example, '3' sets 3 and
// the caption reads "Loading 3 window(s)".
void frmSplash::Form_KeyPress(int keyAscii) {
    windowCount = kNoWindows;
    if (keyAscii >= '1' && keyAscii <= '9') windowCount = static_cast<short>(keyAscii - '0');
    if (windowCount == kNoWindows) return;
    Label1.setCaption("Loading " + std::to_string(windowCount) + " window(s)");
    loading();
}

void frmSplash::loading() {
    appFolder = program_.folders().app;
    // Showing and repainting first makes the form visible before the progress run and window
    // opening hold this handler.
    program_.show(*this);
    program_.host().repaint(*this);

    const auto marker = sf::firstField(
        appFolder.file(sf::kSplashMarkerFile).takenRead(sf::Field::text(sf::kSplashSeed).encoded()));
    // Only a marker equal to the short-run text picks the short run. A different marker, or none
    // read, picks the full run.
    progressRun(marker == std::optional<std::string>(sf::kSplashShortRun) ? kShortRunSteps : kFullRunSteps);

    // Counts windowCount down to zero, opening one browser window per step.
    while (windowCount != 0) {
        program_.openBrowser();
        --windowCount;
    }
    (void)appFolder.file(sf::kHistoryFile).append(sf::kNewSession);
    program_.unload(*this);
}

void frmSplash::progressRun(int steps) {
    ProgressBar1.setMax(static_cast<float>(steps));
    // Repaints about kRunRepaints times, not at every step. With 105 steps and a stride of 10, the
    // form repaints at 10, 20, …, 100, and at 105 through the value == steps test.
    const int stride = std::max(1, steps / kRunRepaints);
    for (int value = 1; value <= steps; ++value) {
        ProgressBar1.setValue(static_cast<float>(value));
        if (value % stride == 0 || value == steps) program_.host().repaint(*this);
    }
}

}  // namespace obre::browser

// The window buttons that open the program's other windows or its credits.
#include "browser/Form1.h"
#include "platform/ProgramServices.h"

namespace obre::browser {

void Form1::Command1_Click() { program_.showLauncher(); }
void Form1::options_Click() { program_.showOptions(); }
void Form1::cmdDownloads_Click() { program_.showDownloads(true); }

void Form1::Command2_Click() {
    boxes_.message(std::string("OBRE ") + platform::kProgramVersion + ", a small web browser.\n\nThanks to the OBRE contributors, and to all those who "
           "helped out in one way or other in the creation of this browser.\n\nRuns on " +
               program_.host().platformVersion() + ".",
           platform::vbOKOnly, platform::kProgramTitle);
}

}  // namespace obre::browser

// Text mode: the view toggle, opening and saving files, the HTML Format
// action with its backup, fonts and colours (see TextView).
#include "browser/Form1.h"

namespace obre::browser {

void Form1::so_Click() { textView_.toggle(); }
void Form1::loadtxt_Click() {
    // A file shown in the text view came over no connection: no sign.
    if (textView_.open() && !textView_.pageViewShown()) pageTools_.clearConnection();
}
void Form1::sa_Click() { textView_.save(); }
void Form1::f_Click() { textView_.format(); }
void Form1::bkcolor_Click() { textView_.backColour(); }
void Form1::txtcolor_Click() { textView_.textColour(); }
void Form1::fonter_Click() { textView_.font(); }

}  // namespace obre::browser

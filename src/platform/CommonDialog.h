#pragma once
// The dialog component `cd`: Open, Save, colour and font dialogs. Its values
// persist between uses; each Show... tells whether the user chose (true) or
// cancelled (false).
#include <string>

#include "platform/RichTextBox.h"

namespace obre::platform {

class CommonDialog {
public:
    virtual ~CommonDialog() = default;

    virtual bool ShowOpen() = 0;
    virtual bool ShowSave() = 0;
    virtual bool ShowColor() = 0;
    virtual bool ShowFont() = 0;

    std::string FileName;
    std::string Filter = "All Files";
    std::string DialogTitle;
    int Flags = 0;

    Color color = 0x000000;
    std::string FontName;
    float FontSize = 8;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;
};

}  // namespace obre::platform

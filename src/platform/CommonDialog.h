#pragma once
// The dialog component `cd`: Open, Save, colour and font dialogs. Its values
// persist between uses; each Show... tells whether the user chose (true) or
// cancelled (false).
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/RichTextBox.h"

namespace obre::platform {

// Option flags of the font dialog.
inline constexpr int cdlCFScreenFonts = 1;
inline constexpr int cdlCFPrinterFonts = 2;
inline constexpr int cdlCFEffects = 256;  // underline, strike-through and colour

struct NamedColor {
    const char* name;
    Color color;
};

// The colours the font dialog offers with its effects.
inline constexpr std::array<NamedColor, 16> kFontDialogColors{{
    {"Black", 0x000000}, {"Maroon", 0x800000}, {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},  {"Purple", 0x800080}, {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0xFF0000},   {"Lime", 0x00FF00},  {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},  {"Fuchsia", 0xFF00FF}, {"Aqua", 0x00FFFF}, {"White", 0xFFFFFF},
}};

// Whether the font dialog, shown with these flags and colour, can give back
// that answer: the effects only with cdlCFEffects, and as colour one of its
// list or the colour it was shown with (nothing: left as shown).
inline bool fontDialogCanAnswer(int flags, Color shownWith, bool underline, bool strikethru,
                                std::optional<Color> color) {
    if ((flags & cdlCFEffects) == 0) return !underline && !strikethru && !color;
    return !color || *color == shownWith || std::ranges::any_of(kFontDialogColors, [&](const NamedColor& c) {
        return c.color == *color;
    });
}

class CommonDialog {
public:
    virtual ~CommonDialog() = default;

    virtual bool ShowOpen() = 0;
    virtual bool ShowSave() = 0;
    virtual bool ShowColor() = 0;
    // Starts from the font values below and, with cdlCFEffects in Flags,
    // offers underline, strike-through and a colour starting from `color`;
    // without it, `color`, underline and strike-through are left alone.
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

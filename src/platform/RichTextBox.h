#pragma once
// The rich-text box `Text2` of text mode.
#include <cstdint>
#include <string>

#include "platform/Control.h"

namespace obre::platform {

// 24-bit colour, 0xRRGGBB.
using Color = std::uint32_t;

class RichTextBox : public Control {
public:
    using Control::Control;

    // The whole text, plain characters without formatting. Setting it drops
    // all character formatting.
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    // Loads a file: RTF with its formatting, any other file as plain text.
    // False when the file cannot be read.
    virtual bool loadFile(const std::string& path) = 0;

    virtual void setBackColor(Color color) = 0;
    // Formatting of the selection, or of the text typed next at the caret.
    virtual void setSelColor(Color color) = 0;
    virtual void setSelFontName(const std::string& name) = 0;
    virtual void setSelFontSize(float points) = 0;
    virtual void setSelBold(bool on) = 0;
    virtual void setSelItalic(bool on) = 0;
    virtual void setSelUnderline(bool on) = 0;
    virtual void setSelStrikethru(bool on) = 0;
};

}  // namespace obre::platform

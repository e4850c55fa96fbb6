#pragma once
// The rich-text box `Text2` of text mode.
#include <string>

#include "platform/Control.h"
#include "platform/FormattedText.h"

namespace obre::platform {

class RichTextBox : public Control {
public:
    using Control::Control;

    // The whole text, plain characters without formatting. Setting it drops
    // all character formatting.
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    // Replaces the text with formatted text (a rich-text file as read).
    virtual void setFormattedText(const FormattedText& text) = 0;
    // Whether the user has changed the text since it was last set or marked
    // unmodified (after a save). Setting the text clears it.
    virtual bool modified() const = 0;
    virtual void setModified(bool on) = 0;

    virtual void setBackColor(Color color) = 0;
    // The colour of the selection (of its first character), or of the text
    // typed next at the caret; the box's text colour where none is set.
    virtual Color selColor() const = 0;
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

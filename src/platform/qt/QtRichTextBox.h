#pragma once
// The rich-text box `Text2` on a QTextEdit.
#include <QPointer>
#include <QTextEdit>

#include "platform/RichTextBox.h"

namespace obre::qt {

class QtRichTextBox : public platform::RichTextBox {
public:
    QtRichTextBox(std::string name, const platform::Rect& design, bool visible);
    ~QtRichTextBox() override;

    QTextEdit* editor() const { return editor_; }

    std::string text() const override;
    void setText(const std::string& text) override;
    void setFormattedText(const platform::FormattedText& text) override;

    void setBackColor(platform::Color color) override;
    void setSelColor(platform::Color color) override;
    void setSelFontName(const std::string& name) override;
    void setSelFontSize(float points) override;
    void setSelBold(bool on) override;
    void setSelItalic(bool on) override;
    void setSelUnderline(bool on) override;
    void setSelStrikethru(bool on) override;

private:
    void mergeSelectionFormat(const QTextCharFormat& format);

    QPointer<QTextEdit> editor_;
};

}  // namespace obre::qt

#pragma once
// The rich-text box `Text2` on a QTextEdit.
#include <vector>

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
    bool modified() const override;
    void setModified(bool on) override;

    void setBackColor(platform::Color color) override;
    platform::Color selColor() const override;
    void setSelColor(platform::Color color) override;
    void setSelFontName(const std::string& name) override;
    void setSelFontSize(float points) override;
    void setSelBold(bool on) override;
    void setSelItalic(bool on) override;
    void setSelUnderline(bool on) override;
    void setSelStrikethru(bool on) override;

private:
    void mergeSelectionFormat(const QTextCharFormat& format);
    // The document's text with each paragraph end as '\n' (line separators,
    // no-break spaces and the rest as stored).
    QString documentText() const;
    // The document's text with the characters that the document keeps
    // only as paragraph ends restored from the text last given.
    QString exactText() const;
    // The text just given (or saved) becomes what the document is mapped back to.
    void remember(const QString& given);

    // The text last given, the document's text as it stood then, and for
    // each character of the latter (and its end) where it began in the former.
    QString given_;
    QString shown_;
    std::vector<qsizetype> origin_;
    bool forcedModified_ = false;

    QPointer<QTextEdit> editor_;
};

}  // namespace obre::qt

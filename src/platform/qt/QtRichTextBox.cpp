#include "platform/qt/QtRichTextBox.h"

#include <QTextCursor>
#include <QTextDocument>

#include "platform/qt/QtText.h"

namespace obre::qt {

namespace {

QTextCharFormat toCharFormat(const platform::CharFormat& f) {
    QTextCharFormat format;
    if (!f.fontName.empty()) format.setFontFamilies({qs(f.fontName)});
    if (f.size > 0) format.setFontPointSize(f.size);
    format.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(f.italic);
    format.setFontUnderline(f.underline);
    format.setFontStrikeOut(f.strikethru);
    if (f.color) format.setForeground(toQColor(*f.color));
    return format;
}

}  // namespace

QtRichTextBox::QtRichTextBox(std::string name, const platform::Rect& design, bool visible)
    : platform::RichTextBox(std::move(name), design, visible), editor_(new QTextEdit) {
    editor_->setObjectName(QString::fromStdString(this->name()));
}

QtRichTextBox::~QtRichTextBox() { delete editor_; }

std::string QtRichTextBox::text() const { return editor_ ? utf8(editor_->toPlainText()) : std::string(); }

void QtRichTextBox::setText(const std::string& text) {
    if (!editor_) return;
    editor_->setCurrentCharFormat(QTextCharFormat());
    editor_->setPlainText(qs(text));
    // Text typed next starts without formatting too.
    editor_->setCurrentCharFormat(QTextCharFormat());
}

void QtRichTextBox::setFormattedText(const platform::FormattedText& text) {
    if (!editor_) return;
    editor_->clear();
    editor_->setCurrentCharFormat(QTextCharFormat());
    QTextCursor cursor(editor_->document());
    // '\n' inside a run becomes a new paragraph.
    for (const auto& run : text) cursor.insertText(qs(run.text), toCharFormat(run.format));
    editor_->moveCursor(QTextCursor::Start);
}

void QtRichTextBox::setBackColor(platform::Color color) {
    if (!editor_) return;
    QPalette palette = editor_->palette();
    palette.setColor(QPalette::Base, toQColor(color));
    editor_->setPalette(palette);
}

void QtRichTextBox::mergeSelectionFormat(const QTextCharFormat& format) {
    if (editor_) editor_->mergeCurrentCharFormat(format);
}

void QtRichTextBox::setSelColor(platform::Color color) {
    QTextCharFormat f;
    f.setForeground(toQColor(color));
    mergeSelectionFormat(f);
}

void QtRichTextBox::setSelFontName(const std::string& name) {
    QTextCharFormat f;
    f.setFontFamilies({qs(name)});
    mergeSelectionFormat(f);
}

void QtRichTextBox::setSelFontSize(float points) {
    if (points <= 0) return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeSelectionFormat(f);
}

void QtRichTextBox::setSelBold(bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeSelectionFormat(f);
}

void QtRichTextBox::setSelItalic(bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeSelectionFormat(f);
}

void QtRichTextBox::setSelUnderline(bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeSelectionFormat(f);
}

void QtRichTextBox::setSelStrikethru(bool on) {
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    mergeSelectionFormat(f);
}

}  // namespace obre::qt

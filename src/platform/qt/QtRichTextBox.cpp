#include "platform/qt/QtRichTextBox.h"

#include <algorithm>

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

// What the document makes of text inserted into it: a CR LF, a lone CR, a
// LF and a paragraph separator each end a paragraph, which documentText()
// gives as '\n'. For each character of the result, where it began.
QString asDocumentKeepsIt(const QString& text, std::vector<qsizetype>& origin) {
    QString out;
    out.reserve(text.size());
    origin.clear();
    origin.reserve(static_cast<std::size_t>(text.size()) + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        origin.push_back(i);
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        out += (c == u'\r' || c == QChar::ParagraphSeparator) ? QChar(u'\n') : c;
    }
    origin.push_back(text.size());
    return out;
}

}  // namespace

QtRichTextBox::QtRichTextBox(std::string name, const platform::Rect& design, bool visible)
    : platform::RichTextBox(std::move(name), design, visible), editor_(new QTextEdit) {
    editor_->setObjectName(QString::fromStdString(this->name()));
}

QtRichTextBox::~QtRichTextBox() { delete editor_; }

QString QtRichTextBox::documentText() const {
    // toPlainText() would turn no-break spaces into spaces and line
    // separators into line ends.
    QString text = editor_->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

void QtRichTextBox::remember(const QString& given) {
    given_ = given;
    shown_ = asDocumentKeepsIt(given_, origin_);
    forcedModified_ = false;
    if (shown_ != documentText()) {
        // The document changed the text some other way: it is taken as it is.
        given_ = documentText();
        shown_ = asDocumentKeepsIt(given_, origin_);
    }
}

QString QtRichTextBox::exactText() const {
    const QString now = documentText();
    if (now == shown_) return given_;
    // The user edited one stretch: what lies before and after it keeps the
    // characters it was given.
    const qsizetype most = std::min(now.size(), shown_.size());
    qsizetype head = 0;
    while (head < most && now[head] == shown_[head]) ++head;
    qsizetype tail = 0;
    while (tail < most - head && now[now.size() - 1 - tail] == shown_[shown_.size() - 1 - tail]) ++tail;
    const auto at = [this](qsizetype i) { return origin_[static_cast<std::size_t>(i)]; };
    return given_.left(at(head)) + now.mid(head, now.size() - head - tail) + given_.mid(at(shown_.size() - tail));
}

std::string QtRichTextBox::text() const { return editor_ ? utf8(exactText()) : std::string(); }

bool QtRichTextBox::modified() const { return editor_ && (forcedModified_ || documentText() != shown_); }

void QtRichTextBox::setModified(bool on) {
    if (!editor_) return;
    if (on) {
        forcedModified_ = true;
    } else {
        remember(exactText());
    }
}

void QtRichTextBox::setText(const std::string& text) {
    if (!editor_) return;
    const QString given = qs(text);
    editor_->setCurrentCharFormat(QTextCharFormat());
    editor_->setPlainText(given);
    // Text typed next starts without formatting too.
    editor_->setCurrentCharFormat(QTextCharFormat());
    remember(given);
}

void QtRichTextBox::setFormattedText(const platform::FormattedText& text) {
    if (!editor_) return;
    editor_->clear();
    editor_->setCurrentCharFormat(QTextCharFormat());
    QTextCursor cursor(editor_->document());
    // '\n' inside a run becomes a new paragraph.
    QString given;
    for (const auto& run : text) {
        const QString part = qs(run.text);
        cursor.insertText(part, toCharFormat(run.format));
        given += part;
    }
    editor_->moveCursor(QTextCursor::Start);
    remember(given);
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

platform::Color QtRichTextBox::selColor() const {
    if (!editor_) return 0x000000;
    // The format of the text typed next at the caret, or of the first
    // selected character (the one before the position after it).
    QTextCharFormat format = editor_->currentCharFormat();
    const QTextCursor selection = editor_->textCursor();
    if (selection.hasSelection()) {
        QTextCursor first(editor_->document());
        first.setPosition(selection.selectionStart() + 1);
        format = first.charFormat();
    }
    if (format.hasProperty(QTextFormat::ForegroundBrush)) return fromQColor(format.foreground().color());
    return fromQColor(editor_->palette().color(QPalette::Text));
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

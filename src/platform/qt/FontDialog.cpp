/*
 * Builds a font dialog whose controls start from the given font and colour. Each change to a
 * control redraws the sample through updateSample, which also enables OK only while the size box
 * holds a positive size. The style box's index packs bold and italic as two bits. The getters read
 * the controls directly, so they give the choice after the dialog closes. Sizes go through the
 * current locale both ways, and colours ride in each colour entry's item data.
 */
#include "platform/qt/FontDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/CommonDialog.h"
#include "platform/qt/QtText.h"

namespace obre::qt {

namespace {

// The styles in the order of their index: bit 1 bold, bit 0 italic.
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};

// A 16×16 square of the colour for the colour list, outlined in gray along all four edges so its
// edge shows on a matching background.
QIcon swatch(platform::Color color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(toQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

// A label that names and leads to its control, and the control's name for a
// screen reader and the editable part it may have.
QLabel* labelFor(const QString& text, QWidget* control, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(control);
    // The accessible name is the label text without its mnemonic '&' and its colon, so "Font
    // st&yle:" becomes "Font style".
    QString name = text;
    name.remove(QLatin1Char('&'));
    name.remove(QLatin1Char(':'));
    control->setAccessibleName(name);
    // An editable combo box, such as the size box, has a line edit of its own, which gets the same
    // name.
    if (auto* box = qobject_cast<QComboBox*>(control); box && box->lineEdit()) box->lineEdit()->setAccessibleName(name);
    return label;
}

}  // namespace

FontDialog::FontDialog(const QFont& font, platform::Color color, bool effects, QWidget* parent)
    : QDialog(parent),
      family_(new QFontComboBox(this)),
      style_(new QComboBox(this)),
      size_(new QComboBox(this)),
      effects_(new QGroupBox(QStringLiteral("Effects"), this)),
      strikeOut_(new QCheckBox(QStringLiteral("Stri&keout"), effects_)),
      underline_(new QCheckBox(QStringLiteral("&Underline"), effects_)),
      color_(new QComboBox(effects_)),
      sample_(new QLabel(QStringLiteral("AaBbYyZz"), this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      effects_on_(effects) {
    family_->setObjectName(QStringLiteral("family"));
    style_->setObjectName(QStringLiteral("style"));
    size_->setObjectName(QStringLiteral("size"));
    strikeOut_->setObjectName(QStringLiteral("strikeout"));
    underline_->setObjectName(QStringLiteral("underline"));
    color_->setObjectName(QStringLiteral("colour"));

    family_->setCurrentFont(font);
    for (const char* style : kStyles) style_->addItem(QString::fromLatin1(style));
    // The index is built from the two bits: a bold italic font gives 2 + 1 = 3, which is "Bold
    // Italic".
    style_->setCurrentIndex((font.bold() ? 2 : 0) + (font.italic() ? 1 : 0));

    size_->setEditable(true);
    // A typed size is used as it stands and is never added to the list.
    size_->setInsertPolicy(QComboBox::NoInsert);
    for (int points : QFontDatabase::standardSizes()) size_->addItem(QString::number(points));
    // Accepts sizes from 1 to 1638 points with at most one decimal, so "12.5" passes and "12.55"
    // does not; standard notation keeps out exponent forms.
    auto* validator = new QDoubleValidator(1, 1638, 1, size_);
    validator->setNotation(QDoubleValidator::StandardNotation);
    size_->setValidator(validator);
    // Written in the same locale that pointSize() reads with, so a German locale shows 10.5 as
    // "10,5" and reads it back.
    size_->setCurrentText(QLocale().toString(font.pointSizeF()));

    strikeOut_->setChecked(font.strikeOut());
    underline_->setChecked(font.underline());
    for (const auto& named : platform::kFontDialogColors) {
        color_->addItem(swatch(named.color), QString::fromLatin1(named.name), QVariant::fromValue(named.color));
    }
    int chosen = color_->findData(QVariant::fromValue(color));
    // A colour not among the named ones is appended as "Custom", so accepting without a change
    // returns the same colour.
    if (chosen < 0) {
        color_->addItem(swatch(color), QStringLiteral("Custom"), QVariant::fromValue(color));
        chosen = color_->count() - 1;
    }
    color_->setCurrentIndex(chosen);

    auto* grid = new QGridLayout(this);
    grid->addWidget(labelFor(QStringLiteral("&Font:"), family_, this), 0, 0);
    grid->addWidget(family_, 1, 0);
    grid->addWidget(labelFor(QStringLiteral("Font st&yle:"), style_, this), 0, 1);
    grid->addWidget(style_, 1, 1);
    grid->addWidget(labelFor(QStringLiteral("&Size:"), size_, this), 0, 2);
    grid->addWidget(size_, 1, 2);

    auto* effectsLayout = new QVBoxLayout(effects_);
    // As wide as their text, so that a click anywhere on them toggles them.
    effectsLayout->addWidget(strikeOut_, 0, Qt::AlignLeft);
    effectsLayout->addWidget(underline_, 0, Qt::AlignLeft);
    effectsLayout->addWidget(labelFor(QStringLiteral("&Colour:"), color_, effects_));
    effectsLayout->addWidget(color_);
    grid->addWidget(effects_, 2, 0);
    // Hidden without effects; its controls still hold the font's values, but updateSample then
    // leaves underline, strike-out and colour off the sample.
    effects_->setVisible(effects);

    auto* sampleBox = new QGroupBox(QStringLiteral("Sample"), this);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setFixedSize(220, 80);  // a large size is clipped, not a larger dialog
    sample_->setAccessibleName(QStringLiteral("Sample"));
    sampleLayout->addWidget(sample_);
    grid->addWidget(sampleBox, 2, 1, 1, 2);
    grid->addWidget(buttons_, 3, 0, 1, 3);

    buttons_->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons_->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    setTabOrder(family_, style_);
    setTabOrder(style_, size_);
    setTabOrder(size_, strikeOut_);
    setTabOrder(strikeOut_, underline_);
    setTabOrder(underline_, color_);
    setTabOrder(color_, buttons_);

    // Every control's change redraws the sample; the call after these connections draws it once
    // for the starting values.
    connect(family_, &QFontComboBox::currentFontChanged, this, &FontDialog::updateSample);
    connect(style_, &QComboBox::currentIndexChanged, this, &FontDialog::updateSample);
    connect(size_, &QComboBox::currentTextChanged, this, &FontDialog::updateSample);
    connect(strikeOut_, &QCheckBox::toggled, this, &FontDialog::updateSample);
    connect(underline_, &QCheckBox::toggled, this, &FontDialog::updateSample);
    connect(color_, &QComboBox::currentIndexChanged, this, &FontDialog::updateSample);
    updateSample();
    family_->setFocus();
}

QString FontDialog::family() const { return family_->currentFont().family(); }

float FontDialog::pointSize() const {
    bool ok = false;
    // Text that does not parse, such as an empty box while typing, or a size of zero or less gives
    // 0, which disables OK.
    const double points = QLocale().toDouble(size_->currentText(), &ok);
    return ok && points > 0 ? static_cast<float>(points) : 0;
}

// Bit 1 of the style index is bold (indexes 2 and 3); bit 0 is italic (indexes 1 and 3).
bool FontDialog::bold() const { return (style_->currentIndex() & 2) != 0; }
bool FontDialog::italic() const { return (style_->currentIndex() & 1) != 0; }
bool FontDialog::underline() const { return underline_->isChecked(); }
bool FontDialog::strikeOut() const { return strikeOut_->isChecked(); }
// The colour rides in the entry's item data, and that includes a Custom entry.
platform::Color FontDialog::color() const { return color_->currentData().value<platform::Color>(); }

void FontDialog::updateSample() {
    QFont font = family_->currentFont();
    // With no valid size, the sample keeps the point size of the family box's font rather than
    // taking 0.
    if (pointSize() > 0) font.setPointSizeF(pointSize());
    font.setBold(bold());
    font.setItalic(italic());
    // Without effects, the sample shows no underline or strike-out, whatever the check boxes hold.
    font.setUnderline(effects_on_ && underline());
    font.setStrikeOut(effects_on_ && strikeOut());
    sample_->setFont(font);
    QPalette palette = sample_->palette();
    // The colour applies only with effects; otherwise the label keeps its palette's own text
    // colour.
    if (effects_on_) palette.setColor(QPalette::WindowText, toQColor(color()));
    sample_->setPalette(palette);
    // A size that is no size cannot be chosen.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(pointSize() > 0);
}

}  // namespace obre::qt

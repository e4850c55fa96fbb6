/*
 * The box holds the page's text, an input line for a prompt, an optional check box against more
 * dialogs, and OK with Cancel unless it is an alert; run() then spins a nested event loop until
 * the box finishes or is destroyed.
 */
#include "platform/qt/PageDialogBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/qt/FocusReturn.h"
#include "platform/qt/PlainText.h"
#include "platform/qt/QtText.h"

namespace obre::qt {

PageDialogBox::PageDialogBox(QWidget* window, const QString& title, const platform::PageDialog& dialog,
                             bool offerToStop)
    : QDialog(window) {
    setWindowTitle(title);
    setWindowModality(Qt::NonModal);
    // The box must outlive its closing so that run() can still read its answer.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel;
    setPlainText(*label, qs(dialog.text));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    if (dialog.kind == platform::PageDialogKind::Prompt) {
        text_ = new QLineEdit(qs(dialog.proposed));
        text_->setAccessibleName(qs(dialog.text));
        layout->addWidget(text_);
    }
    if (offerToStop) {
        stop_ = new QCheckBox(QStringLiteral("Don't let this page show more dialogs"));
        layout->addWidget(stop_);
    }
    auto* buttons = new QDialogButtonBox(dialog.kind == platform::PageDialogKind::Alert
                                             ? QDialogButtonBox::Ok
                                             : QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The proposed text is selected so that typing replaces it.
    if (text_) {
        text_->selectAll();
        text_->setFocus();
    } else {
        buttons->button(QDialogButtonBox::Ok)->setFocus();
    }
}

platform::Host::PageDialogResult PageDialogBox::run() {
    const FocusReturn focusReturn;
    QPointer<PageDialogBox> self(this);
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    // A box deleted during the loop never emits finished; destroyed ends the loop instead.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    show();
    raise();
    activateWindow();
    loop.exec();
    platform::Host::PageDialogResult answer;
    // After deletion no member may be touched, so the default answer is returned.
    if (!self) return answer;
    // Closing with the window's button rejects the box, which gives Cancel.
    answer.answer.ok = isHidden() && result() == QDialog::Accepted;
    if (text_ && answer.answer.ok) answer.answer.text = utf8(text_->text());
    // The stop choice counts whichever button ended the box.
    answer.stop = stop_ && stop_->isChecked();
    hide();
    return answer;
}

}  // namespace obre::qt

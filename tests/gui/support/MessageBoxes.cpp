#include "support/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "platform/qt/DialogScript.h"

namespace obre::guitest {

QStringList scriptedMessages() {
    QStringList shown;
    for (const auto& m : qt::DialogScript::messages) {
        shown << QStringLiteral("%1 | %2 | %3")
                     .arg(QString::fromStdString(m.text))
                     .arg(m.style)
                     .arg(QString::fromStdString(m.title));
    }
    return shown;
}

QList<ShownMessageBox> messageBoxesShownBy(const std::function<void()>& action) {
    QList<ShownMessageBox> shown;
    qt::DialogScript::stop();
    // A modal box runs its own event loop, in which this timer still fires.
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        shown << ShownMessageBox{box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            box->reject();
        }
    });
    answer.start();
    action();
    answer.stop();
    qt::DialogScript::start();
    return shown;
}

}  // namespace obre::guitest

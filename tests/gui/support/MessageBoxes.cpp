/*
 * Lists the boxes the dialog script answered, and records and answers real message boxes while an
 * action runs. messageBoxesShownBy stops the script and polls every 20 ms for the active modal
 * widget. It records each QMessageBox the first time it sees it, then, once holdMs has passed,
 * clicks its OK button or rejects it. The script is started again once the action returns.
 */
#include "support/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>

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
    return messageBoxesShownBy(action, 0);
}

QList<ShownMessageBox> messageBoxesShownBy(const std::function<void()>& action, int holdMs) {
    QList<ShownMessageBox> shown;
    qt::DialogScript::stop();
    // A modal box runs its own event loop, in which this timer still fires.
    QTimer answer;
    answer.setInterval(20);
    // Each box once, also when a box opened over it has gone again.
    struct Open {
        QPointer<QMessageBox> box;
        QElapsedTimer since;
    };
    QList<Open> open;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        auto known = std::find_if(open.begin(), open.end(), [box](const Open& o) { return o.box == box; });
        if (known == open.end()) {
            open.append(Open{box, QElapsedTimer()});
            open.back().since.start();
            known = open.end() - 1;
            shown << ShownMessageBox{box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        }
        if (known->since.elapsed() < holdMs) return;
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

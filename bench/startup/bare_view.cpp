// The yardstick of the start-up benchmark: a bare Qt WebEngine program that
// opens N views on one address and prints "loaded" when all have finished.
// Usage: startup_bare_view N ADDRESS
#include <QApplication>
#include <QWebEngineView>
#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc != 3) return 2;
    const int count = QString::fromLocal8Bit(argv[1]).toInt();
    const QUrl address = QUrl::fromUserInput(QString::fromLocal8Bit(argv[2]));

    int finished = 0;
    std::vector<std::unique_ptr<QWebEngineView>> views;
    for (int i = 0; i < count; ++i) {
        auto view = std::make_unique<QWebEngineView>();
        QObject::connect(view.get(), &QWebEngineView::loadFinished, [&finished, count] {
            if (++finished == count) {
                std::puts("loaded");
                std::fflush(stdout);
            }
        });
        // The client size of an OBRE window as it opens: wide enough for its
        // first row of buttons, as high as designed.
        view->resize(801, 439);
        view->load(address);
        view->show();
        views.push_back(std::move(view));
    }
    return QApplication::exec();
}

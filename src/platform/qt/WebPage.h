#pragma once
// A page of OBRE's shared profile. A request of the page for a new window
// (a link with a target, window.open, a dialog) is answered by one handler.
#include <QWebEnginePage>
#include <functional>

namespace obre::qt {

class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit WebPage(QWebEngineProfile* profile, QObject* parent = nullptr);

    // Gives the page that is to receive the new window's content, or nullptr.
    using NewWindowHandler = std::function<QWebEnginePage*()>;
    void setNewWindowHandler(NewWindowHandler handler) { newWindowHandler_ = std::move(handler); }

protected:
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    NewWindowHandler newWindowHandler_;
};

}  // namespace obre::qt

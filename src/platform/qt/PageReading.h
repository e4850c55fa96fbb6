#pragma once
// Reads what the page shows (see WebPage::sourceScript) in slices: the page
// keeps its answer in OBRE's own script world and hands it over a slice at a
// time, so that no hand-over holds the interface thread for long, whatever
// the size of the page.
#include <QByteArray>
#include <QList>
#include <functional>
#include <optional>

#include "platform/qt/WebPage.h"

namespace obre::qt {

// The page's answer as it came: the byte length of each part (the document's
// markup first) and the slices of all parts one after another, in UTF-8.
// Empty while the page has no document.
struct PageAnswer {
    QList<qsizetype> lengths;
    QList<QByteArray> slices;
};

// The answer's parts, joined from its slices (for a worker thread).
QList<QByteArray> partsOf(const PageAnswer& answer);

// Asks `page` for its answer. `wanted` is asked before every step: once it
// says no, the reading stops and `done` is never called. `done` gets the
// answer, or nothing when the page's document changed while it was read or
// the page or its renderer went.
void readPage(WebPage& page, std::function<bool()> wanted, std::function<void(std::optional<PageAnswer>)> done);

}  // namespace obre::qt

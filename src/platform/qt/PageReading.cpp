#include "platform/qt/PageReading.h"

#include <QPointer>
#include <QVariant>
#include <QWebEngineScript>
#include <algorithm>
#include <memory>

namespace obre::qt {

namespace {

// The engine hands a slice of this size to the interface thread in about a
// millisecond.
constexpr qsizetype kSlice = qsizetype(1) << 20;

struct Reading {
    // Held as the engine's type: a page that goes answers its scripts from
    // the engine's destructor, when it is no WebPage any more.
    QPointer<QWebEnginePage> page;
    std::function<bool()> wanted;
    std::function<void(std::optional<PageAnswer>)> done;
    PageAnswer answer;
    qsizetype total = 0;
    qsizetype read = 0;

    // The page, while the answer is still wanted and the page is there.
    WebPage* goesOn(const QVariant& result) const {
        // No value: the page went, or its renderer did.
        if (!result.isValid()) {
            if (wanted()) done(std::nullopt);
            return nullptr;
        }
        return wanted() && page ? static_cast<WebPage*>(page.data()) : nullptr;
    }
};

void readSlice(WebPage& page, const std::shared_ptr<Reading>& reading) {
    if (reading->read == reading->total) {
        reading->done(std::move(reading->answer));
        return;
    }
    const qsizetype to = std::min(reading->total, reading->read + kSlice);
    page.runJavaScript(
        page.sliceScript(reading->read, to, to == reading->total), QWebEngineScript::ApplicationWorld,
        [reading, to](const QVariant& slice) {
            WebPage* live = reading->goesOn(slice);
            if (!live) return;
            // A document that replaced the one asked keeps no answer.
            if (slice.typeId() != QMetaType::QByteArray || slice.toByteArray().size() != to - reading->read) {
                reading->done(std::nullopt);
                return;
            }
            reading->answer.slices.append(slice.toByteArray());
            reading->read = to;
            readSlice(*live, reading);
        });
}

}  // namespace

QList<QByteArray> partsOf(const PageAnswer& answer) {
    // Each part is copied once, out of the slices it spans.
    QList<QByteArray> parts;
    parts.reserve(answer.lengths.size());
    qsizetype slice = 0;
    qsizetype at = 0;
    for (const qsizetype length : answer.lengths) {
        QByteArray part;
        part.reserve(length);
        while (part.size() < length && slice < answer.slices.size()) {
            const QByteArray& from = answer.slices.at(slice);
            const qsizetype taken = std::min(length - part.size(), from.size() - at);
            part.append(from.constData() + at, taken);
            at += taken;
            if (at == from.size()) {
                ++slice;
                at = 0;
            }
        }
        parts.append(std::move(part));
    }
    return parts;
}

void readPage(WebPage& page, std::function<bool()> wanted, std::function<void(std::optional<PageAnswer>)> done) {
    auto reading = std::make_shared<Reading>(Reading{&page, std::move(wanted), std::move(done), {}, 0, 0});
    page.runJavaScript(page.sourceScript(), QWebEngineScript::ApplicationWorld, [reading](const QVariant& lengths) {
        WebPage* live = reading->goesOn(lengths);
        if (!live) return;
        for (const QVariant& length : lengths.toList()) {
            reading->answer.lengths.append(static_cast<qsizetype>(length.toLongLong()));
            reading->total += reading->answer.lengths.back();
        }
        readSlice(*live, reading);
    });
}

}  // namespace obre::qt

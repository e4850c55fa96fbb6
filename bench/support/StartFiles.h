#pragma once
// The settings a benchmark's program starts from: the page its window
// opens, and the automatic block on or off.
#include <QString>
#include <QTemporaryDir>
#include <fstream>

#include "settings/Files.h"
#include "settings/Record.h"

namespace obre::bench {

inline void writeStartFiles(const QTemporaryDir& appFolder, const QTemporaryDir& systemFolder, const QString& address,
                            bool autoBlock) {
    std::ofstream data(appFolder.filePath(QStringLiteral("data.dat")).toStdString(), std::ios::binary);
    data << settings::Field::text(address.toStdString()).encoded() << "\r\n";
    const QString guardFile =
        QString::fromLatin1(settings::kAutoBlockFile.data(), static_cast<int>(settings::kAutoBlockFile.size()));
    std::ofstream guard(systemFolder.filePath(guardFile).toStdString(), std::ios::binary);
    guard << (autoBlock ? "\"true\"\r\n" : "\"false\"\r\n");
}

}  // namespace obre::bench

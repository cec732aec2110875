#pragma once
// A temporary app folder with the small data files a turn reads, and services that show nothing
// and start nothing: shared by the fuzz targets that run turns or write files.
#include "core/Platform.h"
#include "core/RecordCodec.h"
#include "core/Services.h"
#include "core/SettingsStore.h"
#include "fakes/SilentFrontend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class QuietPlatform final : public Core::Platform
{
public:
    void openDocument(const QString&) override {}
    bool startProgram(const QString&, Core::ProgramWindow) override { return false; }
    bool setDesktopIcons(bool) override { return true; }
    bool blockInput(bool) override { return true; }
    void restartComputer() override {}
    void shutDownComputer() override {}
    std::int64_t freeBytes(QChar) override { return 1 << 20; }
    bool createDesktopShortcut(const QString&, const QString&, const QString&, const QString&) override { return false; }
    QString desktopFolder() override { return {}; }
};

/// The folder lives for the whole fuzzing run.
inline QTemporaryDir& fuzzAppDir()
{
    static QTemporaryDir dir;
    return dir;
}

inline void writeBytes(const QString& relative, const QByteArray& bytes)
{
    const QString path = fuzzAppDir().filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

inline QByteArray recordFile(const QStringList& plainLines)
{
    QByteArray bytes;
    std::int16_t key = 0;
    for (const QString& line : plainLines)
        bytes += Core::encodeRecordLine(line, ++key) + "\r\n";
    return bytes;
}

/// The record files a turn reads, as the tests' small app folder holds them.
inline const QList<std::pair<QString, QByteArray>>& turnDataFiles()
{
    static const QList<std::pair<QString, QByteArray>> files{
        {QStringLiteral("databaze/datnad.dbf"), recordFile({QStringLiteral("|debil|"), QStringLiteral("|blby|")})},
        {QStringLiteral("databaze/neslova.dbf"), recordFile({QStringLiteral("|to|"), QStringLiteral("|ono|")})},
        {QStringLiteral("databaze/kompsl.dbf"), recordFile({QStringLiteral("|sem|"), QStringLiteral("|jsem|")})},
        {QStringLiteral("databaze/svatky.dbf"),
         recordFile({QStringLiteral("|1212Simona|"), QStringLiteral("|1503Kristýna|")})},
        {QStringLiteral("databaze/narozeniny.dbf"), recordFile({QStringLiteral("|1212||Frank Sinatra|")})},
    };
    return files;
}

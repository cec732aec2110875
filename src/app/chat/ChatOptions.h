#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

inline constexpr int kExitUsage = 64;

/// What the command line of drmlik-chat asks for.
struct Options
{
    QString appDir;
    QString settingsFile;
    std::optional<QDateTime> now;
    std::optional<std::uint64_t> seed;
    bool diagnostics = false;
    bool dryRun = false;
    bool speak = false;
};

/// The options read, and when the program must stop before chatting, its exit code and what
/// it prints: `output` on standard output (help, version), `error` on standard error.
struct ParsedOptions
{
    Options options;
    std::optional<int> exitCode;
    QString output;
    QString error;
};

ParsedOptions parseChatOptions(const QStringList& arguments);

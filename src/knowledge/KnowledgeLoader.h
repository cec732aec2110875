#pragma once

#include "core/KnowledgeBase.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

namespace Knowledge {

/// What the loading window's progress bar shows for a percentage.
struct ProgressView
{
    std::uint8_t percent = 0; // at most 100
    int barEnd = 0;           // x of the bar's moving end; the fixed end is at kBarStart
    QString label;            // "45%"
};

inline constexpr int kBarStart = 61;
inline constexpr int kBarLength = 374;

/// A percentage above 100 counts as 100; the bar spans 374 pixels from x = 61.
ProgressView progressViewFor(std::uint8_t percent);

/// The "OK" marks of the loading window, in the order of its control array.
enum class LoadMark { Intelligence, Part1, Part2, Part3, Databases, People, Geography, Others };
/// The section names beside the marks ("Inteligence", "1. část", …, "Ostatní").
const std::array<QString, 8>& loadMarkNames();

/// How a front end shows the load: the loading window or the terminal.
class LoadProgress
{
public:
    virtual ~LoadProgress() = default;
    virtual void status(const QString& text) = 0;
    virtual void percent(const ProgressView& view) = 0;
    virtual void mark(LoadMark mark) = 0;
};

/// Shows nothing.
class SilentLoadProgress final : public LoadProgress
{
public:
    void status(const QString&) override {}
    void percent(const ProgressView&) override {}
    void mark(LoadMark) override {}
};

/// Any failure of the load; the program ends with `loadFailureLines`.
class LoadFailure : public std::runtime_error
{
public:
    LoadFailure(int number, const QString& description);
    int number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

/// The title and the four lines of the message that ends the program after a failed load.
inline const QString kLoadFailureTitle = QStringLiteral("Chyba");
QStringList loadFailureLines(const LoadFailure& failure);

/// The bytes of a data file given as "\databaze\datosob.dbf"; nothing when it cannot be opened.
using DataFileReader = std::function<std::optional<QByteArray>(const QString& backslashPath)>;
DataFileReader appDirReader(const QString& appDir);

/// The templates a user taught, kept apart from read-only shipped files under the same names.
struct TaughtTemplates
{
    DataFileReader read; // none: every template is in the shipped files
    QString folder;      // named in load failures
};

/// Fills every knowledge table from the app folder's data files. Throws LoadFailure;
/// `knowledge` is changed only when the whole load succeeds.
void loadKnowledge(const QString& appDir, Core::KnowledgeBase& knowledge, LoadProgress& progress);
void loadKnowledge(const DataFileReader& read, Core::KnowledgeBase& knowledge, LoadProgress& progress,
                   const TaughtTemplates& taught = {});

/// The sections of a phrase book: "[name]" opens a section, each further line is one entry,
/// blank lines and lines starting with "#" are skipped. UTF-8.
QHash<QString, QStringList> readPhraseBook(const QByteArray& content);

/// The facts table ("fakta.dbf"): key words, answer, level. Throws LoadFailure.
QList<Core::Thing> readFacts(const QByteArray& content);

/// The jokes of a `datvtipy.txt` in Windows-1250 (lines ended by CR LF or LF). Throws LoadFailure.
QStringList readJokes(const QByteArray& content);

} // namespace Knowledge

/*
 * Stores learned facts in the user's supplement file as groups of three lines (subject, verb,
 * complement), each ending in CR LF and encoded lossily in Windows-1250. SupplementReader loads
 * all lines once and hands out facts three lines at a time. appendFact adds one fact in a single
 * all-or-nothing write, and dropPartialFact trims a trailing incomplete fact. Opening failures
 * become a TurnFailure whose kind separates an existing file from a missing file or folder.
 */
#include "SupplementFile.h"

#include "core/RecordLines.h"
#include "core/PrivateFiles.h"
#include "core/SafeFiles.h"
#include "core/TurnFailure.h"
#include "core/Windows1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

using namespace Qt::Literals::StringLiterals;

namespace Personality {

namespace {

const QString kSupplement = u"\\doplnky.dbf"_s;

[[noreturn]] void failOpening(const QFile& file)
{
    // errno is read first, before the QFileInfo calls can change it.
    const int error = errno;
    const QFileInfo info(file.fileName());
    // An existing file that cannot be opened counts as a write failure; otherwise the kind tells
    // whether the folder or only the file is missing.
    if (info.exists())
        throw Core::TurnFailure(Core::FailureKind::Other,
                                  Core::cannotWriteMessage(info.absoluteFilePath(), Core::fileErrorReason(error, file.error())));
    const bool folderMissing = !info.absoluteDir().exists();
    throw Core::TurnFailure(folderMissing ? Core::FailureKind::PathNotFound : Core::FailureKind::FileNotFound,
                              Core::fileErrorReason(error, file.error()));
}

} // namespace

SupplementReader::SupplementReader(Core::Turn& turn)
    : m_lines(Core::readTextLines(turn, kSupplement, Core::DataFolder::User))
{
}

Fact SupplementReader::next()
{
    // Fewer than three lines left, including a trailing partial fact, throws. Moving m_next to the
    // end makes every later call throw too.
    if (m_next + 3 > m_lines.size()) {
        m_next = m_lines.size();
        throw Core::TurnFailure(Core::FailureKind::PastEndOfFile, u"Input past end of file"_s);
    }
    Fact fact;
    fact.subject = m_lines[m_next];
    fact.verb = m_lines[m_next + 1];
    fact.complement = m_lines[m_next + 2];
    m_next += 3;
    return fact;
}

void touchSupplementFile(Core::Turn& turn)
{
    QFile file(turn.useUserFile(kSupplement));
    if (!Core::openPrivate(file, QIODevice::ReadWrite))
        failOpening(file);
}

void appendFact(Core::Turn& turn, const Fact& fact)
{
    QFile file(turn.useUserFile(kSupplement));
    if (!Core::openPrivate(file, QIODevice::ReadWrite | QIODevice::Unbuffered))
        failOpening(file);
    QByteArray bytes;
    // A last line without its line end would otherwise swallow the new subject.
    if (file.size() > 0) {
        // Only "\n" is checked, since a file ending in CR LF also ends in "\n".
        file.seek(file.size() - 1);
        if (file.read(1) != "\n")
            bytes += "\r\n";
    }
    const QString text = fact.subject + u"\r\n"_s + fact.verb + u"\r\n"_s + fact.complement + u"\r\n"_s;
    bytes += Core::Windows1250::encodeLossy(text);
    const QString reason = Core::appendAllOrNothing(file, bytes);
    if (!reason.isEmpty())
        throw Core::TurnFailure(Core::FailureKind::Other,
                                  u"Fakt „%1 %2 %3“ se nepodařilo uložit do souboru '%4': %5."_s.arg(
                                      fact.subject, fact.verb, fact.complement,
                                      QFileInfo(file.fileName()).absoluteFilePath(), reason));
}

QString dropPartialFact(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened is left alone and reported as no error.
    if (!file.open(QIODevice::ReadWrite))
        return {};
    const QByteArray content = file.readAll();
    qsizetype lineEnds = 0;
    qsizetype wholeLength = 0; // the length up to the end of the last whole fact
    // wholeLength follows each third line end. For "a\nb\nc\nd\n" it stops after "c\n", so the "d"
    // line is cut.
    for (qsizetype i = 0; i < content.size(); ++i)
        if (content[i] == '\n' && ++lineEnds % 3 == 0)
            wholeLength = i + 1;
    // A last line without its line end still counts as a line.
    const qsizetype lines = lineEnds + (content.isEmpty() || content.endsWith('\n') ? 0 : 1);
    // For example, "a\nb\nc" has two line ends plus one unterminated line, three lines in all, and
    // stays untouched.
    if (lines % 3 == 0)
        return {};
    // Error text is returned only when truncating fails.
    if (!file.resize(wholeLength))
        return Core::cannotWriteMessage(QFileInfo(path).absoluteFilePath(),
                                          Core::fileErrorReason(errno, file.error()));
    return {};
}

} // namespace Personality

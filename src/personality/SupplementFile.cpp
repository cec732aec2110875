#include "SupplementFile.h"

#include "core/TurnFailure.h"
#include "core/RecordLines.h"
#include "core/Windows1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace Personality {

namespace {

const QString kSupplement = u"\\doplnky.dbf"_s;

[[noreturn]] void failOpening(const QFile& file)
{
    const bool folderMissing = !QFileInfo(file.fileName()).absoluteDir().exists();
    throw Core::TurnFailure(folderMissing ? Core::FailureKind::PathNotFound : Core::FailureKind::FileNotFound,
                              file.errorString());
}

} // namespace

SupplementReader::SupplementReader(Core::Turn& turn)
    : m_lines(Core::readTextLines(turn, kSupplement, Core::DataFolder::User))
{
}

Fact SupplementReader::next()
{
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
    if (!file.open(QIODevice::ReadWrite))
        failOpening(file);
}

void appendFact(Core::Turn& turn, const Fact& fact)
{
    QFile file(turn.useUserFile(kSupplement));
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        failOpening(file);
    QByteArray bytes;
    // A last line without its line end would otherwise swallow the new subject.
    if (file.size() > 0) {
        file.seek(file.size() - 1);
        if (file.read(1) != "\n")
            bytes += "\r\n";
    }
    const QString text = fact.subject + u"\r\n"_s + fact.verb + u"\r\n"_s + fact.complement + u"\r\n"_s;
    bytes += Core::Windows1250::encodeLossy(text);
    file.seek(file.size());
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw Core::TurnFailure(Core::FailureKind::Other, file.errorString());
}

} // namespace Personality

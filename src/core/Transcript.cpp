/*
 * Keeps the conversation transcript file. Transcript owns an append-only QFile opened unbuffered,
 * and the free functions write the start, turn and end blocks through the one held in the Session.
 * The menu flag session.state.menus.transcript says whether a transcript runs: openAndWrite sets
 * it only after the file has opened, toggleTranscript and writeTranscriptEnd clear it before
 * writing the end lines, and writeTranscriptTurn writes nothing while it is off. Each block is
 * encoded to Windows-1250 with CR LF and appended in one piece.
 */
#include "Transcript.h"

#include "AppPaths.h"
#include "PrivateFiles.h"
#include "SafeFiles.h"
#include "Session.h"
#include "Windows1250.h"

#include <QDir>

#include <cerrno>

using namespace Qt::Literals::StringLiterals;

namespace Core {

namespace {

// Blank framing line put before and after the start lines and the menu's end line.
const QString kGap = u"    "_s;

// Control characters (a NUL, an escape sequence, a bare CR) would spoil the text file.
QString printable(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text)
        if (c.category() != QChar::Other_Control)
            kept += c;
    return kept;
}

QString transcriptPath(Session& session)
{
    return session.userFilePath(Transcript::fileName());
}

QString openAndWrite(Session& session, const QStringList& lines)
{
    // A file that is already open is reused rather than opened again.
    if (!session.transcript.isOpen()) {
        const QString error = session.transcript.open(transcriptPath(session));
        if (!error.isEmpty())
            return error;
    }
    // Reached only when the file is open, so a failed open leaves the transcript switched off.
    session.state.menus.transcript = true;
    return session.transcript.append(lines);
}

} // namespace

QString Transcript::open(const QString& path)
{
    m_file.setFileName(path);
    // Unbuffered: a failed write must not linger in a buffer and reach the file later.
    if (!openPrivate(m_file, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return cannotWriteMessage(path, fileErrorReason(errno, m_file.error()));
    return {};
}

QString Transcript::append(const QStringList& lines)
{
    if (!m_file.isOpen())
        return u"Soubor rozhovoru není otevřen."_s;
    // All lines are gathered into one buffer so appendAllOrNothing writes the block in a single
    // piece.
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += Core::Windows1250::encodeLossy(printable(line)) + "\r\n";
    const QString reason = appendAllOrNothing(m_file, bytes);
    return reason.isEmpty() ? QString() : cannotWriteMessage(m_file.fileName(), reason);
}

void Transcript::close()
{
    m_file.close();
}

QString toggleTranscript(Session& session, const QString& time, const QString& date)
{
    if (session.state.menus.transcript) {
        // Cleared before the end lines are written, so the transcript counts as off even when that
        // write fails.
        session.state.menus.transcript = false;
        const QString error = session.transcript.append({kGap, u"Konec ukládání v "_s + time + u","_s + date, kGap});
        session.transcript.close();
        return error;
    }
    return openAndWrite(session, {kGap,
                                  u"Začátek ukládání v "_s + time + u","_s + date + u", uživatel: "_s +
                                      session.state.user.name,
                                  kGap});
}

QString startTranscriptAtStartup(Session& session, const QString& time, const QString& date)
{
    // The separator-led file name joined to the user's folder is what Turn::currentDataPath
    // returns for a message about this file.
    session.state.currentDataFile = QDir::separator() + Transcript::fileName();
    session.state.currentDataFolder = session.userFolder();
    return openAndWrite(session, {kGap, u"Začátek ukládání v "_s + time + u","_s + date, kGap});
}

QString writeTranscriptTurn(Session& session, const QString& sentence, const QString& answer)
{
    if (!session.state.menus.transcript)
        return {};
    const ConversationState& s = session.state;
    return session.transcript.append({s.user.name + u": \""_s + sentence + u"\""_s,
                                      s.bot.myName + u": \""_s + answer + u"\""_s});
}

QString writeTranscriptEnd(Session& session, const QDateTime& now)
{
    if (!session.state.menus.transcript)
        return {};
    // Cleared first, so a second call writes no second end block.
    session.state.menus.transcript = false;
    const ConversationState& s = session.state;
    // Before the first turn there is no turn time: the end line gets the time of ending.
    const bool turnRan = !s.currentTime.isEmpty();
    const QString time = turnRan ? s.currentTime : now.toString(u"H:mm:ss"_s);
    const QString date = turnRan ? s.currentDate : now.toString(u"d.M.yyyy"_s);
    const QString error = session.transcript.append({u" "_s, u"Konec hovoru v "_s + time + u","_s + date, u" "_s});
    session.transcript.close();
    return error;
}

} // namespace Core

#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

namespace Core {

struct Session;

/// The conversation transcript "pokec.txt": Windows-1250, CR LF, only ever appended to.
class Transcript
{
public:
    static QString fileName() { return QStringLiteral("pokec.txt"); }

    /// Opens (creating when missing) for appending; the error text, or empty on success.
    QString open(const QString& path);
    /// Appends whole lines with one write and a flush, so a crash never leaves half a block.
    QString append(const QStringList& lines);
    void close();
    bool isOpen() const { return m_file.isOpen(); }

private:
    QFile m_file;
};

/// The menu item: switches the transcript on (with the user's name) or off. Returns an error text.
QString toggleTranscript(Session& session, const QString& time, const QString& date);
/// Start-up with "SaveTalk" 1. Returns an error text.
QString startTranscriptAtStartup(Session& session, const QString& time, const QString& date);
/// The two lines of a turn. Returns an error text.
QString writeTranscriptTurn(Session& session, const QString& sentence, const QString& answer);
/// The end of the conversation: closes a running transcript with its end lines. `now` stands in
/// for the time of the last turn when no turn has run yet.
QString writeTranscriptEnd(Session& session, const QDateTime& now);

} // namespace Core

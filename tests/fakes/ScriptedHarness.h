#pragma once

#include "ScriptedRandom.h"
#include "TurnHarness.h"

#include <QList>


/// A harness in an app folder holding the small data files every turn reads, with scripted
/// draws: the highest value once the script runs out, which adds no remark.
struct ScriptedHarness : TurnHarness
{
    ScriptedRandom draws;
    Core::Services scripted{frontend, platform, clock, draws, settings};

    ScriptedHarness()
    {
        writeRecordFile(QStringLiteral("databaze/datnad.dbf"), {QStringLiteral("|debil|"), QStringLiteral("|blby|")});
        writeRecordFile(QStringLiteral("databaze/neslova.dbf"), {QStringLiteral("|to|"), QStringLiteral("|ono|")});
        writeRecordFile(QStringLiteral("databaze/kompsl.dbf"), {QStringLiteral("|nevim|"), QStringLiteral("|nevim|")});
        writeRecordFile(QStringLiteral("databaze/svatky.dbf"),
                        {QStringLiteral("|1212Simona|"), QStringLiteral("|1503Kristýna|")});
        writeRecordFile(QStringLiteral("databaze/narozeniny.dbf"), {QStringLiteral("|1212||Frank Sinatra|")});
        QFile(dir.filePath(QStringLiteral("doplnky.dbf"))).open(QIODevice::WriteOnly);
    }

    /// One turn with `sentence`; `script` gives the draws of the turn in order.
    Conversation::TurnEnd say(const QString& sentence, QList<int> script = {})
    {
        draws.script = std::move(script);
        session.state.inputText = sentence;
        return Conversation::runTurn(session, scripted);
    }
    void at(int year, int month, int day, int hour, int minute = 0)
    {
        clock.set(QDateTime(QDate(year, month, day), QTime(hour, minute, 0)));
    }
    Core::ConversationState& state() { return session.state; }
    /// Forgets earlier answer kinds, so that asking again is no repetition.
    void forgetRepetitions() { session.state.answerTagHistory.fill({}); }
    QString path(const QString& relative) const { return dir.filePath(relative); }
    QByteArray fileBytes(const QString& relative) const
    {
        QFile file(dir.filePath(relative));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};

/*
 * Builds app folders on disk for the loader tests. Each record is joined into bar-delimited text,
 * encoded with its 1-based line number as key, ended with CRLF and written under a path whose
 * folders are created first. templateFiles lists the twenty template tables in load order, with
 * the word and field counts the tests check against. writeMinimalAppDir uses that list and filler
 * to give every data file, every template table and the jokes file one record that loads without
 * error, so each test need only overwrite the file it cares about.
 */
#pragma once

#include "core/RecordCodec.h"
#include "core/Windows1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

/// Record files and jokes written the way the packing tool writes them.
namespace KnowledgeFixture {

// The key is the record's index plus one, so the first line of every file is keyed 1 and a line
// can only be decoded with its position in its own file.
inline QByteArray recordFile(const QList<QStringList>& records)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < records.size(); ++i)
        bytes += Core::encodeRecordLine(Core::joinFields(records[i]), static_cast<std::int16_t>(i + 1)) +
                 "\r\n";
    return bytes;
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    // Parent folders are created first, so nested paths such as inteligence/… can be written into
    // an empty temporary folder. Truncate lets a test overwrite a file the minimal folder already
    // wrote.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed open or a short write stops the whole run rather than leaving a half-written
    // fixture for the loader to read.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
}

inline void writeRecords(const QString& appDir, const QString& relative, const QList<QStringList>& records)
{
    writeBytes(appDir + u'/' + relative, recordFile(records));
}

/// The twenty template files in load order, with their word counts and field counts.
struct TemplateFile
{
    QString name;
    int words;
    // Classic tables carry seven fields beyond their words (datjs: 1 word, 8 fields) and topic
    // tables three (datjst: 1 word, 4 fields).
    int fields;
    bool topic;
    bool question;
};

inline const QList<TemplateFile>& templateFiles()
{
    static const QList<TemplateFile> files{
        {QStringLiteral("datjs"), 1, 8, false, false},    {QStringLiteral("datjsot"), 1, 8, false, true},
        {QStringLiteral("int2oz"), 2, 9, false, false},   {QStringLiteral("int2ot"), 2, 9, false, true},
        {QStringLiteral("int3oz"), 3, 10, false, false},  {QStringLiteral("int3ot"), 3, 10, false, true},
        {QStringLiteral("int4oz"), 4, 11, false, false},  {QStringLiteral("int4ot"), 4, 11, false, true},
        {QStringLiteral("int5oz"), 5, 12, false, false},  {QStringLiteral("int5ot"), 5, 12, false, true},
        {QStringLiteral("datjst"), 1, 4, true, false},    {QStringLiteral("datjsott"), 1, 4, true, true},
        {QStringLiteral("int2ozt"), 2, 5, true, false},   {QStringLiteral("int2ott"), 2, 5, true, true},
        {QStringLiteral("int3ozt"), 3, 6, true, false},   {QStringLiteral("int3ott"), 3, 6, true, true},
        {QStringLiteral("int4ozt"), 4, 7, true, false},   {QStringLiteral("int4ott"), 4, 7, true, true},
        {QStringLiteral("int5ozt"), 5, 8, true, false},   {QStringLiteral("int5ott"), 5, 8, true, true},
    };
    return files;
}

/// A record of `fields` fields whose words can never occur in a sentence.
inline QStringList filler(int fields, const QString& tag)
{
    QStringList record;
    // Fields are the tag followed by their index, so filler(3, "o") gives o0, o1, o2.
    for (int i = 0; i < fields; ++i)
        record << tag + QString::number(i);
    return record;
}

/// An app folder in which every file the loader reads holds one harmless record.
inline void writeMinimalAppDir(const QString& appDir)
{
    // Each database file gets its filler plus a last field of 3, which the loader reads as a
    // level. The weather file instead holds one line of 99 characters.
    writeRecords(appDir, QStringLiteral("databaze/datosob.dbf"), {filler(3, QStringLiteral("o")) << QStringLiteral("3")});
    writeRecords(appDir, QStringLiteral("databaze/datstaty.dbf"), {filler(7, QStringLiteral("s")) << QStringLiteral("3")});
    writeRecords(appDir, QStringLiteral("databaze/dathory.dbf"), {filler(7, QStringLiteral("h")) << QStringLiteral("3")});
    writeRecords(appDir, QStringLiteral("databaze/datzeme.dbf"), {filler(2, QStringLiteral("z")) << QStringLiteral("3")});
    writeRecords(appDir, QStringLiteral("databaze/datveci.dbf"), {filler(2, QStringLiteral("v")) << QStringLiteral("3")});
    writeRecords(appDir, QStringLiteral("databaze/pocasi.dbf"), {{QString(99, u'1')}});
    writeRecords(appDir, QStringLiteral("databaze/datzkrat.dbf"), {filler(2, QStringLiteral("k")) << QStringLiteral("3")});
    for (const TemplateFile& file : templateFiles())
        writeRecords(appDir, QStringLiteral("inteligence/") + file.name + QStringLiteral(".dbf"),
                     {filler(file.fields, file.name)});
    // One joke, closed by the $ marker line.
    writeBytes(appDir + QStringLiteral("/datvtipy.txt"), "Vtip\r\n$\r\n");
}

} // namespace KnowledgeFixture

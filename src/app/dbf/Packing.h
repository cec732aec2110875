#pragma once

#include <QByteArray>
#include <QString>

namespace Dbf {

/// The converted bytes, or the Czech message naming the first bad line.
struct Converted
{
    QByteArray bytes;
    QString error;
};

/// Plain record text (UTF-8, one record a line, "#" lines left out) to a record file: each line
/// scrambled with its record number as key, CR LF after each.
Converted packRecords(const QByteArray& plain);

/// A record file back to plain record text, one line each, LF after each.
Converted unpackRecords(const QByteArray& stored);

} // namespace Dbf

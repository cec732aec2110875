#pragma once

#include <QList>
#include <QString>

namespace Core {

enum class WindowStyle { Normal = 1, Minimised = 2, Maximised = 3 };

/// One program the user may start with "spusť".
struct ProgramEntry
{
    QString itemName;
    QString designation;
    QString programPath;
    int windowStyle = 1;
    int closeFirst = 0; // 1: this program ends right after starting the other one
};

struct ProgramList
{
    QList<ProgramEntry> entries;
    int chosen = 0; // 1-based entry chosen in the list window, 0 for none
};

} // namespace Core

// Arbitrary bytes as the program list file; the list written back must read again.
#include "core/ProgramListFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Core::ProgramList list = Core::parseProgramList(bytes);
    const QByteArray text = Core::programListText(list);
    const Core::ProgramList again = Core::parseProgramList(text);
    // Every entry is written as one line of five fields; a text without commas or quotes stays whole.
    bool plain = !text.isEmpty();
    for (const auto& e : list.entries)
        for (const QString* field : {&e.itemName, &e.designation, &e.programPath})
            plain = plain && !field->contains(u',') && !field->contains(u'"') && !field->contains(u'\r') &&
                    !field->contains(u'\n') && *field == field->trimmed() && !field->isEmpty();
    if (plain && again.entries.size() != list.entries.size())
        std::abort();
    return 0;
}

// The teaching console's save with arbitrary bytes as the correction file and arbitrary fields.
// Layout: byte 0 picks the button, then up to 12 fields separated by LF, then after a NUL the
// correction file.
#include "FuzzApp.h"

#include "teaching/TeachingConsole.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const qsizetype split = rest.indexOf('\0');
    const QList<QByteArray> parts = (split < 0 ? rest : rest.left(split)).split('\n');
    writeBytes(QStringLiteral("databaze/kompsl.dbf"), split < 0 ? QByteArray() : rest.mid(split + 1));

    Teaching::TeachingFields fields;
    const auto part = [&](qsizetype i) { return i < parts.size() ? QString::fromUtf8(parts[i]) : QString(); };
    for (int i = 0; i < 5; ++i) {
        fields.keywords[i] = part(i);
        fields.moreAnswers[i] = part(6 + i);
    }
    fields.answer = part(5);
    fields.requiredTag = part(11);
    fields.tag = part(12);
    const auto button = static_cast<Teaching::TemplateButton>(data[0] % 4);
    const Teaching::TeachingResult result = Teaching::saveTemplate(fuzzAppDir().path(), button, fields);
    if (result.saved && (result.targetFile.isEmpty() || !result.message.isEmpty()))
        std::abort();
    if (result.saved) // keep the template files small for the next input
        writeBytes(QDir::fromNativeSeparators(result.targetFile).mid(1), {});
    return 0;
}

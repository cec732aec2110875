/*
 * Writes UTF-8 text to standard streams and reports at exit when standard output lost data.
 * writeUtf8 keeps the first errno of a failed stdout write in a file-level variable. stdoutWritten
 * prefers that stored errno over the one from its own final flush when it writes the message to
 * stderr.
 */
#include "ConsoleText.h"
#include "SafeFiles.h"

#include <cerrno>

namespace Core {

namespace {

int g_stdoutError = 0; // the first reason a write to stdout failed

} // namespace

bool writeUtf8(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // errno is cleared so a stale value is not recorded; EIO stands in when the failed call set
    // none.
    errno = 0;
    const size_t written = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    const bool ok = std::fflush(stream) == 0 && written == static_cast<size_t>(bytes.size());
    if (!ok && stream == stdout && g_stdoutError == 0)
        g_stdoutError = errno ? errno : EIO;
    return ok;
}

bool stdoutWritten(const QString& program)
{
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    const int error = g_stdoutError ? g_stdoutError : (errno ? errno : EIO);
    writeUtf8(stderr, program + QStringLiteral(": zápis na standardní výstup selhal: ") +
                          fileErrorReason(error, QFileDevice::WriteError) + u'\n');
    return false;
}

} // namespace Core

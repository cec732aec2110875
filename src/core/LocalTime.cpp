/*
 * Sets TZ on Unix-like systems only, never overriding a value already set.
 */
#include "LocalTime.h"

#include <QtGlobal>

namespace Core {

void pinLocalTimeZone()
{
#ifdef Q_OS_UNIX
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
#endif
}

} // namespace Core

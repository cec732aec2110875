#pragma once

#include "core/SettingsStore.h"

class TerminalFrontend;

namespace Core {
class Platform;
}

/// The registration questions in the terminal, with the questionnaire's checks, vocative
/// proposals and writes. False when the input ended before the answers were complete.
bool registerInTerminal(TerminalFrontend& frontend, Core::SettingsStore& settings, Core::Platform& platform,
                        const QString& appDir);

#pragma once

#include "core/Services.h"
#include "core/Session.h"

namespace Engine {

/// Start-up steps that need no window.
namespace Startup {

/// Icons shown, mood restored from "Values"/"Nalada".
void restoreMood(Session& session, const SettingsStore& settings);
/// Makes sure "doplnky.dbf" and the program list exist and reads the list. Returns an error text.
QString prepareWritableFiles(Session& session);
/// Profile and options from the store into the state and the menu check marks.
void restoreProfile(Session& session, const SettingsStore& settings);
/// Starts the transcript when "SaveTalk" asked for it. Returns an error text.
QString startTranscript(Session& session, const Clock& clock);

} // namespace Startup

/// The closing path of the main window: icons back, mood level saved, transcript ended.
/// Returns an error text (settings or transcript that could not be written).
QString closeMainWindow(Session& session, Services& services);

} // namespace Engine

#pragma once

#include "core/Services.h"
#include "core/Session.h"

#include <QStringList>

namespace Knowledge {
class LoadProgress;
}

namespace Conversation {

/// Start-up steps that need no window.
namespace Startup {

/// Icons shown, mood restored from "Values"/"Nalada".
void restoreMood(Core::Session& session, const Core::SettingsStore& settings);
/// Makes sure "doplnky.dbf" and the program list exist and reads the list. Returns an error text.
QString prepareWritableFiles(Core::Session& session);
/// Profile and options from the store into the state and the menu check marks.
void restoreProfile(Core::Session& session, const Core::SettingsStore& settings);
/// Starts the transcript when "SaveTalk" asked for it. Returns an error text.
QString startTranscript(Core::Session& session, const Core::Clock& clock);

/// What a front end adds to the start-up order. A step that answers false stops the order there.
class StartupFrontend
{
public:
    virtual ~StartupFrontend() = default;
    /// Screen size and colour checks; false ends the program.
    virtual bool checkDisplay() { return true; }
    virtual void moodRestored(const QString& label) { Q_UNUSED(label); }
    virtual Knowledge::LoadProgress& loadProgress() = 0;
    virtual void loadFinished() {}
    virtual void loadFailed(const QStringList& lines) = 0;
    /// The supplement file or the program list could not be created; false skips the profile.
    virtual bool writableFilesFailed(const QString& error) = 0;
    /// The settings store exists but cannot be read whole; the program ends (LoadFailed) rather
    /// than ask again and replace the user's profile. The terminal has named it already.
    virtual void settingsUnreadable(const QString& error) { Q_UNUSED(error); }
    /// The stored settings are incomplete; true when the user completed them on the spot.
    virtual bool settingsIncomplete() = 0;
    virtual void beforeProfile() {}
    /// Options that only the front end knows (appearance); false leaves the transcript off.
    virtual bool profileRestored() { return true; }
    virtual void transcriptFailed(const QString& error) = 0;
};

enum class StartupEnd {
    Ready,            // every step ran
    ShownEarly,       // the window opens with what was restored before a failed step
    DisplayRefused,   // the user ended the program at the screen check
    LoadFailed,       // the knowledge or the settings store could not be read
    Registration,     // the settings still need the questionnaire
};

/// The start-up order both front ends share: mood, knowledge, user files, settings check,
/// profile and the transcript.
StartupEnd runStartup(Core::Session& session, const Core::SettingsStore& settings, const Core::Clock& clock,
                      StartupFrontend& frontend);

} // namespace Startup

/// The closing path of the main window: icons back, mood level saved, transcript ended.
/// Returns an error text (settings or transcript that could not be written).
QString closeMainWindow(Core::Session& session, Core::Services& services);

} // namespace Conversation

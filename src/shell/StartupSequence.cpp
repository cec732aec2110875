// The start-up sequence of the main window: display checks, mood, knowledge, files, profile.
#include "Appearance.h"
#include "DesktopApp.h"
#include "LoadingWindow.h"
#include "core/TurnFailure.h"
#include "MainWindow.h"
#include "RegistrationWindow.h"
#include "MessageBox.h"
#include "Pictures.h"

#include "core/AppPaths.h"
#include "turn/Startup.h"
#include "knowledge/KnowledgeLoader.h"
#include "core/RecordCodec.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

// The window's part of the shared start-up order: screen checks, the loading window, boxes.
class DesktopStartup final : public Conversation::Startup::StartupFrontend
{
public:
    // Both references must outlive this object, which lives only for one runStartup call.
    DesktopStartup(DesktopApp& app, MainWindow& window) : m_app(app), m_window(window) {}

    bool checkDisplay() override { return m_app.checkDisplay(m_window); }
    void moodRestored(const QString& label) override { m_window.showMood(label); }
    Knowledge::LoadProgress& loadProgress() override
    {
        // The loading window is owned here and centred on the primary screen's free area. The
        // returned reference stays valid until loadFinished or loadFailed destroys the window.
        const QPixmap picture = loadPicture(QDir(m_app.m_session.appDir).filePath(u"pictures/nacitpoz.gif"_s));
        m_loading = std::make_unique<LoadingWindow>(picture);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            m_loading->move(screen->availableGeometry().center() - m_loading->rect().center());
        m_loading->show();
        return *m_loading;
    }
    void loadFinished() override { m_loading.reset(); }
    void loadFailed(const QStringList& lines) override
    {
        // The loading window goes first so it does not stay on screen behind the box; the failure
        // lines are shown one per line.
        m_loading.reset();
        messageBox(nullptr, lines.join(u'\n'), Knowledge::kLoadFailureTitle);
    }
    bool writableFilesFailed(const QString& error) override
    {
        // A data folder that is missing: the window still opens with what was restored so far.
        messageBox(&m_window, error);
        return false;
    }
    void settingsUnreadable(const QString& error) override { messageBox(nullptr, error); }
    bool settingsIncomplete() override
    {
        // Someone who never registered starts with the questionnaire, not a question about versions.
        if (m_app.m_settings.read(Core::Setting::kName).isEmpty())
            return false;
        messageBox(&m_window, u"Pravděpodobně máte novou verzi programu, zkontrolujte prosím nastavení."_s,
                   u"Nová verze"_s);
        return false;
    }
    // The menu check marks as they stand before the profile is restored. restoreOptions uses this
    // copy to put marks back when the stored look cannot be applied.
    void beforeProfile() override { m_initial = m_app.m_session.state.menus; }
    bool profileRestored() override { return m_app.restoreOptions(m_window, m_initial); }
    void transcriptFailed(const QString& error) override { m_window.history().setAnswerText(error); }

private:
    DesktopApp& m_app;
    MainWindow& m_window;
    std::unique_ptr<LoadingWindow> m_loading;
    Core::MenuChecks m_initial;
};

DesktopApp::StartupResult DesktopApp::runStartup(MainWindow& window)
{
    using Conversation::Startup::StartupEnd;
    // The default menu items are set before the shared order runs, so any step that reads or
    // refreshes the check marks starts from them.
    window.setDefaultMenuItems();
    DesktopStartup steps(*this, window);
    switch (Conversation::Startup::runStartup(m_session, m_settings, m_clock, steps)) {
    // A refused display ends the program through endProgram(0, true), a failed load through
    // endProgram(1, true).
    case StartupEnd::DisplayRefused:
        endProgram(0, true);
        return StartupResult::Stop;
    case StartupEnd::LoadFailed:
        endProgram(1, true);
        return StartupResult::Stop;
    case StartupEnd::Registration:
        return StartupResult::Registration;
    case StartupEnd::ShownEarly:
    case StartupEnd::Ready:
        break;
    }
    // Even after Ready or ShownEarly the result is Stop when m_finished is set by then.
    window.refreshChecks();
    return m_finished ? StartupResult::Stop : StartupResult::Shown;
}

bool DesktopApp::checkDisplay(MainWindow& window)
{
    const ScreenInfo screen = m_screenProbe();
    // Logical pixels, as the window is laid out in: scaling alone never makes the window not fit.
    const QSize needed = window.minimumSize().expandedTo({800, 480});
    if (screen.size.width() < needed.width() || screen.size.height() < needed.height()) {
        if (messageBox(&window,
                       u"Máte nastavené menší rozlišení, než je potřebné pro správný běh programu. Chcete pokračovat?"_s,
                       u"Dotaz"_s, BoxButtons::YesNo) == BoxReply::No)
            return false;
    }
    // 16 bits on one plane give 65536 colours, so no warning; 8 bits give 256 and a warning. Once
    // the second box is answered No, kColors holds "Ne" and the warning is skipped on later
    // starts.
    const double colours = std::pow(2.0, screen.bitsPerPixel * screen.planes);
    if (colours < 65536 && m_settings.read(Core::Setting::kColors) != u"Ne") {
        messageBox(&window,
                   u"Máte nastaveno pouze "_s + QString::number(static_cast<qint64>(colours)) +
                       u" barev, program nemusí vypadat optimálně."_s,
                   u"Pozor"_s);
        if (messageBox(&window, u"Chcete varování zobrazovat i příště?"_s, u"Dotaz"_s, BoxButtons::YesNo) ==
            BoxReply::No)
            m_settings.write(Core::Setting::kColors, u"Ne"_s);
    }
    return true;
}

bool DesktopApp::restoreOptions(MainWindow& window, const Core::MenuChecks& initial)
{
    Core::ConversationState& s = m_session.state;
    window.showUserName(s.user.name);
    // The night colours depend on the transparency mark as it stands before it is restored.
    s.menus.transparency = initial.transparency;
    window.refreshChecks();

    const auto option = [this](const Core::SettingKey& key) { return m_settings.read(key); };
    const QString screen = option(Core::Setting::kScreen);
    // The stored screen, transparency and font are applied together; screen is kept because the
    // failure branch builds a file name from it.
    if (!m_appearance->applyStored(screen, option(Core::Setting::kTransparency), option(Core::Setting::kFont), false)) {
        // The later restore steps do not run: their check marks stay as the window opened.
        s.menus.nature = initial.nature;
        s.menus.transcript = initial.transcript;
        s.menus.fastWrite = initial.fastWrite;
        s.menus.grammarCheck = initial.grammarCheck;
        window.refreshChecks();
        // A screen of one character "1" to "4" names a built-in background: "3" becomes
        // \pictures\pozadi3.jpg. Any other value is a skin file name: "moon.jpg" becomes
        // \skins\moon.jpg.
        const bool builtIn = screen.size() == 1 && screen[0] >= u'1' && screen[0] <= u'4';
        const QString relative =
            builtIn ? QString(u"\\pictures\\pozadi"_s + screen + u".jpg"_s) : QString(u"\\skins\\"_s + screen);
        // The data file is set to the picture that failed, and the answer line shows fileMessage
        // for its absolute path.
        s.currentDataFile = Core::relativeDataPath(relative);
        s.currentDataFolder.clear();
        window.history().setAnswerText(
            Core::fileMessage(Core::absoluteDataPath(m_session.appDir, s.currentDataFile)));
        // A missing built-in background means a broken install, so the program ends. A missing
        // skin only returns false.
        if (builtIn) {
            messageBox(&window,
                       u"Buď chybí obrázky na pozadí, nebo byl instalační archiv špatně rozbalen, rozbalovat se musí "
                       u"se zapnutou funkcí 'Rozbalovat s cestou'."_s);
            endProgram(0, true);
        }
        return false;
    }
    // Only on success does the window take the new picture and refresh its marks.
    window.setBackgroundPicture(m_appearance->picture());
    window.refreshChecks();
    return true;
}

} // namespace Shell

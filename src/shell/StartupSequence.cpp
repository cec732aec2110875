// The start-up sequence of the main window: display checks, mood, knowledge, files, profile.
#include "Appearance.h"
#include "DesktopApp.h"
#include "LoadingWindow.h"
#include "MainWindow.h"
#include "RegistrationWindow.h"
#include "MessageBox.h"

#include "core/AppPaths.h"
#include "engine/Startup.h"
#include "knowledge/KnowledgeLoader.h"
#include "core/RecordCodec.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

DesktopApp::StartupResult DesktopApp::runStartup(MainWindow& window)
{
    window.setDefaultMenuItems();
    if (!checkDisplay(window)) {
        endProgram(0, true);
        return StartupResult::Stop;
    }
    Engine::Startup::restoreMood(m_session, m_settings);
    window.showMood(m_session.state.moodLabel);
    Knowledge::setPlainRecordFiles(false);
    if (!m_session.knowledgeLoaded && !loadKnowledge()) {
        endProgram(1, true);
        return StartupResult::Stop;
    }
    if (const QString error = Engine::Startup::prepareWritableFiles(m_session); !error.isEmpty()) {
        // A data folder that is missing: the window still opens with what was restored so far.
        messageBox(&window, error);
        return StartupResult::Shown;
    }
    if (!Engine::settingsComplete(m_settings)) {
        messageBox(&window, u"Pravděpodobně máte novou verzi programu, zkontrolujte prosím nastavení."_s,
                   u"Nová verze"_s);
        return StartupResult::Registration;
    }
    restoreOptions(window);
    return m_finished ? StartupResult::Stop : StartupResult::Shown;
}

bool DesktopApp::checkDisplay(MainWindow& window)
{
    const ScreenInfo screen = m_screenProbe();
    if (screen.size.width() < 800 || screen.size.height() < 600) {
        if (messageBox(&window,
                       u"Máte nastavené menší rozlišení, než je potřebné pro správný běh programu. Chcete pokračovat?"_s,
                       u"Dotaz"_s, BoxButtons::YesNo) == BoxReply::No)
            return false;
    }
    const double colours = std::pow(2.0, screen.bitsPerPixel * screen.planes);
    if (colours < 65536 && m_settings.read(u"MsgBoxes"_s, u"Colors"_s) != u"Ne") {
        messageBox(&window,
                   u"Máte nastaveno pouze "_s + QString::number(static_cast<qint64>(colours)) +
                       u" barev, program nemusí vypadat optimálně."_s,
                   u"Pozor"_s);
        if (messageBox(&window, u"Chcete varování zobrazovat i příště?"_s, u"Dotaz"_s, BoxButtons::YesNo) ==
            BoxReply::No)
            m_settings.write(u"MsgBoxes"_s, u"Colors"_s, u"Ne"_s);
    }
    return true;
}

bool DesktopApp::loadKnowledge()
{
    const QPixmap picture(QDir(m_session.appDir).filePath(u"pictures/nacitpoz.gif"_s));
    LoadingWindow loading(picture);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        loading.move(screen->availableGeometry().center() - loading.rect().center());
    loading.show();
    try {
        Knowledge::loadKnowledge(m_session.appDir, m_session.knowledge, loading);
    } catch (const Knowledge::LoadFailure& failure) {
        loading.hide();
        messageBox(nullptr, Knowledge::loadFailureLines(failure).join(u'\n'), Knowledge::kLoadFailureTitle);
        return false;
    }
    m_session.knowledgeLoaded = true;
    return true;
}

void DesktopApp::restoreOptions(MainWindow& window)
{
    Engine::ConversationState& s = m_session.state;
    const Engine::MenuChecks initial = s.menus;
    Engine::Startup::restoreProfile(m_session, m_settings);
    window.showUserName(s.user.name);
    // The night colours depend on the transparency mark as it stands before it is restored.
    s.menus.transparency = initial.transparency;
    window.refreshChecks();

    const auto option = [this](const QString& key) { return m_settings.read(u"Options"_s, key); };
    const QString screen = option(u"Screen"_s);
    if (!m_appearance->applyStored(screen, option(u"Transparency"_s), option(u"Font"_s), false)) {
        // The later restore steps do not run: their check marks stay as the window opened.
        s.menus.nature = initial.nature;
        s.menus.transcript = initial.transcript;
        s.menus.fastWrite = initial.fastWrite;
        s.menus.grammarCheck = initial.grammarCheck;
        window.refreshChecks();
        const bool builtIn = screen.size() == 1 && screen[0] >= u'1' && screen[0] <= u'4';
        const QString relative =
            builtIn ? QString(u"\\pictures\\pozadi"_s + screen + u".jpg"_s) : QString(u"\\skins\\"_s + screen);
        s.currentDataFile = Engine::relativeDataPath(relative);
        window.history().setAnswerText(u"Nemohl být otevřen soubor:'"_s +
                                       Engine::absoluteDataPath(m_session.appDir, s.currentDataFile) +
                                       u"'. Ujistěte se, že existuje!!"_s);
        if (builtIn) {
            messageBox(&window,
                       u"Buď chybí obrázky na pozadí, nebo byl instalační archiv špatně rozbalen, rozbalovat se musí "
                       u"se zapnutou funkcí 'Rozbalovat s cestou'."_s);
            endProgram(0, true);
        }
        return;
    }
    window.setBackgroundPicture(m_appearance->picture());
    window.refreshChecks();
    if (const QString error = Engine::Startup::startTranscript(m_session, m_clock); !error.isEmpty())
        window.history().setAnswerText(error);
    window.refreshChecks();
}

} // namespace Shell

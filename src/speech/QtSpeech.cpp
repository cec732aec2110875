/*
 * Wraps Qt's text-to-speech on the speech-dispatcher engine so answers are read aloud in a Czech
 * voice. The constructor only checks that the plugin and server are installed, and start() creates
 * the engine lazily on first use. Voice and rate set before start() are stored in Engine and
 * applied once the engine runs. A stateChanged handler reports a finished reading, and the
 * stopping flag keeps deliberate interruptions from being reported. readingAloud() starts the
 * engine at once, applies the stored settings and wraps the terminal frontend in a
 * SpeakingFrontend.
 */
#include "QtSpeech.h"
#include "SpeakingFrontend.h"

#include <QLocale>
#include <QStandardPaths>
#include <QTextToSpeech>
#include <QVoice>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Speech {

namespace {

const QString kEngine = u"speechd"_s;

} // namespace

QString installHint()
{
    return u"Pro čtení nahlas nainstalujte balíčky qt6-speech-speechd-plugin, speech-dispatcher a "
           u"speech-dispatcher-espeak-ng (český hlas)."_s;
}

// Holds the speech engine and the voice and rate stored before it exists; tried limits start() to
// one attempt, so after a failure the reason stays set and no new engine is made.
struct QtSpeech::Engine
{
    QTextToSpeech* tts = nullptr;
    QList<QVoice> voices;
    bool stopping = false;
    bool tried = false;
    QString voice; // wanted before the engine runs
    double rate = 0;
};

QtSpeech::QtSpeech(QObject* parent) : QObject(parent), m_engine(std::make_unique<Engine>())
{
    // Only what is installed is checked here: talking to the speech server can block, so that
    // waits until something is to be read.
    if (!QTextToSpeech::availableEngines().contains(kEngine))
        m_reason = u"Chybí modul řeči. "_s + installHint();
    else if (QStandardPaths::findExecutable(u"speech-dispatcher"_s).isEmpty())
        m_reason = u"Chybí řečový server. "_s + installHint();
}

QtSpeech::~QtSpeech() = default;

bool QtSpeech::start()
{
    if (m_engine->tts)
        return true;
    // A reason set by the constructor or by an earlier failed attempt makes every later call
    // return false without trying again.
    if (m_engine->tried || !m_reason.isEmpty())
        return false;
    m_engine->tried = true;
    // The engine is parented to this object, so it is deleted with it, including on the failure
    // paths below that return without keeping it.
    auto* tts = new QTextToSpeech(kEngine, this);
    if (tts->state() == QTextToSpeech::Error) {
        m_reason = u"Řečový server se nespustil. "_s + installHint();
        return false;
    }
    QLocale czech;
    bool found = false;
    // Takes the first locale whose language is Czech, whatever its country.
    for (const QLocale& locale : tts->availableLocales()) {
        if (locale.language() == QLocale::Czech) {
            czech = locale;
            found = true;
            break;
        }
    }
    if (!found) {
        m_reason = u"Chybí český hlas. "_s + installHint();
        return false;
    }
    tts->setLocale(czech);
    m_engine->voices = tts->availableVoices();
    m_engine->tts = tts;
    connect(tts, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        if (state != QTextToSpeech::Ready)
            return;
        // A text stopped on purpose has not been read to its end.
        if (std::exchange(m_engine->stopping, false))
            return;
        if (m_finished)
            m_finished();
    });
    // Applies a voice and rate stored by setVoice or setRate before the engine ran.
    setVoice(m_engine->voice);
    setRate(m_engine->rate);
    return true;
}

QStringList QtSpeech::voices() const
{
    // The voice list is filled only by start(), so a failed start leaves it empty and the result
    // is an empty list.
    const_cast<QtSpeech*>(this)->start();
    QStringList names;
    for (const QVoice& voice : m_engine->voices)
        names << voice.name();
    return names;
}

void QtSpeech::setVoice(const QString& name)
{
    m_engine->voice = name;
    if (!m_engine->tts)
        return;
    // An unknown name changes nothing on the engine, but it stays stored in Engine::voice.
    for (const QVoice& voice : m_engine->voices)
        if (voice.name() == name)
            m_engine->tts->setVoice(voice);
}

void QtSpeech::setRate(double rate)
{
    // Clamped to the engine's range, for example 1.5 becomes 1.0 and -3 becomes -1.0.
    m_engine->rate = std::clamp(rate, -1.0, 1.0);
    if (m_engine->tts)
        m_engine->tts->setRate(m_engine->rate);
}

void QtSpeech::say(const QString& text)
{
    if (!start())
        return;
    // Marks the running text as interrupted, so the next Ready state is not reported to the
    // finished handler as the end of a reading.
    if (speaking())
        m_engine->stopping = true;
    m_engine->tts->say(text);
}

void QtSpeech::stop()
{
    if (!m_engine->tts || !speaking())
        return;
    m_engine->stopping = true;
    m_engine->tts->stop();
}

bool QtSpeech::speaking() const
{
    return m_engine->tts && m_engine->tts->state() == QTextToSpeech::Speaking;
}

std::unique_ptr<Core::Frontend> readingAloud(Core::Frontend& inner, Core::SettingsStore& settings, QString& why)
{
    auto speech = std::make_unique<QtSpeech>();
    // Asked for on the command line: the voice is looked for at once.
    if (!speech->start()) {
        why = speech->unavailableReason();
        return nullptr;
    }
    if (const QString voice = settings.read(Core::Setting::kVoice); !voice.isEmpty())
        speech->setVoice(voice);
    auto frontend = std::make_unique<SpeakingFrontend>(inner, std::move(speech));
    // The setting is stored in tenths: 5 gives 0.5, and 20 gives 2.0, which setRate clamps to 1.0.
    frontend->reader().setRate(settings.read(Core::Setting::kSpeechRate).toInt() / 10.0);
    return frontend;
}

} // namespace Speech

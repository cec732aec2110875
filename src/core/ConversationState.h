#pragma once

#include "Decimal4.h"
#include "ProgramList.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>

namespace Core {

inline constexpr int kWordSlots = 44;      // slots 0–43; words start at slot 1
inline constexpr int kScannedSlots = 40;   // stages look at slots 1–40
inline constexpr int kGentleTurns = 5;
inline constexpr int kTagHistorySlots = 100;

using WordSlots = std::array<QString, kWordSlots>;

struct UserProfile
{
    QString name;
    QString birthDate;  // "dd.mm"
    QString salutation; // vocative the bot uses
    QString sex;        // "Muž" or "Žena"
    bool isMale() const;
    /// Strictly "Žena": a sex that is neither leaves out the rows for both.
    bool isFemale() const;
};

struct BotProfile
{
    QString myName;
    QString mySalutation;
};

/// The checked item of "Vzdělanost"; none is checked before the profile is read.
enum class KnowledgeItem { Unchecked, None, Small, Normal, Big, Genius };

/// The item a stored "Knowledge" value checks: 0 "Žádná" … 4 "Génius"; any other value checks none.
KnowledgeItem knowledgeItemFor(double storedValue);
/// 1 "Malá" … 4 "Génius"; 0 for "Žádná" and for no checked item.
int knowledgeItemLevel(KnowledgeItem item);

/// Check marks of the window's menus as the turn reads them; the shell mirrors its menus here.
struct MenuChecks
{
    KnowledgeItem knowledge = KnowledgeItem::Unchecked; // "Vzdělanost"
    std::array<bool, 8> nature{}; // in the order of natureNames()
    bool fastWrite = false;       // "Okamžité psaní"
    bool grammarCheck = false;    // chGram
    bool transcript = false;      // ulozeni: the transcript is open exactly while checked
    bool animations = false;
    bool transparency = true;
};

/// What the answer in the answer line is, set together with it by whoever writes it; the tail
/// and the understanding layer go by this, never by the text.
enum class AnswerKind : std::uint8_t {
    None,         // the line is empty
    Specific,     // an answer to what was said
    DontKnow,     // the encyclopedia's plain "I don't know" sentences; the tail tags them "nevim"
    Unsure,       // other admissions of not knowing, or of half knowing
    Thinking,     // the encyclopedia's placeholder, left standing only by a fault
    QuickCommand, // what a quick command said; asking again is no repetition
    FileError,    // the failure handler's message about a data file
    Repetition,   // the repetition step's reply
    Nonsense,     // the rebuke for key mashing
    SmallTalk,    // the tail's everyday reactions
    Fallback,     // the last resort when nothing understood the sentence
};

/// The one record of the running conversation, shared by every stage of a turn.
struct ConversationState
{
    UserProfile user;
    BotProfile bot;

    // The current sentence.
    QString rawSentence;
    bool isQuestion = false;
    QString normalizedSentence;
    WordSlots words;
    WordSlots typedWords;
    QString inputText; // the input line: lower-cased once the turn has read the clock and menus

    // The answer line and its bookkeeping. Answers are written with setAnswer; changing the
    // text in place (a decoration, the presentation) keeps its kind.
    QString answer;
    AnswerKind answerKind = AnswerKind::None;
    QString answerTag;
    bool answerTagHasSuffix = false;
    bool skipRepeatCount = false;
    QString answerStage;  // the stage whose answer stands, for the diagnostics
    QString runningStage; // the stage now running: an answer it writes is named after it
    std::array<QString, kTagHistorySlots + 1> answerTagHistory; // slot 1 newest; slot 0 unused

    // The previous turn.
    QString previousSentence;
    bool previousWasQuestion = false;
    QString previousAnswerTag;
    QString previousAnswer;
    bool previousAnswerWasQuestion = false;
    // What the understanding layer carries from one turn to the next (the thread of the talk).
    QHash<QString, QString> threadNotes;
    // Turns after a crisis answer that stay gentle: no joke offer, remark, insult reply or prank.
    int gentleTurnsLeft = 0;

    // Clock texts of the turn.
    QString currentTime;
    QString currentDate;
    QString dayName;
    QString dayOfMonth;
    QString monthOfYear;

    // Options mirrored from menus and settings.
    MenuChecks menus;
    int knowledgeLevel = 0;
    QString nature;
    int typingDelay = 0; // ms after each typed character
    bool pranksAllowed = false;      // "Options"/"Shities" is "On"
    bool desktopIconsHidden = false; // a prank hid them; they come back at an apology or the end
    bool databasesOff = false;
    bool registrationOpen = false;
    bool inputMasked = false;
    QString forecastDay; // "dnes" or "zitra" once a forecast was asked
    bool understanding = true; // "Options"/"Understanding": the layer that reads people as they type

    // Files and launches.
    QString currentDataFile;   // relative to its folder, native separators, leading separator
    QString currentDataFolder; // the folder of currentDataFile; empty for the app folder
    // Texts of this turn that carry a path or an address: their slashes never split an answer.
    QStringList verbatimTexts;
    bool launchInProgress = false;
    ProgramList programs;

    // Mood.
    std::uint8_t moodLevel = 0;
    Decimal4 moodValue;
    QString moodLabel = QStringLiteral("Průměrná");
    Decimal4 moodComponentA;
    Decimal4 moodComponentB;
    Decimal4 moodImpulseA;
    Decimal4 moodImpulseB;

    void setAnswer(const QString& text, AnswerKind kind = AnswerKind::Specific)
    {
        answer = text;
        answerKind = text.isEmpty() ? AnswerKind::None : kind;
        answerStage = runningStage;
    }
    void clearAnswer() { setAnswer({}); }

    /// The diagnostic mood numbers: value, component A, component B.
    QString moodNumbersText() const;
};

/// The names of the natures in the order of the "Povaha" menu.
const std::array<QString, 8>& natureNames();

} // namespace Core

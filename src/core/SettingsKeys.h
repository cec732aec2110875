#pragma once

#include <QStringView>

#include <span>

namespace Core {

/// One key of the settings store: where it lives, what the questionnaire writes into it when it
/// is empty, the values it takes (none listed: any text), and whether start-up needs it.
struct SettingKey
{
    QStringView section;
    QStringView key;
    QStringView initial = {}; // empty: the questionnaire writes what the user entered
    std::span<const QStringView> allowed = {};
    bool neededAtStart = true;
};

namespace Setting {

inline constexpr QStringView kZeroOne[] = {u"0", u"1"};
inline constexpr QStringView kYesNo[] = {u"Ano", u"Ne"};
inline constexpr QStringView kOnOff[] = {u"On", u"Off"};
inline constexpr QStringView kSexes[] = {u"Muž", u"Žena"};
inline constexpr QStringView kFonts[] = {u"Dark", u"Light"};

// In the order the questionnaire writes them.
inline constexpr SettingKey kName{u"User", u"Name"};
inline constexpr SettingKey kBirthDate{u"User", u"BirthDate"};
inline constexpr SettingKey kSalutation{u"User", u"Salutation"};
inline constexpr SettingKey kSex{u"User", u"Sex", {}, kSexes};
inline constexpr SettingKey kSaveTalk{u"Options", u"SaveTalk", u"0", kZeroOne};
inline constexpr SettingKey kTypeItNow{u"Options", u"TypeItNow", u"0", kZeroOne};
inline constexpr SettingKey kKnowledge{u"Options", u"Knowledge", u"4"}; // 0 "Žádná" … 4 "Génius"
inline constexpr SettingKey kScreen{u"Options", u"Screen", u"1"};       // a background 1–4 or a skin file
inline constexpr SettingKey kTransparency{u"Options", u"Transparency", u"1", kZeroOne};
inline constexpr SettingKey kMyName{u"Options", u"MyName"};
inline constexpr SettingKey kMySalutation{u"Options", u"MySalutation"};
inline constexpr SettingKey kNature{u"Options", u"Nature", u"Stroj"}; // a name of the "Povaha" menu
inline constexpr SettingKey kGrammar{u"Options", u"Grammar", u"Ano", kYesNo};
inline constexpr SettingKey kSpeedText{u"Options", u"SpeedText", u"15"}; // ms after each typed character
inline constexpr SettingKey kFont{u"Options", u"Font", u"Dark", kFonts};
inline constexpr SettingKey kShities{u"Options", u"Shities", u"Off", kOnOff}; // pranks allowed
inline constexpr SettingKey kColors{u"MsgBoxes", u"Colors", u"Yes"}; // "Ne": the colour warning is off
inline constexpr SettingKey kUnderstanding{u"Options", u"Understanding", {}, kZeroOne, false}; // empty: on
inline constexpr SettingKey kMoodLevel{u"Values", u"Nalada", {}, {}, false}; // the mood at the last close
inline constexpr SettingKey kReadAloud{u"Options", u"ReadAloud", {}, kZeroOne, false};
inline constexpr SettingKey kVoice{u"Options", u"Voice", {}, {}, false};           // a name from Speech::voices()
inline constexpr SettingKey kSpeechRate{u"Options", u"SpeechRate", {}, {}, false}; // -10 … 10

inline constexpr const SettingKey* kAll[] = {
    &kName,   &kBirthDate, &kSalutation, &kSex,           &kSaveTalk, &kTypeItNow, &kKnowledge,
    &kScreen, &kTransparency, &kMyName, &kMySalutation,  &kNature,   &kGrammar,   &kSpeedText,
    &kFont,   &kShities,   &kColors,     &kUnderstanding, &kMoodLevel, &kReadAloud, &kVoice,
    &kSpeechRate,
};

} // namespace Setting

} // namespace Core

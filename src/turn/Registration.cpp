/*
 * Serves the registration questionnaire: it proposes a Czech vocative for a typed name, checks and
 * writes the finished form, reads earlier answers back, makes a desktop launcher and resets the
 * turn state afterwards. A vocative comes first from an exceptions table that is parsed once from
 * embedded text, then from the first fitting ending rule in kRules, and otherwise "i" is appended.
 * checkRegistration reports through the caller's NoticeHandler and stops at the first refusal. It
 * may rewrite the birth date into the "dd.mm" form that writeRegistration stores together with the
 * other five answers in a single writeAll. storedRegistration overlays stored values on fixed
 * defaults.
 */
#include "Registration.h"

#include "DrmlikVersion.h"
#include "core/Platform.h"
#include "core/Session.h"
#include "knowledge/VocativeTable.h"

#include <QCoreApplication>
#include <algorithm>
#include <QDate>
#include <QDir>
#include <QHash>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace Conversation {

namespace {

// Keep leaves the name as it is, Replace swaps the matched ending for the text, and Append adds
// the text after the whole name.
enum class Change { Keep, Replace, Append };

// The ending is matched against the lower-cased name, while the text is inserted as written, so it
// may carry capitals, as "Vole" does. A botOnly rule applies only to the bot's name and adds a
// remark.
struct VocativeRule
{
    const char16_t* ending;
    Change change;
    const char16_t* text;
    bool botOnly = false;
};

// Tested top to bottom; the first ending that fits decides.
const VocativeRule kRules[] = {
    {u"rid", Change::Keep, u""},        {u"něk", Change::Replace, u"ňku"},  {u"děk", Change::Replace, u"ďku"},
    {u"těk", Change::Replace, u"ťku"},  {u"iel", Change::Replace, u"ieli"}, {u"uel", Change::Replace, u"ueli"},
    {u"oel", Change::Replace, u"oeli"}, {u"ael", Change::Replace, u"aeli"}, {u"vůl", Change::Replace, u"Vole"},
    {u"bůh", Change::Replace, u"Bože", true},
    {u"ch", Change::Replace, u"chu"},   {u"tr", Change::Replace, u"tře"},   {u"ek", Change::Replace, u"ku"},
    {u"el", Change::Replace, u"le"},    {u"er", Change::Append, u"e"},      {u"dr", Change::Replace, u"dře"},
    {u"ec", Change::Replace, u"če"},    {u"ac", Change::Append, u"i"},      {u"os", Change::Keep, u""},
    {u"th", Change::Keep, u""},         {u"us", Change::Replace, u"e"},     {u"a", Change::Replace, u"o"},
    {u"o", Change::Keep, u""},          {u"á", Change::Keep, u""},          {u"y", Change::Keep, u""},
    {u"i", Change::Keep, u""},          {u"í", Change::Keep, u""},          {u"ý", Change::Keep, u""},
    {u"é", Change::Keep, u""},          {u"u", Change::Keep, u""},          {u"n", Change::Append, u"e"},
    {u"r", Change::Append, u"e"},       {u"m", Change::Append, u"e"},       {u"v", Change::Append, u"e"},
    {u"l", Change::Append, u"e"},       {u"e", Change::Keep, u""},          {u"d", Change::Append, u"e"},
    {u"t", Change::Append, u"e"},       {u"f", Change::Append, u"e"},       {u"b", Change::Append, u"e"},
    {u"p", Change::Append, u"e"},       {u"g", Change::Append, u"u"},       {u"š", Change::Append, u"i"},
    {u"j", Change::Append, u"i"},       {u"k", Change::Append, u"u"},       {u"ř", Change::Append, u"i"},
    {u"c", Change::Append, u"i"},
};

// Names whose vocative no ending rule gets right, and the most frequent names, by their lower case.
const QHash<QString, QString>& vocativeExceptions()
{
    // The table is built once, on the first call. Trimmed blank lines and lines starting with '#'
    // are skipped, and only lines of exactly two blank-separated words count. The key is lowered
    // and the value kept as written. For a duplicate key, QHash::insert keeps the later line.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> names;
        const QStringList lines = QString::fromUtf8(Knowledge::vocativeTableSource()).split(u'\n');
        for (const QString& line : lines) {
            const QString text = line.trimmed();
            if (text.isEmpty() || text.startsWith(u'#'))
                continue;
            const QStringList pair = text.split(u' ', Qt::SkipEmptyParts);
            if (pair.size() == 2)
                names.insert(pair[0].toLower(), pair[1]);
        }
        return names;
    }();
    return table;
}

} // namespace

QString capitaliseName(const QString& name)
{
    if (name.isEmpty())
        return name;
    // For example, "pETR" becomes "Petr".
    return name.left(1).toUpper() + name.mid(1).toLower();
}

VocativeProposal deriveVocative(const QString& name, bool botName)
{
    const QString lower = name.toLower();
    // The exceptions are checked before any rule, so a listed name gets no remark even as the
    // bot's name.
    if (const auto known = vocativeExceptions().constFind(lower); known != vocativeExceptions().constEnd())
        return {*known, {}};
    // The order decides: "Marek" is tested against "rid", "něk", "děk", "těk" and the rest until
    // "ek" fits, giving "Mar" + "ku" = "Marku".
    for (const VocativeRule& rule : kRules) {
        if (rule.botOnly && !botName)
            continue;
        const QString ending = QString::fromUtf16(rule.ending);
        if (!lower.endsWith(ending))
            continue;
        const QString text = QString::fromUtf16(rule.text);
        VocativeProposal proposal;
        switch (rule.change) {
        case Change::Keep:
            proposal.vocative = name;
            break;
        case Change::Replace:
            // The ending's length is cut from the name as typed, so the name's own capitals before
            // it are kept.
            proposal.vocative = name.left(name.size() - ending.size()) + text;
            break;
        case Change::Append:
            proposal.vocative = name + text;
            break;
        }
        if (rule.botOnly)
            proposal.remark = u"Žádná skromnost, jak vidím. No styď se"_s;
        return proposal;
    }
    // No rule fits names such as "Noah", which become "Noahi". An empty name fits no ending and
    // yields "i".
    return {name + u"i"_s, {}};
}

QString blankInNameMessage()
{
    return u"Sorry, ale mezeru do svého nebo mého jména dát nesmíš, napiš jen křestní jméno!"_s;
}

QString blankInNameTitle()
{
    return u"Smůla."_s;
}

QString normalisedBirthDate(const QString& text)
{
    // Day before month; a year may follow but is not kept.
    static const QRegularExpression pattern(u"^(\\d{1,2})\\.(\\d{1,2})(?:\\.(\\d{4})?)?$"_s);
    // "5.3", "5.3." and "5.3.1990" all match; a year must have exactly four digits when present.
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    const int day = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    // Without a year a leap year is assumed, so a birthday on 29 February is accepted.
    const int year = match.captured(3).isEmpty() ? 2000 : match.captured(3).toInt();
    // The year makes leap days strict: "29.2.2001" is refused, while "29.2" is accepted through
    // 2000.
    if (!QDate::isValid(year, month, day))
        return {};
    // For example, "5.3.1990" becomes "05.03".
    return u"%1.%2"_s.arg(day, 2, 10, QChar(u'0')).arg(month, 2, 10, QChar(u'0'));
}

bool checkRegistration(RegistrationForm& form, const NoticeHandler& show)
{
    using Kind = RegistrationNotice::Kind;
    if (form.name.isEmpty()) {
        show({Kind::Refusal, u"Prosím, zadej svoje jméno"_s, u"Vážná chyba ;-)"_s, true});
        return false;
    }
    // The character test comes before the length and shape tests. An empty birth date passes it
    // and later meets the date question.
    for (QChar c : form.birthDate) {
        if (!(c == u'.' || (c >= u'0' && c <= u'9'))) {
            show({Kind::Refusal,
                  u"Používáte nedovolené znaky, v datu můžete použít pouze číslice nebo tečku jako oddělovač!!"_s,
                  u"Chyba uživatele"_s, true});
            return false;
        }
    }
    if (form.name.size() > 12) {
        show({Kind::Refusal, u"Jméno nesmí být delší než 12 znaků, trochu ho zkrať"_s, {}});
        return false;
    }
    // This greeting does not stop the checks; the handler's return value is ignored.
    if (form.name.toLower() == u"tunkol")
        show({Kind::Greeting, u"Welcome my best betatester!"_s, {}});
    const QString date = normalisedBirthDate(form.birthDate);
    if (!date.isEmpty()) {
        form.birthDate = date;
    } else if (!show({Kind::DateQuestion, u"Datum narození musí být vloženo jako - den.měsíc"_s, {}})) {
        return false;
    }
    // Only the exact texts "Muž" and "Žena" are accepted.
    if (form.sex != u"Muž" && form.sex != u"Žena") {
        show({Kind::Refusal, u"Neuškodilo by vybrat jestli jste muž nebo žena"_s, {}});
        return false;
    }
    return true;
}

QString writeRegistration(const RegistrationForm& form, Core::SettingsStore& store)
{
    namespace Setting = Core::Setting;
    // Settings are matched by address, so only these same key objects pick up the form's values.
    const std::pair<const Core::SettingKey*, const QString*> entered[] = {
        {&Setting::kName, &form.name},       {&Setting::kBirthDate, &form.birthDate},
        {&Setting::kSalutation, &form.salutation}, {&Setting::kSex, &form.sex},
        {&Setting::kMyName, &form.myName},   {&Setting::kMySalutation, &form.mySalutation},
    };
    // One save in the order of the table: a kill never leaves a name without its salutation.
    // The other options keep what an earlier registration left.
    QList<Core::IniEntry> entries;
    // Entries follow the order of kAll. The form's values are written even when empty. Other
    // settings are added only when their initial value is non-empty and the store holds nothing
    // for them.
    for (const Core::SettingKey* setting : Setting::kAll) {
        const auto what = std::find_if(std::begin(entered), std::end(entered),
                                       [setting](const auto& pair) { return pair.first == setting; });
        if (what != std::end(entered))
            entries.append({setting->section.toString(), setting->key.toString(), *what->second});
        else if (!setting->initial.isEmpty() && store.read(*setting).isEmpty())
            entries.append({setting->section.toString(), setting->key.toString(), setting->initial.toString()});
    }
    store.writeAll(entries);
    // The result is whatever lastError reports after the single write.
    return store.lastError();
}

RegistrationForm storedRegistration(const Core::SettingsStore& store)
{
    // These defaults stay in every field whose stored value is empty.
    RegistrationForm form{u"Josef"_s, u"01.05"_s, u"Josefe"_s, u"Muž"_s, u"Jan"_s, u"Honzo"_s};
    const auto take = [&store](QString& field, const Core::SettingKey& setting) {
        const QString value = store.read(setting);
        if (!value.isEmpty())
            field = value;
    };
    take(form.name, Core::Setting::kName);
    take(form.birthDate, Core::Setting::kBirthDate);
    take(form.salutation, Core::Setting::kSalutation);
    take(form.sex, Core::Setting::kSex);
    take(form.myName, Core::Setting::kMyName);
    take(form.mySalutation, Core::Setting::kMySalutation);
    return form;
}

QString shortcutQuestion()
{
    return u"Nastavení uloženo, přejete si vytvořit zástupce na ploše?"_s;
}

ShortcutResult createProgramShortcut(Core::Platform& platform, const QString& appDir)
{
    // The version macro is joined to the literal at compile time.
    const QString name = QStringLiteral("Drmlik verze " DRMLIK_VERSION);
    const QString folder = platform.desktopFolder();
    if (folder.isEmpty())
        return ShortcutResult::Failed;
    // A launcher of this name is left untouched; no desktop folder counts as a failure.
    if (Core::fileExists(QDir(folder).filePath(name + u".desktop"_s)))
        return ShortcutResult::AlreadyExists;
    const QDir app(appDir);
    // An installed copy keeps its programs apart from its data.
    const QString programs = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : appDir;
    const bool made = platform.createDesktopShortcut(name, QDir(programs).filePath(u"drmlik"_s), app.absolutePath(),
                                                     app.filePath(u"pictures/drmlik.png"_s));
    return made ? ShortcutResult::Created : ShortcutResult::Failed;
}

void finishRegistration(Core::Session& session)
{
    session.state.answerTag.clear();
    session.state.previousSentence.clear();
    // The flag is set so that knowledge already loaded is kept.
    session.knowledgeLoaded = true;
}

} // namespace Conversation

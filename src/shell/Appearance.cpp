#include "Appearance.h"

#include "MessageBox.h"
#include "SkinPicker.h"
#include "core/AppPaths.h"
#include "core/ConversationState.h"

#include <QAction>
#include <QLabel>
#include <QPalette>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

namespace {

QString fileMessage(const QString& path)
{
    return u"Nemohl být otevřen soubor:'"_s + path + u"'. Ujistěte se, že existuje!!"_s;
}

void setChecked(QAction* action, bool checked)
{
    if (action)
        action->setChecked(checked);
}

} // namespace

ColorSetColors colorSetColors(ColorSet set)
{
    switch (set) {
    case ColorSet::Dark:
        return {{255, 0, 0}, {0, 0, 255}, {0, 0, 255}, true};
    case ColorSet::Light:
        return {{255, 255, 128}, {255, 255, 255}, {192, 192, 192}, true};
    case ColorSet::NightTransparent:
        return {{255, 255, 255}, {255, 255, 0}, {255, 255, 0}, true};
    case ColorSet::NightTransparencyOn:
        return {{255, 255, 128}, {255, 255, 255}, {}, false};
    case ColorSet::LinesOnly:
        return {{255, 0, 0}, {0, 0, 255}, {}, false};
    }
    return {};
}

Core::Rgb labelColor(const QLabel* label)
{
    const QColor c = label->palette().color(QPalette::WindowText);
    return {c.red(), c.green(), c.blue()};
}

void setLabelColor(QLabel* label, Core::Rgb color)
{
    if (!label)
        return;
    QPalette palette = label->palette();
    const QColor c(color.red, color.green, color.blue);
    palette.setColor(QPalette::WindowText, c);
    palette.setColor(QPalette::Text, c);
    label->setPalette(palette);
}

Appearance::Appearance(Core::ConversationState& state, QString appDir, AppearanceView view,
                       AppearanceActions actions, QObject* parent)
    : QObject(parent), m_state(state), m_appDir(std::move(appDir)), m_view(view), m_actions(actions)
{
    setChecked(m_actions.transparency, m_state.menus.transparency);
    setChecked(m_actions.animations, m_state.menus.animations);
}

QString Appearance::builtInPicturePath(const QString& appDir, int kind)
{
    return Core::absoluteDataPath(appDir,
                                    Core::relativeDataPath(u"\\pictures\\pozadi%1.jpg"_s.arg(QString::number(kind))));
}

QString Appearance::skinPath(const QString& appDir, const QString& fileName)
{
    return Core::absoluteDataPath(appDir, Core::relativeDataPath(u"\\skins\\"_s + fileName));
}

bool Appearance::transparent() const
{
    return m_state.menus.transparency;
}

bool Appearance::animationsOn() const
{
    return m_state.menus.animations;
}

bool Appearance::showPicture(const QString& path, bool report)
{
    QPixmap picture;
    if (!picture.load(path)) {
        if (report)
            messageBox(m_view.background ? m_view.background->window() : nullptr, fileMessage(path));
        return false;
    }
    m_picture = picture;
    if (QWidget* w = m_view.background) {
        QPalette palette = w->palette();
        palette.setBrush(QPalette::Window, QBrush(m_picture));
        w->setPalette(palette);
        w->setAutoFillBackground(true);
        w->update();
    }
    return true;
}

QAction* Appearance::backgroundItem(int kind) const
{
    switch (kind) {
    case 1:
        return m_actions.normal;
    case 2:
        return m_actions.noon;
    case 3:
        return m_actions.evening;
    case 4:
        return m_actions.night;
    default:
        return m_actions.skin;
    }
}

void Appearance::checkBackground(QAction* checked)
{
    for (QAction* action : {m_actions.normal, m_actions.noon, m_actions.evening, m_actions.night, m_actions.skin})
        setChecked(action, action == checked);
}

bool Appearance::chooseBackground(int kind, bool report)
{
    if (kind < 1 || kind > 4)
        return false;
    if (!showPicture(builtInPicturePath(m_appDir, kind), report)) {
        // The menu's own toggle must not leave a mark on a background that is not shown.
        checkBackground(backgroundItem(m_kind));
        return false;
    }
    checkBackground(backgroundItem(kind));
    if (kind == 4 && transparent())
        applyColorSet(ColorSet::NightTransparent);
    else
        applyColorSet(ColorSet::Dark);
    m_kind = kind;
    emit changed();
    return true;
}

void Appearance::openSkinPicker()
{
    QWidget* owner = m_view.background ? m_view.background->window() : nullptr;
    auto* picker = new SkinPicker(m_appDir, owner);
    connect(picker, &SkinPicker::picked, this, [this](const QString& file) { chooseSkin(file); });
    // The click toggled the item; its mark follows the background actually shown.
    connect(picker, &SkinPicker::cancelled, this, [this] {
        checkBackground(backgroundItem(m_kind));
    });
    picker->open();
}

void Appearance::markSkinChosen()
{
    checkBackground(m_actions.skin);
}

bool Appearance::chooseSkin(const QString& fileName, bool report)
{
    if (!showPicture(skinPath(m_appDir, fileName), report)) {
        checkBackground(backgroundItem(m_kind));
        return false;
    }
    markSkinChosen();
    m_kind = kSkinBackground;
    m_skinFile = fileName;
    if (m_fontScheme == u"Light")
        applyLightFont();
    else
        applyDarkFont();
    emit changed();
    return true;
}

void Appearance::applyDarkFont()
{
    applyFontScheme(ColorSet::Dark, u"Dark"_s);
}

void Appearance::applyLightFont()
{
    applyFontScheme(ColorSet::Light, u"Light"_s);
}

void Appearance::applyFontScheme(ColorSet set, const QString& scheme)
{
    if (m_kind != kSkinBackground) {
        messageBox(m_view.background ? m_view.background->window() : nullptr, u"Barvu písma lze měnit jen u skinů"_s,
                   u"Chyba"_s);
        return;
    }
    applyColorSet(set);
    m_fontScheme = scheme;
}

void Appearance::toggleFontColor()
{
    if (m_kind != kSkinBackground) {
        messageBox(m_view.background ? m_view.background->window() : nullptr, u"Barvu lze měnit jen u skinů"_s,
                   u"Chyba"_s);
        return;
    }
    if (m_fontScheme == u"Light")
        applyDarkFont();
    else
        applyLightFont();
    emit changed();
}

void Appearance::setTransparencyMark(bool on)
{
    m_state.menus.transparency = on;
    setChecked(m_actions.transparency, on);
}

void Appearance::setAnimations(bool on)
{
    m_state.menus.animations = on;
    setChecked(m_actions.animations, on);
}

void Appearance::setLabelsTransparent(bool transparent)
{
    auto apply = [transparent](QLabel* label) {
        if (!label)
            return;
        if (!transparent) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, Qt::white);
            label->setPalette(palette);
        }
        label->setAutoFillBackground(!transparent);
    };
    for (QLabel* label : m_view.history)
        apply(label);
    apply(m_view.answer);
}

void Appearance::switchTransparencyOn()
{
    setTransparencyMark(true);
    setLabelsTransparent(true);
    if (m_view.panel)
        m_view.panel->hide();
    // The check marks decide: the settings dialog's picker marks a skin before any skin is shown.
    const auto marked = [this](int kind) {
        const QAction* item = backgroundItem(kind);
        return item ? item->isChecked() : m_kind == kind;
    };
    if (marked(1) || marked(2) || marked(3))
        applyColorSet(ColorSet::LinesOnly);
    else if (marked(4))
        applyColorSet(ColorSet::NightTransparencyOn);
}

void Appearance::toggleTransparency()
{
    QWidget* owner = m_view.background ? m_view.background->window() : nullptr;
    if (transparent()) {
        setTransparencyMark(false);
        if (m_view.panel)
            m_view.panel->show();
        applyColorSet(ColorSet::LinesOnly);
    } else if (animationsOn()) {
        setTransparencyMark(false);
        if (messageBox(owner, u"Nejdřív musí být vypnuté animace. Chcete je nyní vypnout?"_s, u"Dotaz"_s,
                       BoxButtons::YesNo) == BoxReply::Yes) {
            setAnimations(false);
            switchTransparencyOn();
        }
    } else {
        switchTransparencyOn();
    }
    emit changed();
}

void Appearance::toggleAnimations()
{
    QWidget* owner = m_view.background ? m_view.background->window() : nullptr;
    if (animationsOn()) {
        setAnimations(false);
    } else if (transparent()) {
        setAnimations(false);
        if (messageBox(owner, u"Pro zapnutí animací musí být průhlednost vypnuta. Chcete ji vypnout?"_s,
                       u"Upozornění"_s, BoxButtons::YesNo) == BoxReply::Yes) {
            setTransparencyMark(false);
            if (m_view.panel)
                m_view.panel->show();
            applyColorSet(ColorSet::LinesOnly);
            setAnimations(true);
        }
    } else {
        setAnimations(true);
    }
    emit changed();
}

void Appearance::setTransparency(bool on)
{
    setTransparencyMark(on);
    setLabelsTransparent(on);
    if (m_view.panel)
        m_view.panel->setVisible(!on);
    emit changed();
}

bool Appearance::applyStored(const QString& screen, const QString& transparency, const QString& font, bool report)
{
    if (screen.size() == 1 && screen[0] >= u'1' && screen[0] <= u'4') {
        if (!chooseBackground(screen[0].digitValue(), report))
            return false;
    } else {
        // Start-up marks the skin before its picture loads; a missing skin then shows no picture.
        markSkinChosen();
        m_kind = kSkinBackground;
        m_skinFile = screen;
        if (!showPicture(skinPath(m_appDir, screen), report))
            return false;
    }
    const double value = Core::readNumber(transparency);
    if (value == 1 || value == 0)
        setTransparency(value == 1);
    m_fontScheme = font;
    if (m_kind == kSkinBackground) {
        if (font == u"Light")
            applyLightFont();
        else if (font == u"Dark")
            applyDarkFont();
    }
    emit changed();
    return true;
}

void Appearance::applyColorSet(ColorSet set)
{
    const ColorSetColors colors = colorSetColors(set);
    setLabelColor(m_view.answer, colors.answers);
    for (int i = 0; i < 9; ++i) {
        const bool answerLine = i % 2 == 0 && i > 0;
        setLabelColor(m_view.history[i], answerLine ? colors.answers : colors.userLines);
    }
    if (colors.changesStatus) {
        setLabelColor(m_view.userName, colors.status);
        setLabelColor(m_view.mood, colors.status);
        setLabelColor(m_view.version, colors.status);
    }
}

} // namespace Shell

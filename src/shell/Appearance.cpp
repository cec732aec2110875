/*
 * Manages the main window's look: the background picture (one of four built-in pictures or a
 * skin), the colour sets of the conversation and status labels, transparency and animations. These
 * settings are mirrored into the conversation state's menu flags and the menu check marks. A
 * colour set is stored on each label as a property, and keepReadable measures what lies behind
 * each label and may show a different colour while keeping the stored one. Event filters repeat
 * that check when status labels move or resize, and repaint the stretched picture when the
 * background resizes. Each user-facing change ends by emitting changed.
 */
#include "Appearance.h"

#include "MessageBox.h"
#include "Pictures.h"
#include "Readability.h"
#include "SkinPicker.h"
#include "core/AppPaths.h"
#include "core/ConversationState.h"
#include "core/TurnFailure.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

namespace {

// Null actions are skipped, so an Appearance works with only some menu items wired.
void setChecked(QAction* action, bool checked)
{
    if (action)
        action->setChecked(checked);
}

/// The colour a colour set gave a label; the palette holds the colour actually shown.
constexpr char kSetColour[] = "drmlikSetColour";

QColor toColor(Core::Rgb c)
{
    return QColor(c.red, c.green, c.blue);
}

Core::Rgb toRgb(const QColor& c)
{
    return {c.red(), c.green(), c.blue()};
}

// Only what is shown changes; the set colour property is left as it is.
void showColour(QLabel* label, const QColor& c)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, c);
    palette.setColor(QPalette::Text, c);
    label->setPalette(palette);
}

/// A little above the floor, so a picture redrawn at another scale stays above it too.
constexpr double kContrastTarget = kMinimumContrast + 0.3;

} // namespace

// The last value says whether the status labels change; NightTransparencyOn and LinesOnly leave
// them as they are, and a value outside the enum gives a default-built set.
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

// The set colour comes before the shown one, so a colour chosen for readability never becomes the
// wanted colour.
Core::Rgb labelColor(const QLabel* label)
{
    const QVariant set = label->property(kSetColour);
    if (set.isValid())
        return toRgb(set.value<QColor>());
    return shownLabelColor(label);
}

Core::Rgb shownLabelColor(const QLabel* label)
{
    return toRgb(label->palette().color(QPalette::WindowText));
}

void setLabelColor(QLabel* label, Core::Rgb color)
{
    if (!label)
        return;
    // Clearing the property makes this colour the label's own; a later keepReadable then records
    // it as the wanted colour.
    label->setProperty(kSetColour, QVariant());
    showColour(label, toColor(color));
}

void setReadableLabelColor(QLabel* label, Core::Rgb color)
{
    if (!label)
        return;
    // The colour is adjusted once against the label's window, and no set colour is stored.
    setLabelColor(label, toRgb(readableOnWindow(label->window(), toColor(color))));
}

Appearance::Appearance(Core::ConversationState& state, QString appDir, AppearanceView view,
                       AppearanceActions actions, QObject* parent)
    : QObject(parent), m_state(state), m_appDir(std::move(appDir)), m_view(view), m_actions(actions)
{
    // The menu marks start from the state's stored flags.
    setChecked(m_actions.transparency, m_state.menus.transparency);
    setChecked(m_actions.animations, m_state.menus.animations);
    // The user's name grows with its text: its colour is checked again where it now stands.
    for (QLabel* label : {m_view.userName, m_view.mood, m_view.version})
        if (label)
            label->installEventFilter(this);
    if (m_view.background)
        m_view.background->installEventFilter(this);
    // Labels are checked once at construction, before any picture is shown, against the plain
    // window colour.
    keepReadable();
}

bool Appearance::eventFilter(QObject* watched, QEvent* event)
{
    // A status label that moves or resizes now covers a different part of the picture, so its
    // colour is checked again.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
        (watched == m_view.userName || watched == m_view.mood || watched == m_view.version))
        keepReadable();
    // A resized background is repainted first so that the check measures the new stretched
    // picture; before a picture is loaded, nothing happens.
    if (event->type() == QEvent::Resize && watched == m_view.background && !m_picture.isNull()) {
        paintPicture();
        keepReadable();
    }
    return QObject::eventFilter(watched, event);
}

void Appearance::setSetColour(QLabel* label, Core::Rgb color)
{
    if (!label)
        return;
    label->setProperty(kSetColour, toColor(color));
    showColour(label, toColor(color));
}

QPixmap Appearance::shownPicture() const
{
    // At the classic size the picture is drawn as it is; a larger window stretches it to fit.
    const QSize own = m_picture.deviceIndependentSize().toSize();
    const QSize room = m_view.background ? m_view.background->size() : own;
    // Example: an 800×600 picture in an 800×600 room is returned as it is; in a 1000×500 room it
    // becomes 1000×600, because expandedTo never shrinks below the picture's own size.
    if (m_picture.isNull() || (room.width() <= own.width() && room.height() <= own.height()))
        return m_picture;
    const qreal ratio = m_picture.devicePixelRatio();
    // Scaling works in device pixels, so the size is multiplied by the ratio and the ratio is set
    // back on the result; the aspect ratio is not kept.
    QPixmap stretched = m_picture.scaled(room.expandedTo(own) * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    stretched.setDevicePixelRatio(ratio);
    return stretched;
}

void Appearance::paintPicture()
{
    QWidget* w = m_view.background;
    if (!w)
        return;
    m_shown = shownPicture();
    QPalette palette = w->palette();
    // The picture becomes the window brush, and autoFill makes the widget paint it behind its
    // children.
    palette.setBrush(QPalette::Window, QBrush(m_shown));
    w->setPalette(palette);
    w->setAutoFillBackground(true);
    w->update();
}

QImage Appearance::backgroundImage() const
{
    if (m_shown.isNull() || !m_view.background)
        return {};
    // The converted image is cached under the pixmap's cacheKey, so repeated checks during moves
    // do not convert again; each new shown picture brings a new key.
    if (m_backgroundCacheKey != m_shown.cacheKey()) {
        // A picture drawn for a denser screen is measured at the size the window shows it.
        QImage image = m_shown.toImage();
        const QSize shown = m_shown.deviceIndependentSize().toSize();
        // Scaling to the device-independent size makes label geometry and image pixels share one
        // coordinate system.
        if (image.size() != shown)
            image = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_backgroundImage = image;
        m_backgroundCacheKey = m_shown.cacheKey();
    }
    return m_backgroundImage;
}

void Appearance::keepReadable()
{
    const QImage picture = backgroundImage();
    // Without a picture the backdrop is the background's window colour, or white when there is no
    // background widget.
    const QColor plain = m_view.background ? m_view.background->palette().color(QPalette::Window) : QColor(Qt::white);
    const auto behind = [&](const QRect& area) {
        return picture.isNull() ? Backdrop::plain(plain) : Backdrop::ofPicture(picture, area);
    };
    // While the panel is visible, the history rows are judged against white whatever the picture
    // is.
    const bool panelShown = m_view.panel && m_view.background && m_view.panel->isVisibleTo(m_view.background);
    // The history rows move with every turn: they are checked against the whole panel.
    const QRect rowsArea = m_view.conversation ? m_view.conversation->geometry().adjusted(19, 0, -22, 0)
                                               : QRect(19, 16, 753, 171);
    // The conversation's area is trimmed by 19 px on the left and 22 px on the right; with no
    // conversation widget, a fixed 753×171 area at (19,16) is used.
    const Backdrop rows = panelShown ? Backdrop::plain(Qt::white) : behind(rowsArea);
    const ColorSetColors dark = colorSetColors(ColorSet::Dark);
    const ColorSetColors light = colorSetColors(ColorSet::Light);
    // fix records the label's current colour as its set colour when it has none. The alternative
    // is the role's light colour when the wanted colour equals the dark one, and the dark colour
    // otherwise. readableColor then chooses what is shown against the backdrop and the contrast
    // target.
    const auto fix = [&](QLabel* label, Core::Rgb darkRole, Core::Rgb lightRole, const Backdrop& backdrop) {
        if (!label)
            return;
        if (!label->property(kSetColour).isValid())
            label->setProperty(kSetColour, label->palette().color(QPalette::WindowText));
        const QColor wanted = toColor(labelColor(label));
        const QColor alternative = toColor(labelColor(label) == darkRole ? lightRole : darkRole);
        showColour(label, readableColor(wanted, alternative, backdrop, kContrastTarget));
    };
    fix(m_view.answer, dark.answers, light.answers, rows);
    // Index 0 and the odd indices are user lines, and the even indices above 0 are answers: i=0
    // and i=3 take userLines, i=2 takes answers.
    for (int i = 0; i < 9; ++i) {
        const bool answerLine = i % 2 == 0 && i > 0;
        fix(m_view.history[static_cast<size_t>(i)], answerLine ? dark.answers : dark.userLines,
            answerLine ? light.answers : light.userLines, rows);
    }
    // Each status label is judged against the part of the picture under its own geometry.
    for (QLabel* label : {m_view.userName, m_view.mood, m_view.version})
        if (label)
            fix(label, dark.status, light.status, behind(label->geometry()));
}

QString Appearance::builtInPicturePath(const QString& appDir, int kind)
{
    // Example: kind 3 gives "\pictures\pozadi3.jpg", which the data path helpers resolve against
    // appDir.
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
    // On a failed load the message appears only when report is set, and the previous picture, kind
    // and colours stay.
    const QPixmap picture = loadPicture(path, m_view.background);
    if (picture.isNull()) {
        if (report)
            messageBox(m_view.background ? m_view.background->window() : nullptr, Core::fileMessage(path));
        return false;
    }
    m_picture = picture;
    paintPicture();
    keepReadable();
    return true;
}

// Kinds 1–4 map to the built-in items; any other kind, kSkinBackground included, maps to the skin
// item.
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
    // At most one of the five items ends up checked; if checked is null, none is.
    for (QAction* action : {m_actions.normal, m_actions.noon, m_actions.evening, m_actions.night, m_actions.skin})
        setChecked(action, action == checked);
}

bool Appearance::chooseBackground(int kind, bool report)
{
    // A kind out of range changes nothing, not even the marks.
    if (kind < 1 || kind > 4)
        return false;
    if (!showPicture(builtInPicturePath(m_appDir, kind), report)) {
        // The menu's own toggle must not leave a mark on a background that is not shown.
        checkBackground(backgroundItem(m_kind));
        return false;
    }
    checkBackground(backgroundItem(kind));
    // Night with transparency on gets the night-transparent set; every other built-in picture gets
    // the dark set.
    if (kind == 4 && transparent())
        applyColorSet(ColorSet::NightTransparent);
    else
        applyColorSet(ColorSet::Dark);
    // m_kind changes only after success, so a later failure falls back to the last picture
    // actually shown.
    m_kind = kind;
    emit changed();
    return true;
}

void Appearance::openSkinPicker()
{
    QWidget* owner = m_view.background ? m_view.background->window() : nullptr;
    auto* picker = new SkinPicker(m_appDir, owner);
    // A picked skin goes through chooseSkin with its default report flag.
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
    // A skin that fails to load restores the mark of the previous background.
    if (!showPicture(skinPath(m_appDir, fileName), report)) {
        checkBackground(backgroundItem(m_kind));
        return false;
    }
    markSkinChosen();
    m_kind = kSkinBackground;
    m_skinFile = fileName;
    // The skin reuses the last font scheme; any value other than Light, an empty one included,
    // gives the dark colours. m_kind is already the skin kind, so applyFontScheme accepts the
    // call.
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
    // Font schemes apply only to skins; on a built-in picture the user gets an error box and the
    // scheme stays as it was.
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
    // Anything other than Light counts as dark, so the first toggle from an unset scheme gives
    // Light.
    if (m_fontScheme == u"Light")
        applyDarkFont();
    else
        applyLightFont();
    emit changed();
}

void Appearance::setTransparencyMark(bool on)
{
    // Only the state flag and the menu mark change; labels and panel are left alone.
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
        // Opaque labels get a white fill, and transparent ones stop filling so the picture shows
        // through; only the history rows and the answer change.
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

void Appearance::setPanelShown(bool shown)
{
    if (m_view.panel)
        m_view.panel->setVisible(shown);
    // Showing or hiding the panel changes what lies behind the rows, so readability is checked
    // again.
    keepReadable();
}

void Appearance::switchTransparencyOn()
{
    setTransparencyMark(true);
    setLabelsTransparent(true);
    setPanelShown(false);
    // The check marks decide: the settings dialog's picker marks a skin before any skin is shown.
    const auto marked = [this](int kind) {
        const QAction* item = backgroundItem(kind);
        return item ? item->isChecked() : m_kind == kind;
    };
    // Built-in pictures 1–3 get the lines-only set, night gets its own, and a skin keeps its
    // colours; without a wired item, m_kind decides.
    if (marked(1) || marked(2) || marked(3))
        applyColorSet(ColorSet::LinesOnly);
    else if (marked(4))
        applyColorSet(ColorSet::NightTransparencyOn);
}

void Appearance::toggleTransparency()
{
    QWidget* owner = m_view.background ? m_view.background->window() : nullptr;
    // Turning off clears the mark, shows the panel again and applies the lines-only set.
    if (transparent()) {
        setTransparencyMark(false);
        setPanelShown(true);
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
        // Animations need transparency off: No leaves both off, and Yes turns transparency off as
        // toggleTransparency would before turning animations on.
        setAnimations(false);
        if (messageBox(owner, u"Pro zapnutí animací musí být průhlednost vypnuta. Chcete ji vypnout?"_s,
                       u"Upozornění"_s, BoxButtons::YesNo) == BoxReply::Yes) {
            setTransparencyMark(false);
            setPanelShown(true);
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
    // Unlike toggleTransparency, this applies the value without checking animations or changing
    // colour sets.
    setTransparencyMark(on);
    setLabelsTransparent(on);
    setPanelShown(!on);
    emit changed();
}

bool Appearance::applyStored(const QString& screen, const QString& transparency, const QString& font, bool report)
{
    // A single digit from 1 to 4 is a built-in picture; any other text is taken as a skin file
    // name.
    if (screen.size() == 1 && screen[0] >= u'1' && screen[0] <= u'4') {
        if (!chooseBackground(screen[0].digitValue(), report))
            return false;
    } else {
        // Start-up marks the skin before its picture loads; a missing skin then shows no picture.
        markSkinChosen();
        m_kind = kSkinBackground;
        m_skinFile = screen;
        // If the skin fails to load, kind and file name still name the skin, and the font and
        // transparency below are not applied.
        if (!showPicture(skinPath(m_appDir, screen), report))
            return false;
    }
    const double value = Core::readNumber(transparency);
    // Only exactly 0 or 1 changes transparency; any other number leaves it as it is.
    if (value == 1 || value == 0)
        setTransparency(value == 1);
    // The scheme is kept even for a built-in picture so that a later skin uses it; it is applied
    // now only on a skin and only when it is Light or Dark.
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
    // The set colours are stored first, and keepReadable then decides what each label actually
    // shows.
    setSetColour(m_view.answer, colors.answers);
    for (int i = 0; i < 9; ++i) {
        const bool answerLine = i % 2 == 0 && i > 0;
        setSetColour(m_view.history[static_cast<size_t>(i)], answerLine ? colors.answers : colors.userLines);
    }
    // Status labels change only with sets that say so.
    if (colors.changesStatus) {
        setSetColour(m_view.userName, colors.status);
        setSetColour(m_view.mood, colors.status);
        setSetColour(m_view.version, colors.status);
    }
    // Where a set is unreadable on what lies behind it, the readable colours are shown instead.
    keepReadable();
}

} // namespace Shell

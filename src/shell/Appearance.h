#pragma once

#include "core/Services.h"

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <array>

class QAction;
class QLabel;
class QWidget;

namespace Core {
struct ConversationState;
}

namespace Shell {

/// The controls of the main window that the look acts on. Text colours are set through each
/// label's palette (QPalette::WindowText), so these labels must not be styled by style sheets.
struct AppearanceView
{
    QWidget* background = nullptr; // the widget that shows the picture (the window's client area)
    std::array<QLabel*, 9> history{};
    QLabel* answer = nullptr;
    QLabel* userName = nullptr;
    QLabel* mood = nullptr;
    QLabel* version = nullptr;
    QWidget* conversation = nullptr;  // the view the history rows scroll in, when there is one
    QWidget* panel = nullptr;         // Shape1, the white panel behind the history
};

/// The menu items whose check marks the look owns. Connect their `triggered` signals to the
/// handlers below; the handlers set the check marks themselves, whatever the click did.
struct AppearanceActions
{
    QAction* normal = nullptr;       // "Originální"
    QAction* noon = nullptr;         // "Poledne"
    QAction* evening = nullptr;      // "Večer"
    QAction* night = nullptr;        // "Noc"
    QAction* skin = nullptr;         // "Nastav ..."
    QAction* transparency = nullptr; // "Průhledné"
    QAction* animations = nullptr;   // "Animace"
};

/// The text colours of the window: answers (group B), user lines (group A), status labels.
enum class ColorSet { Dark, Light, NightTransparent, NightTransparencyOn, LinesOnly };

struct ColorSetColors
{
    Core::Rgb answers;
    Core::Rgb userLines;
    Core::Rgb status;
    bool changesStatus = true;
};

ColorSetColors colorSetColors(ColorSet set);

/// Background kinds: 1 "Originální", 2 "Poledne", 3 "Večer", 4 "Noc", 5 a skin.
inline constexpr int kSkinBackground = 5;

/// The main window's look: background picture, skins, transparency, animations, text colours.
/// Keeps `state.menus.transparency` and `state.menus.animations` in step with the check marks.
class Appearance final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Appearance)

public:
    Appearance(Core::ConversationState& state, QString appDir, AppearanceView view, AppearanceActions actions,
               QObject* parent = nullptr);

    /// A built-in background (1–4) as its menu item chooses it. False when its picture cannot be
    /// loaded: nothing changes, and with `report` the file message is shown.
    bool chooseBackground(int kind, bool report = true);
    /// "Nastav ...": opens the skin picker for the main window.
    void openSkinPicker();
    /// A skin picture from the folder "skins" as the background, with the text colours of the
    /// font scheme. False when it cannot be loaded (nothing changes; reported with `report`).
    bool chooseSkin(const QString& fileName, bool report = true);
    /// The skin picker's OK: "Nastav ..." checked, the four built-in items cleared.
    void markSkinChosen();

    void applyDarkFont();
    void applyLightFont();
    /// `FontColor` ("Písmo tmavé/světlé").
    void toggleFontColor();
    /// `transp` ("Průhledné").
    void toggleTransparency();
    /// `Animations` ("Animace").
    void toggleAnimations();

    /// Start-up and settings: the panel transparent (labels clear, white panel hidden) or opaque
    /// (labels white, panel shown); check mark set; colours untouched.
    void setTransparency(bool transparent);

    /// Applies stored "Screen", "Transparency" and "Font" values in the order start-up uses:
    /// background, transparency, then the skin's text colours. False when the picture could not be
    /// loaded; the later steps are then skipped.
    bool applyStored(const QString& screen, const QString& transparency, const QString& font, bool report = true);

    /// Gives the labels the colours of a set. Where a colour would be unreadable on what lies
    /// behind its label, the readable alternative is shown; `labelColor` still tells the set's.
    void applyColorSet(ColorSet set);
    /// Checks every label's shown colour against its background again.
    void keepReadable();

    int backgroundKind() const { return m_kind; }
    QString skinFile() const { return m_skinFile; }
    QString fontScheme() const { return m_fontScheme; }
    void setFontScheme(const QString& scheme) { m_fontScheme = scheme; }
    bool transparent() const;
    bool animationsOn() const;
    const QString& appDir() const { return m_appDir; }
    /// The picture shown now (null before the first background).
    const QPixmap& picture() const { return m_picture; }
    /// The picture as the window shows it: as it is at the classic size, stretched in a larger window.
    QPixmap shownPicture() const;

    /// The path of a built-in background picture or a skin under the app folder.
    static QString builtInPicturePath(const QString& appDir, int kind);
    static QString skinPath(const QString& appDir, const QString& fileName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    /// The look changed (picture, colours or a check mark).
    void changed();

private:
    void applyFontScheme(ColorSet set, const QString& scheme);
    bool showPicture(const QString& path, bool report);
    QAction* backgroundItem(int kind) const;
    void checkBackground(QAction* checked);
    void switchTransparencyOn();
    void setAnimations(bool on);
    void setTransparencyMark(bool on);
    void setLabelsTransparent(bool transparent);
    void setPanelShown(bool shown);
    void setSetColour(QLabel* label, Core::Rgb color);
    QImage backgroundImage() const;
    /// Puts the picture behind the window at the window's size.
    void paintPicture();

    Core::ConversationState& m_state;
    QString m_appDir;
    AppearanceView m_view;
    AppearanceActions m_actions;
    int m_kind = 1;
    QString m_skinFile;
    QString m_fontScheme = QStringLiteral("Dark");
    QPixmap m_picture;
    QPixmap m_shown; // m_picture at the size it is painted
    mutable QImage m_backgroundImage;
    mutable qint64 m_backgroundCacheKey = 0;
};

/// The colour a colour set gave a label (for other labels: the colour shown).
Core::Rgb labelColor(const QLabel* label);
/// The colour a label's text is drawn in.
Core::Rgb shownLabelColor(const QLabel* label);
void setLabelColor(QLabel* label, Core::Rgb color);
/// A dialog's text colour: `color`, or its nearest shade readable on the desktop's palette.
void setReadableLabelColor(QLabel* label, Core::Rgb color);

} // namespace Shell

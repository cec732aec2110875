#pragma once

#include "SkinPicker.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QPushButton;

namespace Core {
class AnswerReader;
struct Services;
struct Session;
} // namespace Core

namespace Shell {

class Appearance;

/// The typing delay a text asks for: a whole or decimal number ("." as the decimal point), rounded,
/// that fits the 16-bit delay; nothing for any other text.
std::optional<int> parseTypingDelay(const QString& text);

/// The settings dialog `nastaveni`: the only place where start-up options are saved.
/// Modal for the whole program; it deletes itself when it closes.
class SettingsDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsDialog)

public:
    SettingsDialog(Core::Session& session, Core::Services& services, Appearance& appearance,
                   QWidget* parent = nullptr);

    /// "Uložit nastavení": writes every row, then applies the stored options to the running window.
    void save();
    /// "Nic": closes without writing.
    void cancel();

    QString chosenSkinFile() const { return m_chosenSkinFile; }
    /// The skin picker opened by choosing "Skin", while it is open.
    SkinPicker* skinPicker() const { return m_picker; }

signals:
    /// The options were saved and applied to the state; the window brings its check marks in step
    /// with `state.menus`.
    void applied();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();
    void backgroundChosen(int index);
    void applyStoredOptions();
    /// The main window's reader of answers, when the dialog belongs to one.
    Core::AnswerReader* reader() const;

    Core::Session& m_session;
    Core::Services& m_services;
    Appearance& m_appearance;
    bool m_filling = false;
    QString m_chosenSkinFile;
    // Cleared by Qt when the window goes, even while this dialog is being destroyed itself.
    QPointer<SkinPicker> m_picker;

    QComboBox* m_saveTalk = nullptr;
    QComboBox* m_typeItNow = nullptr;
    QComboBox* m_knowledge = nullptr;
    QComboBox* m_screen = nullptr;
    QComboBox* m_font = nullptr;
    QComboBox* m_transparency = nullptr;
    QComboBox* m_nature = nullptr;
    QComboBox* m_grammar = nullptr;
    QComboBox* m_understanding = nullptr;
    QComboBox* m_rudeness = nullptr;
    QLineEdit* m_speed = nullptr;
    QComboBox* m_voice = nullptr;
    QSlider* m_speechRate = nullptr;
    QLabel* m_fontLabel = nullptr;
};

} // namespace Shell

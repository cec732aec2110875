#pragma once

#include "turn/Registration.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Core {
class Platform;
}

namespace Shell {

/// The registration questionnaire `dotaznik`: names, birthday, sex and the forms of address.
class RegistrationWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RegistrationWindow)

public:
    RegistrationWindow(Core::SettingsStore& settings, Core::Platform& platform, QString appDir,
                       QWidget* parent = nullptr);

    /// Shows the window, plays the opening when `animations`, and fills in what is stored.
    void open(bool animations);

    QLineEdit* nameField() const { return m_fields[0]; }
    QLineEdit* birthDateField() const { return m_fields[1]; }
    QLineEdit* salutationField() const { return m_fields[2]; }
    QComboBox* sexField() const { return m_sex; }
    QLineEdit* botNameField() const { return m_fields[3]; }
    QLineEdit* botSalutationField() const { return m_fields[4]; }
    QPushButton* doneButton() const { return m_done; }

    /// The answers as the fields hold them.
    Conversation::RegistrationForm form() const;

    /// Closes the window without asking anything (the program closes it).
    void dismiss();

signals:
    /// Everything was checked, written and the shortcut offered.
    void completed();
    /// The user closed the window with its close box; nothing was written.
    void cancelled();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void nameChanged(QLineEdit* field, QLineEdit* target, bool botName);
    void complete();
    void playOpening();
    void placeControls();

    Core::SettingsStore& m_settings;
    Core::Platform& m_platform;
    QString m_appDir;
    std::array<QLineEdit*, 5> m_fields{};
    std::array<QLabel*, 6> m_labels{};
    std::array<QLabel*, 2> m_headings{};
    QComboBox* m_sex = nullptr;
    QPushButton* m_done = nullptr;
    bool m_finished = false;
};

} // namespace Shell

#pragma once

#include <QDialog>
#include <QString>

class QLabel;

namespace Core {
class Platform;
}

namespace Shell {

/// The project's homepage, opened from the about window.
QString productPage();

/// The about window `OProgramu`. It deletes itself when it closes.
class AboutWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutWindow)

public:
    explicit AboutWindow(Core::Platform& platform, QWidget* parent = nullptr);

    /// The link to the project's homepage.
    QLabel* link() const { return m_link; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Core::Platform& m_platform;
    QLabel* m_link = nullptr;
};

} // namespace Shell

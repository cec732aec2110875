#pragma once

#include <QDialog>

#include <array>

class QLabel;

namespace Core {
class Platform;
}

namespace Shell {

/// The help window `napoveda`: opens the two help documents beside the program.
/// It can only be closed by "Konec"; it deletes itself when it closes.
class HelpWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelpWindow)

public:
    HelpWindow(QString appDir, Core::Platform& platform, QWidget* parent = nullptr);

    /// "Obecné informace", "Verze programu", "Konec".
    QLabel* item(int index) const { return m_items.at(index); }
    void openGeneral();
    void openVersions();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void highlight(QLabel* hovered);
    void choose(int index);

    QString m_appDir;
    Core::Platform& m_platform;
    std::array<QLabel*, 3> m_items{};
};

} // namespace Shell

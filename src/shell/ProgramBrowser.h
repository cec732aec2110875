#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;

namespace Shell {

/// The program-file browser `FindProg`: drives (or, without drives, the mounted file systems),
/// the folders of the current folder and the programs in it. It deletes itself when it closes.
class ProgramBrowser final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgramBrowser)

public:
    /// Starts in `startFolder` when it exists.
    explicit ProgramBrowser(const QString& startFolder, QWidget* parent = nullptr);

    QComboBox* drives() const { return m_drives; }
    QListWidget* folders() const { return m_folders; }
    QListWidget* files() const { return m_files; }
    QString folder() const { return m_folder; }

    /// Moves the folder and file lists to a folder.
    void showFolder(const QString& path);
    /// "OK": a chosen file becomes the result; without one it says so. Either way it closes.
    void confirm();

    /// The programs of a folder: "*.exe", and on systems without that convention also files that
    /// may be executed.
    static QStringList programsIn(const QString& folder);
    /// The drives, or the roots of the mounted file systems where there are no drives.
    static QStringList driveRoots();

signals:
    /// The full path of the chosen program.
    void chosen(const QString& path);

private:
    void driveChosen(int index);

    QComboBox* m_drives = nullptr;   // Drive1
    QLabel* m_current = nullptr;
    QListWidget* m_folders = nullptr; // Dir1
    QListWidget* m_files = nullptr;   // File1
    QString m_folder;
};

} // namespace Shell

#pragma once

#include <QDialog>
#include <QString>

class QListWidget;

namespace Shell {

/// The skin picker `VyberObr`: the JPEG pictures of the folder "skins" under the app folder.
/// Modal for the whole program while it is open; it deletes itself when it closes.
class SkinPicker final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SkinPicker)

public:
    SkinPicker(QString appDir, QWidget* parent = nullptr);

    /// Shows the picker and lists the folder; a missing or unreadable folder is reported.
    void open() override;
    QListWidget* fileList() const { return m_files; }
    /// "OK": a chosen file is picked and the picker closes; without one it says so and stays.
    void confirm();
    /// "Nic".
    void cancel();

signals:
    void picked(const QString& fileName);
    void cancelled();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void listFolder();

    QString m_appDir;
    QListWidget* m_files = nullptr;
};

} // namespace Shell

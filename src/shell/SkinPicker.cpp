/*
 * Lists the ".jpg" files of the "skins" data folder in a modal, self-deleting dialog and reports
 * the choice through two signals. open shows the dialog first and then rebuilds the list, so every
 * opening reads the folder again. OK and a double-click both go through confirm, which emits
 * picked with the bare file name and then accepts. "Nic", Escape and a close by the window manager
 * all end in cancelled, and each of them emits it once.
 */
#include "SkinPicker.h"
#include "Placement.h"

#include "MessageBox.h"
#include "core/AppPaths.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the usual system
// buttons, so the picker is closed through its own buttons, Escape or the window manager.
SkinPicker::SkinPicker(QString appDir, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_appDir(std::move(appDir))
{
    setObjectName(u"VyberObr"_s);
    setWindowTitle(u"Vyber Obrázek"_s);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    centreWhenShown(this);

    m_files = new QListWidget(this);
    m_files->setObjectName(u"File1"_s);
    m_files->setAccessibleName(u"Obrázky"_s);
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"ok"_s);
    auto* none = new QPushButton(u"Nic"_s, this);
    none->setObjectName(u"nic"_s);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(none);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_files);
    layout->addLayout(buttons);
    resize(260, 240);

    connect(ok, &QPushButton::clicked, this, &SkinPicker::confirm);
    connect(none, &QPushButton::clicked, this, &SkinPicker::cancel);
    connect(m_files, &QListWidget::itemDoubleClicked, this, &SkinPicker::confirm);
}

void SkinPicker::open()
{
    // The dialog is visible before the folder is read, so a box about a missing folder appears
    // over the picker.
    QDialog::open();
    listFolder();
}

void SkinPicker::listFolder()
{
    m_files->clear();
    // Whatever the folder lookup fails with, the list stays empty: a missing path or a path that
    // is not a folder gets the "not found" box naming the folder, and any other error gets the
    // system's own message.
    const QString folder = Core::absoluteDataPath(m_appDir, Core::relativeDataPath(u"\\skins"_s));
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator it(fs::path(folder.toStdU16String()), error);
    if (error) {
        if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
            messageBox(this, u"Nebyl nalezen adresář "_s + folder, u"CHYBA"_s);
        else
            messageBox(this, u"Chyba: "_s + QString::fromLocal8Bit(error.message()));
        return;
    }
    QStringList names;
    for (const fs::directory_entry& entry : it) {
        // Subfolders, other non-regular entries and entries whose type cannot be read are skipped.
        if (!entry.is_regular_file(error))
            continue;
        const QString name = QString::fromStdU16String(entry.path().filename().u16string());
        // The match ignores case, so "Sky.JPG" is listed but "sky.jpeg" is not.
        if (name.endsWith(u".jpg"_s, Qt::CaseInsensitive))
            names << name;
    }
    // The sort ignores case and does not depend on the folder's own order; "b.jpg" and "A.JPG" are
    // listed as A.JPG, then b.jpg.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_files->addItems(names);
}

void SkinPicker::confirm()
{
    QListWidgetItem* item = m_files->currentItem();
    // A current item can exist without being selected, so both are checked; with no selection the
    // picker stays open after the message.
    if (!item || !item->isSelected()) {
        messageBox(this, u"Nejdřív vyber soubor."_s);
        return;
    }
    const QString name = item->text();
    emit picked(name);
    accept();
}

void SkinPicker::cancel()
{
    emit cancelled();
    // Any close event that follows this reject is not spontaneous, so closeEvent does not emit
    // cancelled a second time.
    reject();
}

void SkinPicker::keyPressEvent(QKeyEvent* event)
{
    // Escape would close the picker without either button's work.
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SkinPicker::closeEvent(QCloseEvent* event)
{
    // Closed by the window manager: the same as "Nic".
    if (event->spontaneous())
        emit cancelled();
    QDialog::closeEvent(event);
}

} // namespace Shell

/*
 * A dialog for picking a program file. On the left are drive roots and the folders of the current
 * folder; on the right are the program files in it. showFolder updates the path label, the drive
 * selection and both lists together, and m_folder, the absolute current folder, is the base for
 * every name clicked. confirm emits chosen with the full native path and closes the dialog; it
 * deletes itself on close.
 */
#include "ProgramBrowser.h"
#include "Placement.h"

#include "MessageBox.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Shell {

namespace {

// The "go up" entry of the folder list. Folder listings leave out the real "." and "..", so this
// text is matched only by this entry.
const QString kParent = u".."_s;

QString defaultFolder()
{
#ifndef Q_OS_WIN
    // Outside Windows /usr/bin is preferred when it exists. Otherwise the first drive root is
    // used, or QDir::rootPath() when there are no roots.
    if (QFileInfo(u"/usr/bin"_s).isDir())
        return u"/usr/bin"_s;
#endif
    const QStringList roots = ProgramBrowser::driveRoots();
    return roots.isEmpty() ? QDir::rootPath() : roots.first();
}

} // namespace

QStringList ProgramBrowser::driveRoots()
{
    QStringList roots;
#ifdef Q_OS_WIN
    for (const QFileInfo& drive : QDir::drives())
        roots << QDir::toNativeSeparators(drive.absolutePath());
#else
    // No drive letters here: the file system's root and the disks mounted into it stand in for them.
    roots << QDir::rootPath();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // Only volumes backed by a "/dev/" device count, so mounts with no device drop out. A root
        // already listed, such as "/", is not added twice.
        if (volume.isValid() && volume.device().startsWith("/dev/") && !roots.contains(root))
            roots << root;
    }
#endif
    return roots;
}

QStringList ProgramBrowser::programsIn(const QString& folder)
{
    QStringList names;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : entries) {
        // ".exe" counts on every system. Elsewhere any executable file counts too. QDir::Files
        // already leaves folders out, and entries come sorted by name without regard to case.
        bool program = info.fileName().endsWith(u".exe"_s, Qt::CaseInsensitive);
#ifndef Q_OS_WIN
        program = program || info.isExecutable();
#endif
        if (program)
            names << info.fileName();
    }
    return names;
}

ProgramBrowser::ProgramBrowser(const QString& startFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(u"FindProg"_s);
    setWindowTitle(u"Najít program"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    centreWhenShown(this);

    m_drives = new QComboBox(this);
    m_drives->setObjectName(u"Drive1"_s);
    m_drives->addItems(driveRoots());
    m_current = new QLabel(this);
    m_folders = new QListWidget(this);
    m_folders->setObjectName(u"Dir1"_s);
    m_files = new QListWidget(this);
    m_files->setObjectName(u"File1"_s);
    m_drives->setAccessibleName(u"Disky"_s);
    m_folders->setAccessibleName(u"Složky"_s);
    m_files->setAccessibleName(u"Programy"_s);
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"ok"_s);
    auto* storno = new QPushButton(u"Storno"_s, this);
    storno->setObjectName(u"cancel"_s);
    // Storno is not an auto-default button, so Enter does not press it.
    storno->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(m_drives);
    left->addWidget(m_current);
    left->addWidget(m_folders);
    auto* lists = new QHBoxLayout;
    lists->addLayout(left);
    lists->addWidget(m_files);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(storno);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    resize(480, 300);

    connect(m_drives, &QComboBox::activated, this, &ProgramBrowser::driveChosen);
    connect(m_folders, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // ".." goes to the folder holding m_folder, for example "/usr/bin" to "/usr". Any other
        // name is resolved inside m_folder.
        showFolder(item->text() == kParent ? QFileInfo(m_folder).dir().absolutePath()
                                           : QDir(m_folder).absoluteFilePath(item->text()));
    });
    connect(m_files, &QListWidget::itemActivated, this, &ProgramBrowser::confirm);
    connect(ok, &QPushButton::clicked, this, &ProgramBrowser::confirm);
    connect(storno, &QPushButton::clicked, this, &ProgramBrowser::reject);

    // The start folder is used only when it is non-empty and is an existing folder; otherwise the
    // default folder is used.
    showFolder(!startFolder.isEmpty() && QFileInfo(startFolder).isDir() ? startFolder : defaultFolder());
}

void ProgramBrowser::driveChosen(int index)
{
    // An index of -1, meaning no item, is ignored.
    if (index >= 0)
        showFolder(m_drives->itemText(index));
}

void ProgramBrowser::showFolder(const QString& path)
{
    const QDir dir(path);
    m_folder = dir.absolutePath();
    m_current->setText(QDir::toNativeSeparators(m_folder));

    // The drive list follows the folder: the longest root that holds it.
    int drive = -1;
    qsizetype longest = -1;
    for (int i = 0; i < m_drives->count(); ++i) {
        const QString root = QDir::fromNativeSeparators(m_drives->itemText(i));
        if (m_folder.startsWith(root, Qt::CaseInsensitive) && root.size() > longest) {
            drive = i;
            longest = root.size();
        }
    }
    if (drive >= 0)
        m_drives->setCurrentIndex(drive);

    m_folders->clear();
    // A root has no parent, so it gets no ".." entry.
    if (!dir.isRoot())
        m_folders->addItem(kParent);
    m_folders->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    m_files->clear();
    m_files->addItems(programsIn(m_folder));
}

void ProgramBrowser::confirm()
{
    QListWidgetItem* item = m_files->currentItem();
    // A row can stay current without being selected. Only a selected row counts as a choice.
    if (item && item->isSelected())
        emit chosen(QDir::toNativeSeparators(QDir(m_folder).filePath(item->text())));
    else
        messageBox(this, u"Nejdřív vyberte program"_s, u"Chyba"_s);
    // The dialog closes either way, even after the "select a program first" message.
    accept();
}

} // namespace Shell

// The one verified whole-file save, the lock in front of the settings, and what a killed save
// leaves behind.
#include "core/SafeFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // An open failure is ignored, so a missing file reads as empty.
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QStringList filesIn(const QString& folder)
{
    // Hidden files and folders are listed too, so a temporary copy or a lock left behind shows up;
    // the list is sorted by name.
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A clock that only pretends to wait, so no test sleeps; it records how long was waited.
struct PretendClock
{
    // Both counts are in milliseconds; the pause moves the clock forward instead of sleeping.
    qint64 now = 1000;
    qint64 waited = 0;
    Core::LockWaiting waiting()
    {
        return {[this] { return now; }, [this](int ms) {
                    now += ms;
                    waited += ms;
                }};
    }
};

// Lock content as the lock checks read it: the process id, a fixed program line and the host name,
// one per line.
QByteArray lockNaming(qint64 pid)
{
    return QByteArray::number(pid) + "\nDrmlik\n" + QSysInfo::machineHostName().toUtf8() + "\n";
}

TEST(SafeFiles, SaveReplacesTheFileWholeWithTheGivenPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.txt"_s);
    writeFile(path, "old content that is longer");
    ASSERT_EQ(Core::saveWholeFile(path, "new"), QString());
    EXPECT_EQ(readFile(path), "new");
    // The mask keeps the owner, group and other bits and drops Qt's bits for the current user, so
    // by default only the owner may read and write.
    EXPECT_EQ(QFile::permissions(path) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const auto launcher = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // The third argument sets the permissions, and empty content is a valid save.
    ASSERT_EQ(Core::saveWholeFile(path, "", launcher), QString());
    EXPECT_EQ(readFile(path), "");
    EXPECT_EQ(QFile::permissions(path) & 0x7077, launcher);
    // Nothing but the file itself may remain.
    EXPECT_EQ(filesIn(dir.path()), QStringList{u"a.txt"_s});
}

TEST(SafeFiles, AFileThatCannotBeReplacedKeepsItsContentAndTheReasonIsCzech)
{
    // For root the read-only file is writable, so the first case could not fail.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes anywhere";
    QTemporaryDir dir;
    const QString readOnly = dir.filePath(u"ro.txt"_s);
    writeFile(readOnly, "kept");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    const QString folder = dir.filePath(u"folder"_s);
    QDir().mkpath(folder + u"/inside"_s);
    const struct
    {
        QString path;
        QString reason;
    } cases[] = {
        {readOnly, u"chybí oprávnění"_s},
        {folder, u"jde o složku, ne o soubor"_s},
        {dir.filePath(u"missing/a.txt"_s), u"soubor nebo složka neexistuje"_s},
    };
    // Each failure returns only the Czech reason as the message.
    for (const auto& c : cases)
        EXPECT_EQ(Core::saveWholeFile(c.path, "new"), c.reason) << c.path.toStdString();
    EXPECT_EQ(readFile(readOnly), "kept");
    EXPECT_TRUE(QFileInfo(folder + u"/inside"_s).isDir());
    // No temporary copy may remain, and the missing folder is not created.
    EXPECT_EQ(filesIn(dir.path()), (QStringList{u"folder"_s, u"ro.txt"_s}));
}

TEST(SafeFiles, ALinkKeepsPointingAtTheSavedFile)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(u"real.txt"_s);
    const QString link = dir.filePath(u"link.txt"_s);
    writeFile(target, "old");
    ASSERT_TRUE(QFile::link(target, link));
    // Saving through the link writes the file it points to and leaves the link a link.
    ASSERT_EQ(Core::saveWholeFile(link, "new"), QString());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(target), "new");
}

TEST(SafeFiles, LeftoverCopiesAreRemovedAndNothingElse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"osobni.txt"_s);
    writeFile(path, "kept");
    // Only names of the saved file plus a dot and exactly six letters or digits are copies; seven
    // characters, a hyphen, another base name or no dot keep a file.
    const QStringList leftovers{u"osobni.txt.AbC123"_s, u"osobni.txt.zzzzzz"_s};
    const QStringList others{u"osobni.txt.old"_s, u"osobni.txt.AbC1234"_s, u"osobni.txt.Ab-123"_s,
                             u"jine.txt.AbC123"_s, u"osobni.txtxAbC123"_s};
    for (const QString& name : leftovers + others)
        writeFile(dir.filePath(name), "x");
    Core::removeLeftoverCopies(path);
    QStringList expected = others;
    expected << u"osobni.txt"_s;
    expected.sort();
    EXPECT_EQ(filesIn(dir.path()), expected);
}

TEST(SafeFiles, AppendIsCutBackWhenTheWriteFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"pokec.txt"_s);
    writeFile(path, "line 1\r\n");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Append));
    // Every disk call fails, so the append cannot finish.
    Core::setFileFaults([](Core::FileCall) { return ENOSPC; });
    EXPECT_EQ(Core::appendAllOrNothing(file, "line 2\r\n"), u"na disku není volné místo"_s);
    Core::setFileFaults({});
    // With the fault hook cleared, the next append goes on from where the file was cut back.
    EXPECT_EQ(Core::appendAllOrNothing(file, "line 3\r\n"), QString());
    file.close();
    EXPECT_EQ(readFile(path), "line 1\r\nline 3\r\n");
}

TEST(FileLock, ALockIsTakenAndLetGo)
{
    QTemporaryDir dir;
    const QString lockPath = dir.filePath(u"s.ini.lock"_s);
    {
        // The lock lives until the closing brace; its file starts with this process's id, which
        // lockHolder reports as another copy of the program.
        const Core::FileLock lock(lockPath);
        ASSERT_TRUE(lock.locked()) << lock.error().toStdString();
        EXPECT_TRUE(readFile(lockPath).startsWith(QByteArray(QByteArray::number(QCoreApplication::applicationPid()) + "\n")));
        EXPECT_EQ(Core::lockHolder(lockPath), Core::LockHolder::OtherCopy);
    }
    EXPECT_FALSE(QFileInfo::exists(lockPath));
}

// A process that lives while the test needs it and is no copy of this program.
struct Stranger
{
    QProcess process;
    Stranger()
    {
        // Any process other than this program that stays alive long enough to hold the lock.
        process.start(u"sleep"_s, {u"30"_s});
        process.waitForStarted();
    }
    ~Stranger()
    {
        process.kill();
        process.waitForFinished();
    }
};

TEST(FileLock, AStrayLockIsWaitedForBrieflyAndReported)
{
    QTemporaryDir dir;
    const QString lockPath = dir.filePath(u"s.ini.lock"_s);
    Stranger stranger;
    ASSERT_TRUE(stranger.process.processId() > 0);
    const struct
    {
        const char* what;
        std::function<void()> make;
        Core::LockHolder holder;
        qint64 longestWait;
        QString says;
    } cases[] = {
        {"a folder", [&] { QDir().mkpath(lockPath + u"/x"_s); }, Core::LockHolder::Unreadable,
         Core::kStrangeLockWait, u"poškozený nebo to není soubor"_s},
        {"garbled", [&] { writeFile(lockPath, "garbage"); }, Core::LockHolder::Unreadable, Core::kStrangeLockWait,
         u"poškozený nebo to není soubor"_s},
        {"empty", [&] { writeFile(lockPath, ""); }, Core::LockHolder::Unreadable, Core::kStrangeLockWait,
         u"poškozený nebo to není soubor"_s},
        {"another program", [&] { writeFile(lockPath, lockNaming(stranger.process.processId())); },
         Core::LockHolder::Stranger, Core::kStrangeLockWait, u"drží jiný běžící program"_s},
        {"another copy", [&] { writeFile(lockPath, lockNaming(QCoreApplication::applicationPid())); },
         Core::LockHolder::OtherCopy, Core::kOtherCopyLockWait, u"jiná spuštěná kopie programu"_s},
    };
    for (const auto& c : cases) {
        // The case before may have left a folder or a file, so both are removed.
        QDir(lockPath).removeRecursively();
        QFile::remove(lockPath);
        c.make();
        EXPECT_EQ(Core::lockHolder(lockPath), c.holder) << c.what;
        PretendClock clock;
        const Core::FileLock lock(lockPath, clock.waiting());
        EXPECT_FALSE(lock.locked()) << c.what;
        EXPECT_TRUE(lock.error().contains(c.says)) << c.what << ": " << lock.error().toStdString();
        EXPECT_TRUE(lock.error().contains(u"'"_s + dir.filePath(u"s.ini"_s) + u"'"_s)) << c.what;
        // Each case must have waited about its own limit: at most that limit and no more than 20
        // ms below it.
        EXPECT_GE(clock.waited, c.longestWait - 20) << c.what;
        EXPECT_LE(clock.waited, c.longestWait) << c.what;
        EXPECT_TRUE(QFileInfo::exists(lockPath)) << c.what; // not ours to remove
    }
}

TEST(FileLock, ALockOfAProcessThatIsGoneIsTakenOverAtOnce)
{
    QTemporaryDir dir;
    const QString lockPath = dir.filePath(u"s.ini.lock"_s);
    // A process id taken as belonging to no running process.
    writeFile(lockPath, lockNaming(999999999));
    PretendClock clock;
    {
        const Core::FileLock lock(lockPath, clock.waiting());
        EXPECT_TRUE(lock.locked()) << lock.error().toStdString();
    }
    // A dead owner's lock is taken at once, with no wait.
    EXPECT_EQ(clock.waited, 0);
}

TEST(FileLock, AtStartOnlyLocksLeftByAKillAreCleared)
{
    QTemporaryDir dir;
    const QString lockPath = dir.filePath(u"s.ini.lock"_s);
    Stranger stranger;
    const struct
    {
        const char* what;
        QByteArray content;
        bool cleared;
    } cases[] = {
        {"dead owner", lockNaming(999999999), true},
        {"empty", "", true},
        {"garbled", "garbage", true},
        {"live copy", lockNaming(QCoreApplication::applicationPid()), false},
        {"live stranger", lockNaming(stranger.process.processId()), false},
    };
    for (const auto& c : cases) {
        writeFile(lockPath, c.content);
        PretendClock clock;
        // Only locks of dead owners and empty or garbled ones are removed; the check waits no
        // longer than kKilledLockAge.
        Core::clearDeadLock(lockPath, clock.waiting());
        EXPECT_EQ(!QFileInfo::exists(lockPath), c.cleared) << c.what;
        EXPECT_LE(clock.waited, Core::kKilledLockAge) << c.what;
    }
    QDir().mkdir(lockPath + u"x"_s);
    // Called here without a clock of its own.
    Core::clearDeadLock(lockPath + u"x"_s);
    EXPECT_TRUE(QFileInfo(lockPath + u"x"_s).isDir()); // a folder is nobody's lock to delete
}

} // namespace

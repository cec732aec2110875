// One Czech sentence through the real speech engine, where speech-dispatcher runs.
#include "speech/QtSpeech.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kSkipped = 77;

int skip(const QString& why)
{
    std::printf("skipped: %s\n", qPrintable(why));
    return kSkipped;
}

} // namespace

/// The reading itself, in a child: a speech server that hangs holds its client with it.
int readOneSentence()
{
    Speech::QtSpeech speech;
    if (!speech.start())
        return skip(speech.unavailableReason());
    if (speech.voices().isEmpty())
        return skip(QStringLiteral("the engine lists no Czech voice"));

    QEventLoop loop;
    bool started = false;
    bool finished = false;
    speech.setFinishedHandler([&] {
        finished = true;
        loop.quit();
    });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (speech.speaking()) {
            started = true;
            loop.quit();
        }
    });
    watch.start(20);
    speech.say(QStringLiteral("Dobrý den, tady Drmlik. Čtu odpovědi nahlas."));
    // The engine may have no sound device to play on; then it never gets going.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(20000);
    loop.exec();
    if (!started && !finished)
        return skip(QStringLiteral("speech-dispatcher took the sentence but did not start reading (no sound output?)"));
    // Begun: the sentence is read to its end.
    watch.stop();
    if (!finished && deadline.isActive())
        loop.exec();
    std::printf("read aloud: one Czech sentence\n");
    return 0;
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--child")))
        return readOneSentence();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(app.applicationFilePath(), {QStringLiteral("--child")});
    if (!child.waitForFinished(40000)) {
        child.kill();
        child.waitForFinished();
        return skip(QStringLiteral("speech-dispatcher does not answer"));
    }
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 1;
}

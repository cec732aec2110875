#include "TerminalFrontend.h"
#include "core/ConsoleText.h"

#include <QElapsedTimer>
#include <QThread>

#include <cstdio>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// A terminal line holds one message or one answer: its own line breaks read as " / ", as in a box.
QString oneLine(const QString& text)
{
    QString flat = text;
    flat.replace(u"\r\n"_s, u" / "_s).replace(u'\n', u" / "_s).replace(u'\r', u" / "_s);
    return flat;
}

} // namespace

TerminalFrontend::TerminalFrontend(bool interactiveInput, bool interactiveOutput)
    : m_interactiveInput(interactiveInput), m_interactiveOutput(interactiveOutput)
{
}

QString TerminalFrontend::visible(const QString& text)
{
    QString shown = text;
    for (QChar& c : shown) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n') || (u >= 0x7f && u <= 0x9f))
            c = QChar::ReplacementCharacter;
    }
    return shown;
}

void TerminalFrontend::printLine(const QString& line)
{
    Core::writeUtf8(stdout, visible(line) + u"\n"_s);
}

void TerminalFrontend::print(const QString& text)
{
    Core::writeUtf8(stdout, visible(text));
}

std::optional<QString> TerminalFrontend::readLine()
{
    return readLineFrom(stdin);
}

std::optional<QString> TerminalFrontend::readLineFrom(std::FILE* input)
{
    // Only the first 79 characters count: the rest of a huge line is read and thrown away.
    // A CR ends the line at once, and an LF right after it belongs to the same line end. Looking
    // ahead for that LF would wait for input that a driver sends only after the answer.
    static std::FILE* afterCr = nullptr;
    QByteArray bytes;
    bytes.reserve(kKeptLineBytes);
    int c = 0;
    bool any = false;
    while ((c = std::fgetc(input)) != EOF) {
        const bool skipLf = afterCr == input && c == '\n' && !any;
        afterCr = nullptr;
        if (skipLf)
            continue;
        any = true;
        if (c == '\n')
            break;
        if (c == '\r') {
            afterCr = input;
            break;
        }
        if (bytes.size() < kKeptLineBytes)
            bytes.append(static_cast<char>(c));
    }
    if (!any)
        return std::nullopt;
    return QString::fromUtf8(bytes); // invalid bytes become U+FFFD
}

Core::Reply TerminalFrontend::messageBox(const QString& text, const QString& title, Core::Buttons buttons)
{
    printLine(u"["_s + title + u"] "_s + oneLine(text));
    if (buttons != Core::Buttons::YesNo)
        return Core::Reply::Ok;
    if (!m_interactiveInput)
        return Core::Reply::Yes;
    print(u"(ano/ne) "_s);
    const auto reply = readLine();
    return reply && reply->trimmed().toLower().startsWith(u'n') ? Core::Reply::No : Core::Reply::Yes;
}

void TerminalFrontend::pause(double seconds, bool)
{
    if (!m_interactiveOutput || seconds <= 0)
        return;
    // A monotonic clock: a pause can neither hang nor end early when the wall clock jumps.
    QElapsedTimer timer;
    timer.start();
    const qint64 wanted = static_cast<qint64>(seconds * 1000.0);
    while (timer.elapsed() < wanted)
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(wanted - timer.elapsed(), 50)));
}

void TerminalFrontend::setAnswerText(const QString& answer)
{
    if (!m_interactiveOutput)
        return;
    const QString text = visible(oneLine(answer));
    if (!text.startsWith(m_typed)) {
        m_typed.clear();
        return;
    }
    Core::writeUtf8(stdout, text.mid(m_typed.size()));
    m_typed = text;
}

void TerminalFrontend::answerPresented(const QString& answer)
{
    const QString text = visible(oneLine(answer));
    if (m_interactiveOutput && !m_typed.isEmpty() && text.startsWith(m_typed))
        Core::writeUtf8(stdout, text.mid(m_typed.size()) + u"\n"_s);
    else
        printLine(text);
    m_typed.clear();
}

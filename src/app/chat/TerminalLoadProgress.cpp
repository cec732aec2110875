#include "TerminalLoadProgress.h"

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

void writeErr(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace

TerminalLoadProgress::~TerminalLoadProgress()
{
    if (m_drawn)
        writeErr(u"\n"_s);
}

void TerminalLoadProgress::status(const QString& text)
{
    m_status = text;
    redraw();
}

void TerminalLoadProgress::percent(const Knowledge::ProgressView& view)
{
    m_percent = view.label;
    redraw();
}

void TerminalLoadProgress::mark(Knowledge::LoadMark mark)
{
    writeErr(u"\r\x1b[K"_s + Knowledge::loadMarkNames()[static_cast<size_t>(mark)] + u" OK\n"_s);
    redraw();
}

void TerminalLoadProgress::redraw()
{
    if (!m_drawn)
        writeErr(u"Program se načítá - čekejte prosím.\n"_s);
    writeErr(u"\r\x1b[KCelkem načteno : "_s + m_percent + u"  "_s + m_status);
    m_drawn = true;
}

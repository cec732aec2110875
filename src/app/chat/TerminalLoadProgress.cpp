/*
 * Draws load progress on stderr as one line, rewritten in place each time status or percentage
 * changes. mark prints a finished section on a line of its own and then redraws the progress below
 * it. finish, also called by the destructor, closes an open progress line once.
 */
#include "TerminalLoadProgress.h"
#include "core/ConsoleText.h"

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

TerminalLoadProgress::~TerminalLoadProgress()
{
    finish();
}

void TerminalLoadProgress::finish()
{
    if (m_drawn)
        Core::writeUtf8(stderr, u"\n"_s);
    m_drawn = false;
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
    // CR and ESC[K erase the progress line, so the "OK" line takes its place.
    Core::writeUtf8(stderr, u"\r\x1b[K"_s + Knowledge::loadMarkNames()[static_cast<size_t>(mark)] + u" OK\n"_s);
    redraw();
}

void TerminalLoadProgress::redraw()
{
    if (!m_started)
        Core::writeUtf8(stderr, u"Program se načítá - čekejte prosím.\n"_s);
    m_started = true;
    Core::writeUtf8(stderr, u"\r\x1b[KCelkem načteno : "_s + m_percent + u"  "_s + m_status);
    m_drawn = true;
}

/*
 * Each box is recorded first and then answered from the `replies` queue; once the queue is empty,
 * an Ok-only box gets Ok and any other box gets Yes.
 */
#include "FakeFrontend.h"

Core::Reply FakeFrontend::messageBox(const QString& text, const QString& title, Core::Buttons buttons)
{
    boxes.append({text, title, buttons});
    if (!replies.isEmpty())
        return replies.takeFirst();
    return buttons == Core::Buttons::Ok ? Core::Reply::Ok : Core::Reply::Yes;
}

void FakeFrontend::pause(double seconds, bool)
{
    pauses << seconds;
}

#include "FakeFrontend.h"

Engine::Reply FakeFrontend::messageBox(const QString& text, const QString& title, Engine::Buttons buttons)
{
    boxes.append({text, title, buttons});
    if (!replies.isEmpty())
        return replies.takeFirst();
    return buttons == Engine::Buttons::Ok ? Engine::Reply::Ok : Engine::Reply::Yes;
}

void FakeFrontend::pause(double seconds, bool)
{
    pauses << seconds;
}

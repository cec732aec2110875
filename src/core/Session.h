#pragma once

#include "ConversationState.h"
#include "Transcript.h"
#include "KnowledgeBase.h"

#include <QString>

namespace Engine {

/// Everything one run of the bot owns: the conversation, its knowledge and its files.
struct Session
{
    QString appDir;
    ConversationState state;
    Knowledge::KnowledgeBase knowledge;
    Transcript transcript;
    bool knowledgeLoaded = false;
};

} // namespace Engine

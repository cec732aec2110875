#pragma once

#include "ConversationState.h"
#include "DataFileCache.h"
#include "RecordCodec.h"
#include "Transcript.h"
#include "KnowledgeBase.h"

#include <QString>

namespace Core {

/// Everything one run of the bot owns: the conversation, its knowledge and its files.
struct Session
{
    QString appDir;
    ConversationState state;
    Core::KnowledgeBase knowledge;
    Transcript transcript;
    bool knowledgeLoaded = false;
    /// Record files are scrambled; only tools and tests read plain ones.
    RecordStorage recordStorage = RecordStorage::Scrambled;
    DataFileCache dataFiles;
};

} // namespace Core

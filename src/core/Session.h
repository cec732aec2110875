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
    /// Where the user's own files live, worked out once for `appDir` (`userDirFor`): the check
    /// asks the file system several questions, and the supplement file is read every turn.
    QString userDir;
    QString userDirFor;

    /// The folder of the user's own files, worked out once per app folder.
    const QString& userFolder();
    /// One of the user's own files, in userFolder(); see Core::userFilePath.
    QString userFilePath(const QString& backslashPath);
};

} // namespace Core

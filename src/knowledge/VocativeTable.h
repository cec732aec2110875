#pragma once

namespace Knowledge {

/// The text of data/osloveni.txt (UTF-8): a name and its vocative on each line, "#" lines are notes.
const char* vocativeTableSource();

} // namespace Knowledge

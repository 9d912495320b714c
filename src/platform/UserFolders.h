#pragma once

#include <QString>

namespace UserFolders {

enum class Folder {
    AppData = 26,  // the user's application data
    Documents = 5, // the user's documents
};

// The folder's path, asked afresh each time. When the desktop gives no answer the home
// folder stands in, so data folders are never built at the file-system root. A folder that
// does not exist yet (a new account) is made.
QString Get(Folder folder);

} // namespace UserFolders

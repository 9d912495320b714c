#pragma once

#include <QString>

// The user's special folders, on which the data folders rest. Asked afresh at each call.
namespace mGen1 {

// A special-folder id: 26 application data, 5 documents. Any other id gives "".
QString GetSpecialFolder(int folderId);
QString GetAppDataFolder();
QString GetDocumentsFolder();

} // namespace mGen1

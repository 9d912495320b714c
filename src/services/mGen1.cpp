#include "mGen1.h"

#include "SpecialFolders.h"

namespace mGen1 {

QString GetSpecialFolder(int folderId) {
    switch (folderId) {
    case int(SpecialFolders::Folder::AppData):
        return SpecialFolders::Get(SpecialFolders::Folder::AppData);
    case int(SpecialFolders::Folder::Documents):
        return SpecialFolders::Get(SpecialFolders::Folder::Documents);
    default:
        return QString();
    }
}

QString GetAppDataFolder() {
    return GetSpecialFolder(int(SpecialFolders::Folder::AppData));
}
QString GetDocumentsFolder() {
    return GetSpecialFolder(int(SpecialFolders::Folder::Documents));
}

} // namespace mGen1

#include "mFile.h"

#include "FileSystem.h"
#include "SafeFileName.h"
#include "cData.h"

namespace mFile {

QString GameFileStem(const QString& gameName, const QString& gameNo) {
    return SafeFileName(gameName + QLatin1Char('-') + gameNo);
}

QString FirstFreePath(const QString& folder, const QString& stem, SuffixFn suffix,
                      const QString& ext) {
    for (int i = 0; i <= 32767; ++i) {
        const QString path = gFileSystem->BuildPath(folder, stem + suffix(i) + ext);
        if (!gFileSystem->FileExists(path)) return path;
    }
    return {};
}

bool HasExt(const QString& path, const QString& ext) {
    return path.right(4).compare(ext, Qt::CaseInsensitive) == 0;
}

QStringList ListGameFiles(const QString& folder, const QStringList& exts) {
    QStringList list{QString()};
    for (const QString& name : gFileSystem->GetFiles(folder)) {
        for (const QString& ext : exts) {
            if (HasExt(name, ext)) {
                list.append(gFileSystem->BuildPath(folder, name));
                break;
            }
        }
    }
    list[0] = QString::number(list.size() - 1);
    return list;
}

QStringList GetSavedList() {
    return ListGameFiles(gData->SavedFolder(), {gData->IncExt(), gData->FinExt()});
}

} // namespace mFile

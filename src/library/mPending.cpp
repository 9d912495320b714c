#include "mPending.h"

#include "cData.h"
#include "mFile.h"

namespace mPending {
namespace {

QString Suffix(int i) {
    return i == 0 ? QString() : QStringLiteral("-%1").arg(i);
}

} // namespace

QString NextPendingPath(const QString& gameName, const QString& gameNo) {
    return mFile::FirstFreePath(gData->PendingFolder(), mFile::GameFileStem(gameName, gameNo),
                                Suffix, gData->IncExt());
}

QStringList GetPendingFiles() {
    const QStringList all = mFile::ListGameFiles(gData->PendingFolder(), {gData->IncExt()});
    QStringList list{QString()};
    for (int i = 1; i < all.size(); ++i)
        if (mFile::ReadGameInfo(all[i])) list.append(all[i]);
    list[0] = QString::number(list.size() - 1);
    return list;
}

} // namespace mPending

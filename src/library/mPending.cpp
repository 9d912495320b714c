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

} // namespace mPending

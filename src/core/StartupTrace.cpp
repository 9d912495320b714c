/*
 * When the environment variable is set, writes each distinct milestone once to stderr with the
 * epoch milliseconds; repeats are dropped.
 */
#include "StartupTrace.h"

#include <QDateTime>
#include <QSet>
#include <QtGlobal>
#include <cstdio>

namespace StartupTrace {

void Mark(const char* what) {
    static const bool on = qEnvironmentVariableIsSet("ORVANE_STARTUP_TRACE");
    static QSet<QByteArray> seen;
    if (!on || seen.contains(what)) return;
    seen.insert(what);
    std::fprintf(stderr, "%s %lld\n", what, QDateTime::currentMSecsSinceEpoch());
    std::fflush(stderr);
}

} // namespace StartupTrace

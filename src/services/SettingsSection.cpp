/*
 * Turns each setting's Latin-1 section and value names into text and hands them to mRegistry on
 * every call; each Set returns whatever mRegistry reports.
 */
#include "SettingsSection.h"

#include "mRegistry.h"

namespace SettingsSection {

namespace {
QString Text(const char* s) {
    return QString::fromLatin1(s);
}
} // namespace

qint16 Get(const NumberSetting& setting) {
    return mRegistry::GetNumber(Text(setting.section), Text(setting.name), setting.vDefault);
}

bool Set(const NumberSetting& setting, qint16 value) {
    return mRegistry::SaveNumber(Text(setting.section), Text(setting.name), value);
}

QString Get(const TextSetting& setting) {
    return mRegistry::GetString(Text(setting.section), Text(setting.name), Text(setting.vDefault));
}

bool Set(const TextSetting& setting, const QString& value) {
    return mRegistry::SaveString(Text(setting.section), Text(setting.name), value);
}

// A path setting carries no default of its own, so the caller supplies the one for this user's
// folders.
QString Get(const PathSetting& setting, const QString& vDefault) {
    return mRegistry::GetString(Text(setting.section), Text(setting.name), vDefault);
}

bool Set(const PathSetting& setting, const QString& value) {
    return mRegistry::SaveString(Text(setting.section), Text(setting.name), value);
}

} // namespace SettingsSection

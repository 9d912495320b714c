#pragma once

#include "RegistryHive.h"
#include "SmallDisk.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QVariant>
#include <memory>

#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace orvane::test {

// While it lives, this process is held to the permissions of its files as their owner is, even
// when it runs as root: the rights to pass over a file's permissions are taken out of what it
// may use now, and given back afterwards. A file its owner may not read is then not read.
class OwnerRightsOnly {
public:
    OwnerRightsOnly() {
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~OwnerRightsOnly() {
        if (lowered_) ::syscall(SYS_capset, &header_, saved_);
    }
    OwnerRightsOnly(const OwnerRightsOnly&) = delete;
    OwnerRightsOnly& operator=(const OwnerRightsOnly&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
};

// A settings store as the program left it (closed, its log folded back into the file), with
// the numbers `numbers` and the texts `texts` (each section, name, value), in the folder where
// the program finds it under the current home, and that folder made as `kind` says:
//   "good"        an ordinary folder
//   "read-only"   a file system of its own mounted read-only: nothing is written or made there,
//                 by root either
//   "full"        a small file system of its own without a byte left: SQLite can't make the
//                 files it keeps beside a store it writes
//   "unreadable"  an ordinary folder, the store's permissions letting nobody read it (a test
//                 run as root keeps an OwnerRightsOnly while it starts)
// Why() is empty when it was made; otherwise it says what could not be done (a mount needs
// the right to mount, and the test skips without it).
class StoreFolder {
public:
    struct Setting {
        QString section, name;
        QVariant value;
    };

    StoreFolder(const QString& kind, const QList<Setting>& settings) {
        const QString file = RegistryHive::DefaultFile();
        const QString folder = QFileInfo(file).absolutePath();
        if (kind == QLatin1String("read-only") || kind == QLatin1String("full")) {
            disk_ = std::make_unique<SmallDisk>(folder, 256);
            if (!disk_->Mounted()) {
                why_ = disk_->Why();
                return;
            }
        }
        QDir().mkpath(folder);
        {
            RegistryHive made(file);
            const QString base = QStringLiteral("Software\\Tarvex Technologies\\Orvane 5.0\\5.0\\");
            for (const Setting& s : settings) {
                RegistryHive::Value v = RegistryHive::Value::Number(s.value.toInt());
                if (s.value.typeId() == QMetaType::QString)
                    v = {RegistryHive::Type::Text, s.value.toString(), 0};
                if (made.Write(base + s.section, s.name, v) != RegistryHive::WriteResult::Ok)
                    why_ = QStringLiteral("the store could not be made");
            }
        }
        if (!why_.isEmpty()) return;
        if (QFileInfo::exists(file + QStringLiteral("-wal")))
            why_ = QStringLiteral("the store's log was not folded back");
        else if (kind == QLatin1String("read-only") &&
                 ::mount(nullptr, QFile::encodeName(folder).constData(), nullptr,
                         MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0)
            why_ = QStringLiteral("the store's file system could not be made read-only");
        else if (kind == QLatin1String("full") && !disk_->Fill())
            why_ = QStringLiteral("the store's file system could not be filled");
        else if (kind == QLatin1String("unreadable") &&
                 ::chmod(QFile::encodeName(file).constData(), 0) != 0)
            why_ = QStringLiteral("the store's permissions could not be taken away");
        RegistryHive::UseFile();
    }

    QString Why() const { return why_; }

private:
    std::unique_ptr<SmallDisk> disk_;
    QString why_;
};

} // namespace orvane::test

#pragma once

#include <QString>

// A settings write that failed: its number, its source and its description. The store hands it
// to Report and tells its caller the write did not happen; nothing is thrown.
class RegistryError {
public:
    // The section key could not be created or opened.
    static constexpr qint32 ErrCreateKey = 26001;
    // The key is there, but the value could not be set (0x800469A9).
    static constexpr qint32 ErrSetValue = qint32(0x800469A9);

    RegistryError(qint32 number, QString source, QString description);

    qint32 Number() const { return number_; }
    QString Source() const { return source_; }
    QString Description() const { return description_; }

    // Tells the player, once the event being handled is done: the box never opens in the
    // middle of the widget code that wrote. Of the failures waiting together, only the first
    // is shown; one told `alone` is shown whatever else waits.
    static void Report(const RegistryError& error, bool alone = false);

private:
    qint32 number_;
    QString source_;
    QString description_;
};

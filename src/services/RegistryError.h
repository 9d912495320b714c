#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The one error the program raises instead of returning it: a settings write that failed.
// It carries the number, the source and the description; the application object catches it,
// shows the description and goes on.
class RegistryError : public std::exception {
public:
    // The section key could not be created or opened.
    static constexpr qint32 ErrCreateKey = 26001;
    // The key is there, but the value could not be set (0x800469A9).
    static constexpr qint32 ErrSetValue = qint32(0x800469A9);

    RegistryError(qint32 number, QString source, QString description);

    qint32 Number() const { return number_; }
    QString Source() const { return source_; }
    QString Description() const { return description_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    qint32 number_;
    QString source_;
    QString description_;
    QByteArray what_;
};

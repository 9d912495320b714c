#pragma once

#include <QByteArray>
#include <QString>

// Text files are written in UTF-8. Files of older versions are in the Windows code page; one
// that is not valid UTF-8 is read as Latin-1, which takes every byte and loses nothing.
QString DecodeFileText(const QByteArray& bytes);

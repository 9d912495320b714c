#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class cScore;

// The statistics export: every loaded result of every listed player in one text file laid out
// for reading, in columns of 14 characters: general totals, totals per player and per catalogue
// game, then each result. Lines end in CR LF.
namespace mStatExport {

inline constexpr int ColumnWidth = 14;

// The whole text, from the results loaded in store at this moment. It is meant for reading,
// so dates are written as the player's locale writes them: `created` as its general date and
// time, each result's day as its short date.
QByteArray Text(const cScore& store, const QString& createdBy, const QDateTime& created);

// Writes the text whole or not at all: an existing file stays as it was when the write fails.
bool Write(const QString& path, const QByteArray& text, QString* error = nullptr);

} // namespace mStatExport

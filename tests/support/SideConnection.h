#pragma once

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace orvane::test {

// Runs SQL statements on a settings database through a connection of its own, as another
// program would. False (with the error in the log) when one fails.
inline bool RunSql(const QString& file, const QStringList& statements) {
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "side");
        db.setDatabaseName(file);
        ok = db.open();
        for (const QString& sql : statements) {
            if (!ok) break;
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok) qWarning() << sql << q.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase("side");
    return ok;
}

// Triggers that make every later write of a setting's value fail, as a store refusing it
// would; keys can still be made.
inline QStringList RefuseValues() {
    return {"CREATE TRIGGER refuse BEFORE UPDATE ON hive_values"
            " BEGIN SELECT RAISE(ABORT, 'no'); END",
            "CREATE TRIGGER refuse2 BEFORE INSERT ON hive_values"
            " BEGIN SELECT RAISE(ABORT, 'no'); END"};
}

} // namespace orvane::test

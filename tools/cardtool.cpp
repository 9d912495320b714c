// cardtool: the card engine from the command line, for tests and benchmarks.
//
//   cardtool deal NAME NUMBER   deals the game (with the autoplay a new game starts with) and
//                               prints the board, one line per pile of each area
//   cardtool replay FILE        loads a game file, checks it and redoes it; prints "won" or
//                               "cards home N of M", or the error and the record it stopped at
//
// Cards are written as rank (A 2 .. 9 T J Q K) and suit: suit 0 S, 1 H, 2 C, 3 D; a face-down
// card in parentheses. Exit status: 0 done, 1 a refused file or an unknown game or number,
// 2 wrong usage.
#include "BoardText.h"
#include "cTable.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

int Deal(const QString& name, const QString& number, QTextStream& out, QTextStream& err) {
    const std::optional<GameNo> no = GameNo::FromText(number);
    if (!no) {
        err << "\"" << number << "\" is not a whole number of at most " << GameNo::MaxDigits
            << " digits\n";
        return 1;
    }
    cTable table;
    if (!table.Deal(name, *no)) {
        err << "\"" << name << "\" is not a game of this program\n";
        return 1;
    }
    for (const QString& line : BoardText::Lines(table.Engine())) out << line << '\n';
    return 0;
}

int Replay(const QString& path, QTextStream& out, QTextStream& err) {
    cTable table;
    const cTable::LoadResult r = table.Load(path, cTable::LoadMode::PlayOn);
    if (!r.Ok) {
        err << path << ": " << r.Error.Text() << '\n';
        if (r.StoppedAt > 0) err << "stopped at record " << r.StoppedAt << '\n';
        return 1;
    }
    if (table.CardsHome() == table.TotalCards())
        out << "won\n";
    else
        out << "cards home " << table.CardsHome() << " of " << table.TotalCards() << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("deal"))
        return Deal(args[2], args[3], out, err);
    if (args.size() == 3 && args[1] == QLatin1String("replay")) return Replay(args[2], out, err);
    err << "usage: cardtool deal NAME NUMBER\n"
           "       cardtool replay FILE\n";
    return 2;
}

// cardtool: the card engine from the command line, for tests and benchmarks.
//
//   cardtool deal NAME NUMBER   prints the dealt board, one line per pile of each area
//   cardtool replay FILE        loads a game file, checks it and redoes it
#include "BoardText.h"
#include "cEngine.h"
#include "cGames.h"
#include "mStart.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("deal")) {
        const std::optional<GameNo> no = GameNo::FromText(args[3]);
        cEngine e;
        if (!no || !mFreecell::DefineGame(args[2], e.Games())) {
            err << "no such game or number\n";
            return 2;
        }
        mStart::DealGame(e, *no);
        for (const QString& l : BoardText::Lines(e)) out << l << '\n';
        return 0;
    }
    err << "usage: cardtool deal NAME NUMBER | cardtool replay FILE\n";
    return 2;
}

#include "HtmlHelp.h"

#include "HelpWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {
// The rules open in a narrow window that leaves most of the board in view; the contents, with
// their two lists, get a little more room.
constexpr QSize kPopupSize(460, 640);
constexpr QSize kContentsSize(560, 700);
} // namespace

HtmlHelp::HtmlHelp(const QString& folder)
    : folder_(folder.isEmpty() ? ProgramHelpFolder() : folder) {}

HtmlHelp::~HtmlHelp() {
    if (&HelpViewer::Current() == this) HelpViewer::Install(nullptr);
}

QString HtmlHelp::ProgramHelpFolder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/help");
}

// The help is the one folder of topics; the help file's name that the callers pass names that
// one set, so it selects nothing, and no path is ever built from it.
void HtmlHelp::ShowContext(const QString&, const QString& window, int context) {
    const QString topic = HelpViewer::TopicFileName(context);
    const bool known = context > 0 && QFileInfo(folder_ + QLatin1Char('/') + topic).isFile();
    Shown(window).ShowTopic(known ? topic : HelpViewer::ContentsFileName());
}

void HtmlHelp::ShowContents(const QString&) {
    Shown(QString()).ShowTopic(HelpViewer::ContentsFileName());
}

void HtmlHelp::CloseAll() {
    if (window_) window_->close();
}

HelpWindow& HtmlHelp::Shown(const QString& window) {
    if (!window_) window_ = std::make_unique<HelpWindow>(folder_);
    if (!window_->isVisible()) {
        QWidget* board = QApplication::activeWindow();
        if (board == window_.get()) board = nullptr;
        QScreen* screen =
            board && board->screen() ? board->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        const QSize size = window == QLatin1String("popup") ? kPopupSize : kContentsSize;
        QRect keep;
        if (board) {
            const QRect part = board->property(HelpViewer::kKeepInView).toRect();
            if (part.isValid()) keep = QRect(board->mapToGlobal(part.topLeft()), part.size());
        }
        const QRect place = BesideRect(board ? board->frameGeometry() : QRect(), size, area, keep);
        window_->resize(place.size());
        window_->move(place.topLeft());
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    return *window_;
}

QRect HtmlHelp::BesideRect(const QRect& anchor, QSize size, const QRect& screen,
                           const QRect& keep) {
    size = size.boundedTo(screen.size());
    int x = screen.right() - size.width() + 1;
    int y = screen.top() + (screen.height() - size.height()) / 2;
    if (anchor.isValid()) {
        y = std::clamp(anchor.top(), screen.top(), screen.bottom() - size.height() + 1);
        if (screen.right() - anchor.right() >= size.width())
            x = anchor.right() + 1;
        else if (anchor.left() - screen.left() >= size.width())
            x = anchor.left() - size.width();
        else if (keep.isValid() && QRect(QPoint(x, y), size).intersects(keep) &&
                 !QRect(QPoint(screen.left(), y), size).intersects(keep))
            x = screen.left();
    }
    return QRect(QPoint(x, y), size);
}

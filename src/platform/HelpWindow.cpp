/*
 * Shows HTML help topics from one folder in a QTextBrowser, with back and forward buttons and a
 * title label. Every topic request and clicked link goes through Open, which resolves it against
 * the page on view and keeps only existing files inside the folder; anything else goes to
 * ShowMissing, which puts a generated message into the browser. The message_ flag marks that
 * state: Back then reloads the page behind it, TopicFile reports nothing, and Refresh enables back
 * without browser history. Refresh runs after each change and on the browser's history and source
 * signals, keeping the title and buttons current.
 */
#include "HelpWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow(const QString& folder, QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(QDir::cleanPath(folder)) {
    setObjectName(QStringLiteral("frmHelp"));
    // The help window never keeps the program running once the board has closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    back_ = new QToolButton(this);
    back_->setObjectName(QStringLiteral("cmdBack"));
    back_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    back_->setToolTip(tr("Back"));
    back_->setAutoRaise(true);

    forward_ = new QToolButton(this);
    forward_->setObjectName(QStringLiteral("cmdForward"));
    forward_->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    forward_->setToolTip(tr("Forward"));
    forward_->setAutoRaise(true);

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = title_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title_->setFont(bold);
    title_->setTextFormat(Qt::PlainText);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("txtTopic"));
    // Links are followed here, so that nothing outside the help folder is ever opened.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 0);
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addSpacing(6);
    bar->addWidget(title_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(bar);
    layout->addWidget(browser_, 1);

    connect(back_, &QToolButton::clicked, this, &HelpWindow::Back);
    connect(forward_, &QToolButton::clicked, this, &HelpWindow::Forward);
    // Because the browser no longer follows links itself, each click arrives here and passes
    // Open's folder checks.
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::Open);
    connect(browser_, &QTextBrowser::historyChanged, this, &HelpWindow::Refresh);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::Refresh);
    // Sets the "Help" window title and disables both buttons before any page is loaded.
    Refresh();
}

void HelpWindow::ShowTopic(const QString& fileName) {
    // Open still checks this path, so a name that climbs out of the folder or doesn't exist gives
    // the message.
    Open(QUrl::fromLocalFile(folder_ + QLatin1Char('/') + fileName));
}

QString HelpWindow::Title() const {
    return title_->text();
}

QString HelpWindow::TopicFile() const {
    return message_ ? QString() : QFileInfo(browser_->source().toLocalFile()).fileName();
}

void HelpWindow::Back() {
    // A message stands in front of the page it came from: back returns to that page.
    if (message_ && browser_->source().isValid()) {
        message_ = false;
        // Loading the source again replaces the message text without adding a history entry.
        browser_->reload();
        Refresh();
        return;
    }
    browser_->backward();
}

void HelpWindow::Forward() {
    // Cleared before moving on, or TopicFile would stay empty over the page that forward loads.
    if (message_) message_ = false;
    browser_->forward();
}

void HelpWindow::Open(const QUrl& link) {
    const QUrl current = browser_->source();
    // Relative links resolve against the page on view: "game05.html" from folder/contents.html
    // gives folder/game05.html. With no page yet, the link is taken as it is.
    const QUrl url = current.isValid() ? current.resolved(link) : link;
    if (!url.isLocalFile()) {
        // A link with no scheme that still isn't a file, such as a relative name while nothing is
        // on view, counts as a missing page.
        if (url.isRelative() || url.scheme().isEmpty()) return ShowMissing(link.toString());
        return; // a web or mail link: the help works without a network and opens none
    }
    const QString path = QFileInfo(url.toLocalFile()).absoluteFilePath();
    // A file outside the folder, or a path that is a directory, shows the message naming only its
    // file name.
    if (!IsInFolder(path) || !QFileInfo(path).isFile())
        return ShowMissing(QFileInfo(path).fileName());
    QUrl target = QUrl::fromLocalFile(path);
    // The fragment is kept so that a link to an anchor still scrolls to its place in the page.
    target.setFragment(url.fragment());
    // Cleared before loading so that Refresh, run after, enables back only from the real history.
    message_ = false;
    if (target == current)
        browser_->reload(); // the same page again, e.g. after a message
    else
        browser_->setSource(target);
    Refresh();
}

bool HelpWindow::IsInFolder(const QString& path) const {
    const QString folder = QFileInfo(folder_).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    // Canonical paths resolve symbolic links and "..", and are empty for a path that doesn't
    // exist, so both give false. The added '/' keeps a sibling folder such as "help2" from
    // matching "help".
    return !folder.isEmpty() && !file.isEmpty() && file.startsWith(folder + QLatin1Char('/'));
}

void HelpWindow::ShowMissing(const QString& fileName) {
    // When the folder itself is gone, the message names the folder rather than a file.
    const bool noFolder = !QFileInfo(folder_).isDir();
    // Escaped because it is placed inside HTML markup, as is the file name below.
    const QString folder = QDir::toNativeSeparators(folder_).toHtmlEscaped();
    QString text = QStringLiteral("<html><head><title>%1</title></head><body><h2>%1</h2>")
                       .arg(tr("Help not available"));
    if (noFolder)
        text += tr("<p>The help folder <b>%1</b> was not found, so no help can be shown.</p>")
                    .arg(folder);
    else
        text += tr("<p>The help page <b>%1</b> is missing from the help folder <b>%2</b>.</p>")
                    .arg(fileName.toHtmlEscaped(), folder);
    text += tr("<p>The help pages come with the program; installing it again restores "
               "them.</p></body></html>");
    // Set before the text goes in, so that Refresh enables back when a page lies behind the
    // message.
    message_ = true;
    browser_->setHtml(text);
    Refresh();
}

void HelpWindow::Refresh() {
    // Taken from the document's title element, so the message shows its own "Help not available"
    // title; an empty title gives the window title "Help".
    const QString title = browser_->documentTitle();
    title_->setText(title);
    setWindowTitle(title.isEmpty() ? tr("Help") : title);
    // Back is also enabled when a message covers a page, since Back then returns to it.
    back_->setEnabled(browser_->isBackwardAvailable() ||
                      (message_ && browser_->source().isValid()));
    forward_->setEnabled(browser_->isForwardAvailable());
}

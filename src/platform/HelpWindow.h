#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QTextBrowser;
class QToolButton;
class QUrl;

// The one help window: the topic's title, back and forward, and the topic itself. It shows only
// pages of its own help folder; a page that is missing (or a link that leads out of the folder)
// gives a message in the window instead, so a damaged installation never leaves a blank window.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& folder, QWidget* parent = nullptr);

    // Shows the page `fileName` (a bare file name) of the help folder.
    void ShowTopic(const QString& fileName);

    QString Folder() const { return folder_; }
    // The title of what is on view (a page's title or the message's).
    QString Title() const;
    // The file name of the page on view; empty while a message is shown.
    QString TopicFile() const;
    // True while the window shows the missing-page message.
    bool ShowsMessage() const { return message_; }

    void Back();
    void Forward();

private:
    void Open(const QUrl& url);
    void ShowMissing(const QString& fileName);
    bool IsInFolder(const QString& path) const;
    void Refresh();

    QString folder_;
    QToolButton* back_;
    QToolButton* forward_;
    QLabel* title_;
    QTextBrowser* browser_;
    bool message_ = false;
};

#pragma once

#include "HelpViewer.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

class HelpWindow;

// The help of the running program: the one help window over the HTML topics in the program
// folder's "help" folder. A rules call shows the topic of its context number; a number without a
// topic (0 for a game outside the catalogue) shows the contents instead.
class HtmlHelp : public HelpViewer {
public:
    // `folder` is the folder of the topics; empty means the program folder's "help".
    explicit HtmlHelp(const QString& folder = QString());
    ~HtmlHelp() override;
    HtmlHelp(const HtmlHelp&) = delete;
    HtmlHelp& operator=(const HtmlHelp&) = delete;

    void ShowContext(const QString& helpFile, const QString& window, int context) override;
    void ShowContents(const QString& helpFile) override;
    void CloseAll() override;

    QString Folder() const { return folder_; }
    // The window, once help has been shown; null before.
    HelpWindow* Window() const { return window_.get(); }

    static QString ProgramHelpFolder();
    // Where a window of `size` goes beside `anchor` (the board; empty for none) on `screen`:
    // right of it where there is room, else left of it, else against the screen's right edge,
    // or against its left edge where only that leaves `keep` (a part of the anchor) in view.
    static QRect BesideRect(const QRect& anchor, QSize size, const QRect& screen,
                            const QRect& keep = QRect());

private:
    HelpWindow& Shown(const QString& window);

    QString folder_;
    std::unique_ptr<HelpWindow> window_;
};

#pragma once

#include <QString>
#include <optional>

// Every message box, yes/no question and input box goes through one Prompter, so tests can
// answer them from a script and read back what was asked.
class Prompter {
public:
    enum class Icon { None, Information, Warning, Critical, Question };

    virtual ~Prompter() = default;

    // A message with an OK button. An empty caption means the application title.
    virtual void Message(const QString& text, Icon icon = Icon::Information,
                         const QString& caption = QString()) = 0;
    // A yes/no question; true for yes.
    virtual bool AskYesNo(const QString& text, const QString& caption = QString()) = 0;
    // An input box; no value when the player cancels.
    virtual std::optional<QString> Input(const QString& prompt, const QString& caption = QString(),
                                         const QString& defaultText = QString()) = 0;

    // The caption of boxes that have none of their own; the application data sets it.
    static QString ApplicationTitle();
    static void SetApplicationTitle(const QString& title);
    static QString CaptionOr(const QString& caption);

    // The prompter in use (the Qt one unless a test installed another). Never null.
    static Prompter& Current();
    // Installs a prompter (not owned); nullptr goes back to the Qt one. Messages still waiting
    // (MessageLater) go to the prompter that was installed before.
    static void Install(Prompter* prompter);

    // A message shown once control is back in the event loop, for failures found deep inside
    // a widget's own code, where a modal box must not open. A text already waiting is not
    // queued again, nor is one of a `group` that has a message waiting: a run of failures of
    // one kind (every settings write of a new game refused) is told once. Without an
    // application object it is shown at once.
    static void MessageLater(const QString& text, Icon icon, const QString& group = QString());
    // Shows the waiting messages now, unless they are held.
    static void ShowWaiting();
    // While held, waiting messages stay waiting: the start-up holds them until the board window
    // is up, because a box opened from the splash's own show (which runs the event loop to
    // paint it) would outlive the splash it runs inside. Release shows them at once.
    static void HoldWaiting();
    static void ReleaseWaiting();

    // While nobody is there to answer (the desktop ends the program: a signal, a logout), no
    // box is shown: each message is kept in the file KeepUntoldIn names, at once, for the next
    // start to tell; a question takes its safe answer (no) and an input box is cancelled.
    // Turning it on keeps what is waiting (MessageLater) too.
    static void SetUnattended(bool unattended);
    static bool Unattended();
    // Where untold messages are kept; the program's data folder gives it.
    static void KeepUntoldIn(const QString& file);
    // The messages an earlier unattended end kept, told once: they are queued (MessageLater)
    // and the file goes. A file that can't be read is dropped.
    static void TellUntold();
};

// The Qt form: QMessageBox and QInputDialog.
class QtPrompter : public Prompter {
public:
    void Message(const QString& text, Icon icon, const QString& caption) override;
    bool AskYesNo(const QString& text, const QString& caption) override;
    std::optional<QString> Input(const QString& prompt, const QString& caption,
                                 const QString& defaultText) override;
};

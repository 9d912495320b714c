#pragma once

#include "Prompter.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace orvane::test {

// A Prompter that answers from a script and records every box it was shown.
// Installs itself while it lives.
class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        enum Kind { Message, Question, Input } kind;
        QString text;
        QString caption; // after the application title was filled in
        Icon icon = Icon::None;
    };

    ScriptedPrompter();
    ~ScriptedPrompter() override;

    // Answers used in order; when the script runs out, questions answer no and inputs cancel.
    void QueueYesNo(bool yes) { yesNo_.append(yes); }
    void QueueInput(std::optional<QString> answer) { inputs_.append(answer); }

    const QList<Shown>& Log() const { return log_; }
    QStringList Texts() const;
    void Clear() { log_.clear(); }

    void Message(const QString& text, Icon icon, const QString& caption) override;
    bool AskYesNo(const QString& text, const QString& caption) override;
    std::optional<QString> Input(const QString& prompt, const QString& caption,
                                 const QString& defaultText) override;

private:
    QList<bool> yesNo_;
    QList<std::optional<QString>> inputs_;
    QList<Shown> log_;
};

} // namespace orvane::test

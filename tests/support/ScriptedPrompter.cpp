/*
 * Implements the scripted prompter. Each box call appends a Shown entry to the log, with the
 * caption passed through CaptionOr. Questions and inputs then take the next queued answer, and
 * fall back to no or cancel once their queue is empty.
 */
#include "ScriptedPrompter.h"

namespace orvane::test {

ScriptedPrompter::ScriptedPrompter() { Prompter::Install(this); }
ScriptedPrompter::~ScriptedPrompter() { Prompter::Install(nullptr); }

QStringList ScriptedPrompter::Texts() const {
    QStringList texts;
    for (const auto& s : log_) texts << s.text;
    return texts;
}

void ScriptedPrompter::Message(const QString& text, Icon icon, const QString& caption) {
    log_.append({Shown::Message, text, CaptionOr(caption), icon});
}

bool ScriptedPrompter::AskYesNo(const QString& text, const QString& caption) {
    log_.append({Shown::Question, text, CaptionOr(caption), Icon::Question});
    // takeFirst consumes the answer, so two queued answers serve the next two questions in order.
    return yesNo_.isEmpty() ? false : yesNo_.takeFirst();
}

std::optional<QString> ScriptedPrompter::Input(const QString& prompt, const QString& caption,
                                                const QString& defaultText) {
    Q_UNUSED(defaultText);
    log_.append({Shown::Input, prompt, CaptionOr(caption), Icon::None});
    return inputs_.isEmpty() ? std::nullopt : inputs_.takeFirst();
}

} // namespace orvane::test

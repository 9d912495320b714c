#include "Prompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {
QString gTitle;
Prompter* gInstalled = nullptr;

QMessageBox::Icon ToQt(Prompter::Icon icon) {
    switch (icon) {
    case Prompter::Icon::Information: return QMessageBox::Information;
    case Prompter::Icon::Warning: return QMessageBox::Warning;
    case Prompter::Icon::Critical: return QMessageBox::Critical;
    case Prompter::Icon::Question: return QMessageBox::Question;
    case Prompter::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

QString Prompter::ApplicationTitle() { return gTitle; }
void Prompter::SetApplicationTitle(const QString& title) { gTitle = title; }
QString Prompter::CaptionOr(const QString& caption) {
    return caption.isEmpty() ? gTitle : caption;
}

Prompter& Prompter::Current() {
    static QtPrompter qtPrompter;
    return gInstalled ? *gInstalled : qtPrompter;
}

void Prompter::Install(Prompter* prompter) { gInstalled = prompter; }

void QtPrompter::Message(const QString& text, Icon icon, const QString& caption) {
    QMessageBox box(ToQt(icon), CaptionOr(caption), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

bool QtPrompter::AskYesNo(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Question, CaptionOr(caption), text,
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtPrompter::Input(const QString& prompt, const QString& caption,
                                         const QString& defaultText) {
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), CaptionOr(caption),
                                               prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok) return std::nullopt;
    return text;
}

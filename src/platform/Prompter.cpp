#include "Prompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QList>
#include <QMessageBox>
#include <utility>

namespace {
QString gTitle;
Prompter* gInstalled = nullptr;
bool gHeld = false;

struct Waiting {
    QString text;
    Prompter::Icon icon;
    QString group;
};
QList<Waiting>& WaitingMessages() {
    static QList<Waiting> waiting;
    return waiting;
}

QMessageBox::Icon ToQt(Prompter::Icon icon) {
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Critical:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    case Prompter::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

QString Prompter::ApplicationTitle() {
    return gTitle;
}
void Prompter::SetApplicationTitle(const QString& title) {
    gTitle = title;
}
QString Prompter::CaptionOr(const QString& caption) {
    return caption.isEmpty() ? gTitle : caption;
}

namespace {
Prompter& QtOne() {
    static QtPrompter qtPrompter;
    return qtPrompter;
}
} // namespace

Prompter& Prompter::Current() {
    return gInstalled ? *gInstalled : QtOne();
}

void Prompter::Install(Prompter* prompter) {
    // A test's prompter takes what was meant for it before it goes; the Qt one is never
    // handed a box here, out of the event loop.
    if (gInstalled) ShowWaiting();
    gInstalled = prompter;
}

void Prompter::MessageLater(const QString& text, Icon icon, const QString& group) {
    QList<Waiting>& waiting = WaitingMessages();
    for (const Waiting& w : waiting)
        if (w.text == text || (!group.isEmpty() && w.group == group)) return;
    waiting.append({text, icon, group});
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        ShowWaiting();
        return;
    }
    if (waiting.size() == 1 && !gHeld)
        QMetaObject::invokeMethod(app, &Prompter::ShowWaiting, Qt::QueuedConnection);
}

void Prompter::ShowWaiting() {
    if (gHeld) return;
    // Taken first: a box runs its own loop, in which a new message may be queued.
    const QList<Waiting> waiting = std::exchange(WaitingMessages(), {});
    for (const Waiting& w : waiting) Current().Message(w.text, w.icon);
}

void Prompter::HoldWaiting() {
    gHeld = true;
}

void Prompter::ReleaseWaiting() {
    gHeld = false;
    ShowWaiting();
}

GatheringPrompter::GatheringPrompter() : before_(gInstalled) {
    // Installed without handing over the waiting messages: they belong to what is gathered.
    gInstalled = this;
}

GatheringPrompter::~GatheringPrompter() {
    gInstalled = before_;
}

void GatheringPrompter::Message(const QString& text, Icon, const QString&) {
    told_.append(text);
}

bool GatheringPrompter::AskYesNo(const QString& text, const QString& caption) {
    return (before_ ? *before_ : QtOne()).AskYesNo(text, caption);
}

std::optional<QString> GatheringPrompter::Input(const QString& prompt, const QString& caption,
                                                const QString& defaultText) {
    return (before_ ? *before_ : QtOne()).Input(prompt, caption, defaultText);
}

QStringList GatheringPrompter::TakeWaiting() {
    QStringList texts;
    for (const Waiting& w : std::exchange(WaitingMessages(), {})) texts.append(w.text);
    return texts;
}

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

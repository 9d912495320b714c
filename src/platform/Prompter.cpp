#include "Prompter.h"

#include "FileSystem.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMessageBox>
#include <utility>

namespace {
QString gTitle;
Prompter* gInstalled = nullptr;
bool gHeld = false;
bool gUnattended = false;
QString gUntoldFile;
// A file that only ever grows while no one reads it stays small: the oldest go first.
constexpr int kMostUntold = 20;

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
// A pipe, a folder or a file far too large in its place is no list of messages.
QJsonArray ReadUntold(bool* readable = nullptr) {
    const FileRead read = ReadRegularFile(gUntoldFile, 1024 * 1024);
    const QJsonDocument doc = read.Bytes ? QJsonDocument::fromJson(*read.Bytes) : QJsonDocument();
    if (readable) *readable = doc.isArray();
    return doc.array();
}

// Each message is in the file before the next step of the close: the process may be ended a
// moment later (a second signal, the session's end).
class KeepingPrompter : public Prompter {
public:
    void Message(const QString& text, Icon icon, const QString&) override {
        if (gUntoldFile.isEmpty()) return;
        QJsonArray untold = ReadUntold();
        for (const QJsonValue& v : untold)
            if (v.toObject().value(QStringLiteral("text")).toString() == text) return;
        untold.append(QJsonObject{{QStringLiteral("text"), text},
                                  {QStringLiteral("icon"), static_cast<int>(icon)}});
        while (untold.size() > kMostUntold) untold.removeFirst();
        QDir().mkpath(QFileInfo(gUntoldFile).path());
        QString error;
        // Nobody is there to be told that the telling failed: the standard error is all
        // that's left.
        if (!ReplaceFile(gUntoldFile, QJsonDocument(untold).toJson(QJsonDocument::Compact), &error))
            qWarning("The message could not be kept for the next start (%s): %s", qPrintable(error),
                     qPrintable(text));
    }
    bool AskYesNo(const QString&, const QString&) override { return false; }
    std::optional<QString> Input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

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

Prompter& Prompter::Current() {
    static QtPrompter qtPrompter;
    static KeepingPrompter keeping;
    if (gUnattended) return keeping;
    return gInstalled ? *gInstalled : qtPrompter;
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
    if (gHeld && !gUnattended) return;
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

void Prompter::SetUnattended(bool unattended) {
    gUnattended = unattended;
    if (unattended) ShowWaiting();
}

bool Prompter::Unattended() {
    return gUnattended;
}

void Prompter::KeepUntoldIn(const QString& file) {
    gUntoldFile = file;
}

void Prompter::TellUntold() {
    if (gUntoldFile.isEmpty() || !QFileInfo::exists(gUntoldFile)) return;
    bool readable = true;
    const QJsonArray untold = ReadUntold(&readable);
    // Told once: the file goes before the boxes open, so a kill while they are up doesn't tell
    // them again. One that can't be removed is told all the same, at each start until it
    // can: told twice is better than never.
    QFile::remove(gUntoldFile);
    if (!readable) return;
    for (const QJsonValue& v : untold) {
        const QJsonObject o = v.toObject();
        const QString text = o.value(QStringLiteral("text")).toString();
        const int icon = o.value(QStringLiteral("icon")).toInt();
        if (!text.isEmpty())
            MessageLater(text,
                         icon >= 0 && icon <= int(Icon::Question) ? Icon(icon) : Icon::Information);
    }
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

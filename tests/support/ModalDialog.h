#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <functional>

namespace orvane::test {

// Runs `open`, which opens a dialog modally the way the program does (its exec), and calls
// `look` with that dialog from inside the dialog's own loop, once it is shown; the dialog is
// closed afterwards unless `look` closed it. True when a dialog was shown.
class ModalDialog : public QObject {
public:
    static bool Run(const std::function<void()>& open, const std::function<void(QDialog*)>& look) {
        ModalDialog watch(look);
        qApp->installEventFilter(&watch);
        open();
        qApp->removeEventFilter(&watch);
        return watch.shown_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (shown_ || event->type() != QEvent::Show || !dialog || !dialog->isWindow()) return false;
        shown_ = true;
        // Queued, so it runs in the loop that exec has started.
        QMetaObject::invokeMethod(
            qApp,
            [look = look_, d = QPointer<QDialog>(dialog)] {
                look(d);
                if (d && d->isVisible()) d->reject();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    explicit ModalDialog(std::function<void(QDialog*)> look) : look_(std::move(look)) {}
    std::function<void(QDialog*)> look_;
    bool shown_ = false;
};

} // namespace orvane::test

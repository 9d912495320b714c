/*
 * Turns the button table into the toolbar's actions and keeps their visibility in step with the
 * settings store. BuildToolbar must run first: every later step finds buttons and separators by
 * objectName through Button, and skips any it cannot find. The shown state of each button is kept
 * under Toolbar\<key>, and the separators always follow the buttons that are actually visible.
 */
#include "mToolbar.h"

#include "TableText.h"
#include "mRegistry.h"

#include <QAction>
#include <QToolBar>

namespace mToolbar {
namespace {
using TableText::Q;
} // namespace

// A row outside 1..ButtonCount gives an empty record, and GetButtonShown reads that empty Key as
// "not shown".
ToolButton GetToolButton(int row) {
    if (row < 1 || row > ButtonCount) return {};
    const ButtonDef& b = Buttons[row - 1];
    return MakeToolButton(Q(b.key), Q(b.caption), b.defaultShown);
}

ToolButton MakeToolButton(const QString& key, const QString& caption, int defaultShown) {
    return ToolButton{key, caption, defaultShown};
}

int GetButtonShown(int row) {
    const ToolButton b = GetToolButton(row);
    if (b.Key.isEmpty()) return 0;
    return mRegistry::GetNumber(QStringLiteral("Toolbar"), b.Key, qint16(b.DefaultShown));
}

bool SetButtonShown(const QString& key, int value) {
    return mRegistry::SaveNumber(QStringLiteral("Toolbar"), key, qint16(value));
}

void ApplyToolbar(QToolBar* toolbar) {
    std::array<bool, ButtonCount> shown{};
    for (int row = 1; row <= ButtonCount; ++row) shown[row - 1] = GetButtonShown(row) != 0;
    ApplyToolbar(toolbar, shown);
}

// Group 13 has no separator, so the bound check drops it. For example, if only Undo (row 7, group
// 3) shows, the result is just seps[2], which is Sep3.
std::array<bool, SeparatorCount> SeparatorsShown(const std::array<bool, ButtonCount>& shown) {
    std::array<bool, SeparatorCount> seps{};
    for (int i = 0; i < ButtonCount; ++i) {
        const int group = Buttons[i].group;
        if (shown[i] && group <= SeparatorCount) seps[group - 1] = true;
    }
    return seps;
}

// A separator is added when the group changes and takes the number of the group just ended. Sep1
// therefore sits between Restart and Open, and the last group gets none.
void BuildToolbar(QToolBar* toolbar, std::function<void(const QString&)> onClick) {
    int group = 1;
    for (const ButtonDef& b : Buttons) {
        if (b.group != group) {
            toolbar->addSeparator()->setObjectName(QStringLiteral("Sep%1").arg(group));
            group = b.group;
        }
        const QString key = Q(b.key);
        QAction* a = toolbar->addAction(QString());
        a->setObjectName(key);
        a->setToolTip(Q(b.tooltip));
        a->setCheckable(b.key == "Pause" || b.key == "AutoPlay");
        QObject::connect(a, &QAction::triggered, toolbar, [onClick, key] { onClick(key); });
    }
}

QAction* Button(QToolBar* toolbar, const QString& key) {
    if (!toolbar) return nullptr;
    for (QAction* a : toolbar->actions())
        if (a->objectName() == key) return a;
    return nullptr;
}

void ApplyToolbar(QToolBar* toolbar, const std::array<bool, ButtonCount>& shown) {
    for (int row = 1; row <= ButtonCount; ++row)
        if (QAction* a = Button(toolbar, Q(Buttons[row - 1].key))) a->setVisible(shown[row - 1]);
    UpdateSeparators(toolbar);
}

// This reads the actions' real visibility rather than the settings, so buttons hidden by any other
// path count too.
void UpdateSeparators(QToolBar* toolbar) {
    std::array<bool, ButtonCount> shown{};
    for (int row = 1; row <= ButtonCount; ++row) {
        QAction* a = Button(toolbar, Q(Buttons[row - 1].key));
        shown[row - 1] = a && a->isVisible();
    }
    const auto seps = SeparatorsShown(shown);
    for (int i = 0; i < SeparatorCount; ++i)
        if (QAction* s = Button(toolbar, QStringLiteral("Sep%1").arg(i + 1)))
            s->setVisible(seps[i]);
}

} // namespace mToolbar

/*
 * Builds the menu bar from the Menus and Rows tables, naming each action "array(index)", and adds
 * fixed-width status labels in its corner. InitMenus then tags items with command keys and sets
 * their icons and toolbar button icons. ComputeMenus turns the game's state into a list of enabled
 * items, buttons and check marks without touching any widget. ApplyMenus writes that list to the
 * menu and toolbar, so the enabling can be worked out and checked apart from the widgets.
 */
#include "mMenu.h"

#include "GameFile.h"
#include "MenuImages.h"
#include "TableText.h"
#include "TvxMenuIcon.h"
#include "cEngine.h"
#include "mFunc.h"
#include "mToolbar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>

namespace mMenu {
namespace {

using TableText::Q;

// The items whose enabling follows the game, in the order they are set, with the condition and
// the toolbar button that copies the item's state.
enum class When { Playing, OnBoard, CanUndo, CanRedo, Started, AutoPlayAllowed };

// One entry of kEnabling; an empty button means the item has no toolbar twin.
struct EnableRow {
    std::string_view item;
    When when;
    std::string_view button;
};

// This order is the order of the computed items; each listed button gets the same state as its
// item.
constexpr auto kEnabling = std::to_array<EnableRow>({
    {"mFile(3)", When::Playing, "Restart"},
    {"mFile(8)", When::Playing, "Save"},
    {"mGame(9)", When::Playing, "Pause"},
    {"mFile(10)", When::OnBoard, ""},
    {"mGame(1)", When::CanUndo, "Undo"},
    {"mGame(2)", When::CanRedo, "Redo"},
    {"mGame(6)", When::CanUndo, "UndoAll"},
    {"mGame(7)", When::CanRedo, "RedoAll"},
    {"mReplay(1)", When::CanRedo, "Forward"},
    {"mReplay(2)", When::CanUndo, "Back"},
    {"mReplay(4)", When::Started, ""},
    {"mReplay(8)", When::Started, "MovesMan"},
    {"mFav(1)", When::OnBoard, "AddFav"},
    {"mPend(1)", When::Playing, "AddPend"},
    {"mTools(5)", When::Started, "History"},
    {"mGame(4)", When::AutoPlayAllowed, "AutoPlay"},
});

// For example, status 2 with a replay running leaves CanUndo false even when undo is possible;
// AutoPlayAllowed ignores the game entirely. The final true is reached only for a value outside
// the enum.
bool Holds(When when, const MenuInputs& in) {
    const bool playing = in.gameStatus == 1;
    const bool onBoard = in.gameStatus != 0;
    const bool idle = onBoard && !in.replayRunning;
    switch (when) {
    case When::Playing:
        return playing;
    case When::OnBoard:
        return onBoard;
    case When::CanUndo:
        return idle && in.undoPossible;
    case When::CanRedo:
        return idle && in.redoPossible;
    case When::Started:
        return idle && in.moveStarted;
    case When::AutoPlayAllowed:
        return !in.autoPlayDisabled;
    }
    return true;
}

// Rows without a key, such as separators, are skipped; the first match is returned, and null when
// there is none.
const MenuRow* RowOfItem(const QString& name) {
    for (const MenuRow& r : Rows)
        if (!r.key.empty() && ItemName(r.array, r.index) == name) return &r;
    return nullptr;
}

} // namespace

// ("mGame", 4) gives "mGame(4)", the object name every lookup of an item uses.
QString ItemName(std::string_view array, int index) {
    return QStringLiteral("%1(%2)").arg(Q(array)).arg(index);
}

// Menus are added in Menus order, each holding its matching rows in Rows order.
void BuildMenuBar(QMenuBar* bar) {
    for (const MenuDef& def : Menus) {
        auto* menu = new QMenu(Q(def.caption), bar);
        menu->setObjectName(Q(def.name));
        bar->addMenu(menu);
        for (const MenuRow& r : Rows) {
            if (r.array != def.array) continue;
            // Separators get names too, so one such as "mFav(3)" can be found and hidden.
            QAction* a = r.caption == "-" ? menu->addSeparator() : menu->addAction(Q(r.caption));
            a->setObjectName(ItemName(r.array, r.index));
            if (!r.shortcut.empty()) a->setShortcut(QKeySequence(Q(r.shortcut)));
            // The "Recent" row gets an empty submenu for the recent lists.
            if (r.key == "Recent") a->setMenu(new QMenu(menu)); // the recent lists go below
            if (r.key == "AutoPlay" || r.key == "Pause" || r.key == "ViewTool")
                a->setCheckable(true);
        }
    }
    // ComputeMenus skips Stop, so nothing here enables it after this.
    if (QAction* stop = bar->findChild<QAction*>(QStringLiteral("mReplay(6)")))
        stop->setEnabled(false);
    // Shown by the favourites menu once there are favourites below it.
    if (QAction* sep = bar->findChild<QAction*>(QStringLiteral("mFav(3)"))) sep->setVisible(false);

    auto* status = new QWidget(bar);
    status->setObjectName(QStringLiteral("StatusItems"));
    auto* row = new QHBoxLayout(status);
    row->setContentsMargins(0, 0, 6, 0);
    row->setSpacing(14);
    // Each text gets room for its longest form, so the bar never squeezes or shifts them: the
    // largest values a game can hold (the longest time and the most moves a game file keeps).
    const std::pair<const char*, QString> items[] = {
        {"mmm", QStringLiteral("     ")},
        {"mScore", QStringLiteral("Score:-32768")},
        {"mTime", QStringLiteral("Time:") + mFunc::FormatSeconds(int(GameFile::MaxTime))},
        {"mMoves", QStringLiteral("Moves:") + QString::number(cEngine::MaxRecords)},
        {"mCardsLeft", QStringLiteral("Left:104")}};
    for (const auto& [name, widest] : items) {
        auto* label = new QLabel(status);
        label->setObjectName(QString::fromLatin1(name));
        // Digits need not be equally wide in every font: room for the widest of them.
        int width = 0;
        // Each digit replaces all the digits in turn: "Left:104" is measured as "Left:000" up to
        // "Left:999", and the widest result is kept.
        for (char d = '0'; d <= '9'; ++d) {
            QString text = widest;
            for (QChar& c : text)
                if (c.isDigit()) c = QLatin1Char(d);
            width = std::max(width, label->fontMetrics().horizontalAdvance(text));
        }
        // A fixed size also keeps a new text (the clock's, every second) from laying out the
        // whole menu bar again: only the label repaints.
        label->setFixedSize(width, label->fontMetrics().height());
        row->addWidget(label);
    }
    // This label holds only blanks and is shown disabled.
    status->findChild<QLabel*>(QStringLiteral("mmm"))->setText(QStringLiteral("     "));
    status->findChild<QLabel*>(QStringLiteral("mmm"))->setEnabled(false);
    bar->setCornerWidget(status, Qt::TopRightCorner);
}

// The item is tagged only when menuName is one of the Menus arrays; the icon and the button are
// set independently, and a missing toolbar or button is skipped.
void SetMenuItem(TvxMenuIcon& menu, QToolBar* toolbar, const QString& menuName, int index,
                 const QString& key, bool hasButton, bool hasIcon) {
    bool known = false;
    for (const MenuDef& def : Menus) known = known || Q(def.array) == menuName;
    const QString item = QStringLiteral("%1(%2)").arg(menuName).arg(index);
    if (known) menu.SetItemTag(item, key);
    const int image = GetMenuImage(key);
    if (hasIcon) menu.SetItemIcon(item, image - 1);
    if (hasButton && toolbar)
        if (QAction* b = mToolbar::Button(toolbar, key)) b->setIcon(MenuImages::Icon(image - 1));
}

// Only rows with a command key are set up.
void InitMenus(TvxMenuIcon& menu, QToolBar* toolbar) {
    for (const MenuRow& r : Rows)
        if (!r.key.empty())
            SetMenuItem(menu, toolbar, Q(r.array), r.index, Q(r.key), r.button, r.icon);
}

int GetMenuImage(const QString& key) {
    return MenuImages::IndexOf(key);
}

// No value means the item is not listed, which differs from listed as disabled.
std::optional<bool> MenuUpdate::Item(const QString& name) const {
    for (const auto& [n, on] : items)
        if (n == name) return on;
    return std::nullopt;
}

std::optional<bool> MenuUpdate::Button(const QString& key) const {
    for (const auto& [k, on] : buttons)
        if (k == key) return on;
    return std::nullopt;
}

MenuUpdate ComputeMenus(const MenuInputs& in) {
    MenuUpdate out;
    // "Recent" is always available, and when no check is supplied every key counts as available.
    auto available = [&](const QString& key) {
        return key == QLatin1String("Recent") || !in.available || in.available(key);
    };
    QStringList set;
    for (const EnableRow& e : kEnabling) {
        const QString item = Q(e.item);
        const MenuRow* row = RowOfItem(item);
        // Enabled when the game condition holds and, if the item has a row, its command's work is
        // present.
        const bool on = Holds(e.when, in) && (!row || available(Q(row->key)));
        out.items.append({item, on});
        set << item;
        if (!e.button.empty()) out.buttons.append({Q(e.button), on});
    }
    // Everything else is always enabled, unless its work is not there.
    for (const MenuRow& r : Rows) {
        // Stop is left out entirely, so its state is set by other code.
        if (r.key.empty() || r.key == "Stop") continue;
        const QString item = ItemName(r.array, r.index);
        // Items already given a state above are skipped, so each item appears once.
        if (!set.contains(item)) out.items.append({item, available(Q(r.key))});
    }
    for (int row = 1; row <= mToolbar::ButtonCount; ++row) {
        const QString key = mToolbar::GetToolButton(row).Key;
        // A button already listed is skipped whether it was on or off, since the optional tests
        // only for presence.
        if (key == QLatin1String("Stop") || out.Button(key)) continue;
        out.buttons.append({key, available(key)});
    }
    // Only 0 or 1 sets the pressed state; any other value leaves it empty, and the toolbar button
    // keeps its state.
    out.autoPlayChecked = in.autoPlayOption != 0;
    if (in.autoPlayOption == 1) out.autoPlayPressed = true;
    if (in.autoPlayOption == 0) out.autoPlayPressed = false;
    out.viewToolbarChecked = in.showToolbarOption != 0;
    return out;
}

// Enabling comes first, then the check marks.
void ApplyMenus(const MenuUpdate& update, TvxMenuIcon& menu, QToolBar* toolbar) {
    for (const auto& [item, on] : update.items) menu.SetItemEnabled(item, on);
    if (toolbar)
        for (const auto& [key, on] : update.buttons)
            if (QAction* b = mToolbar::Button(toolbar, key)) b->setEnabled(on);
    ApplyOptionMarks(update, menu, toolbar);
}

void ApplyOptionMarks(const MenuUpdate& update, TvxMenuIcon& menu, QToolBar* toolbar) {
    if (QAction* a = menu.Action(QStringLiteral("mGame(4)"))) a->setChecked(update.autoPlayChecked);
    if (QAction* a = menu.Action(QStringLiteral("mGame(11)")))
        a->setChecked(update.viewToolbarChecked);
    if (!toolbar) return;
    // The button is touched only when the update carries a pressed state.
    if (update.autoPlayPressed)
        if (QAction* b = mToolbar::Button(toolbar, QStringLiteral("AutoPlay")))
            b->setChecked(*update.autoPlayPressed);
}

} // namespace mMenu

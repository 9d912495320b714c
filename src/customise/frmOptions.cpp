#include "frmOptions.h"

#include "CustomiseHooks.h"
#include "DialogGeometry.h"
#include "MenuImages.h"
#include "Prompter.h"
#include "cFunc.h"
#include "cSound.h"
#include "mOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <array>

using DialogGeometry::Twips;

namespace {

// The recent lists as the settings number them.
constexpr int kPlayed = 0;
constexpr int kSaved = 1;
constexpr int kOpened = 2;

constexpr int kRanges = 15;

// The places of the table are within the whole tab control, its tab strip included; a page
// starts below the strip.
constexpr int kStripTwips = 420;

QRect InPage(int x, int y, int w, int h) {
    return Twips(x, std::max(0, y - kStripTwips), w, h);
}

QLabel* Text(QWidget* page, const char* name, const QString& text, int x, int y, int w, int h,
             bool title) {
    auto* l = new QLabel(text, page);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(InPage(x, y, w, h));
    l->setWordWrap(!title);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (title) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QCheckBox* Check(QWidget* page, const char* name, const QString& text, int x, int y, int w) {
    auto* c = new QCheckBox(text, page);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(InPage(x, y, w, 300));
    return c;
}

QPushButton* ClearButton(QWidget* page, const char* name, int x, int y) {
    return DialogGeometry::Button(page, name, QStringLiteral("Clear Now"), InPage(x, y, 960, 465));
}

// A check box and the option it writes: 1 checked, 0 not.
struct OptionBox {
    QCheckBox* frmOptions::*box;
    qint16 (*get)();
    bool (*set)(qint16);
};

constexpr std::array<OptionBox, 7> kBoxes{{
    {&frmOptions::chkTime, mOptions::GetShowTime, mOptions::SetShowTime},
    {&frmOptions::chkMoves, mOptions::GetShowMoves, mOptions::SetShowMoves},
    {&frmOptions::chkScore, mOptions::GetShowScore, mOptions::SetShowScore},
    {&frmOptions::chkCardsLeft, mOptions::GetShowCardsLeft, mOptions::SetShowCardsLeft},
    {&frmOptions::chkGameSave, mOptions::GetGameSave, mOptions::SetGameSave},
    {&frmOptions::chkInc, mOptions::GetEnableInc, mOptions::SetEnableInc},
    {&frmOptions::chkFin, mOptions::GetEnableFin, mOptions::SetEnableFin},
}};

// The "Recent List" tab: a title, a text and a "Clear Now" button per recent list.
struct RecentRow {
    const char* titleName;
    const char* title;
    int titleY;
    const char* labelName;
    const char* label;
    int labelX, labelY;
    const char* buttonName;
    int buttonX, buttonY;
    QPushButton* frmOptions::*button;
    int type;
};

constexpr std::array<RecentRow, 3> kRecentRows{{
    {"Label7", "Clear Recently Saved List", 630, "Label8",
     "Clear Recent List containing info of all recently saved games.", 405, 900, "cmdrSave", 3915,
     765, &frmOptions::cmdrSave, kSaved},
    {"Label9", "Clear Recently Opened List", 1620, "Label10",
     "Clear Recent List containing info of all recently opened games.", 450, 1845, "cmdrOpen", 3915,
     1665, &frmOptions::cmdrOpen, kOpened},
    {"Label11", "Clear Recently Played List", 2565, "Label12",
     "Clear Recent List containing info of all recently played games.", 450, 2835, "cmdrPlay", 3870,
     2655, &frmOptions::cmdrPlay, kPlayed},
}};

// The places and widths were chosen for one font; in a wider one a one-line text grows to the
// width it needs, and the tabs and the dialog widen by what the widest page then lacks, "Close"
// keeping its place at the right. The lines stay where they were.
void FitToTexts(QDialog* dialog, QTabWidget* tabs, QPushButton* close) {
    constexpr int kRoom = 12; // the page's frame and a little air at its right
    int widest = 0;
    for (int i = 0; i < tabs->count(); ++i) {
        for (QWidget* w : tabs->widget(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const auto* label = qobject_cast<QLabel*>(w);
            if (label && label->wordWrap()) continue;
            const int need = w->sizeHint().width();
            if (need > w->width()) w->resize(need, w->height());
            widest = std::max(widest, w->x() + w->width());
        }
    }
    const int more = widest + kRoom - tabs->width();
    if (more <= 0) return;
    tabs->resize(tabs->width() + more, tabs->height());
    close->move(close->x() + more, close->y());
    dialog->setFixedSize(dialog->width() + more, dialog->height());
}

} // namespace

frmOptions::frmOptions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    DialogGeometry::MakeFixed(this, 5520, 4440);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(Twips(135, 135, 5265, 3705));
    auto* general = new QWidget;
    auto* random = new QWidget;
    auto* autoSave = new QWidget;
    auto* recent = new QWidget;
    SSTab1->addTab(general, QStringLiteral("General"));
    SSTab1->addTab(random, QStringLiteral("Random "));
    SSTab1->addTab(autoSave, QStringLiteral("AutoSave"));
    SSTab1->addTab(recent, QStringLiteral("Recent List"));

    Text(general, "Label13", QStringLiteral("Display Options"), 360, 675, 4500, 255, true);
    chkTime = Check(general, "chkTime", QStringLiteral("Show Game Time "), 675, 990, 3500);
    chkScore = Check(general, "chkScore", QStringLiteral("Show Game Score"), 675, 1350, 3500);
    chkMoves = Check(general, "chkMoves", QStringLiteral("Show Game Moves"), 675, 1710, 3500);
    chkCardsLeft =
        Check(general, "chkCardsLeft", QStringLiteral("Show Cards Left"), 675, 2070, 3500);
    Text(general, "Label2", QStringLiteral("While exiting the Game"), 360, 2610, 4500, 255, true);
    chkGameSave = Check(general, "chkGameSave",
                        QStringLiteral("Save unfinished game and restart it in next session"), 630,
                        2880, 4560);

    Text(random, "Label3", QStringLiteral("Random Range Selection"), 405, 720, 4500, 255, true);
    Text(random, "Label1", QStringLiteral("Select Random Range "), 675, 1260, 3000, 255, false);
    imcRange = new QComboBox(random);
    imcRange->setObjectName(QStringLiteral("imcRange"));
    imcRange->setGeometry(InPage(675, 1575, 2445, 330));
    Text(random, "Label4",
         QStringLiteral("When you select a game with random game number, radom generator will "
                        "generate a game number between 0 and this number."),
         450, 2340, 4500, 700, false);

    Text(autoSave, "Label14", QStringLiteral("AutoSave Options"), 405, 675, 4500, 255, true);
    chkInc =
        Check(autoSave, "chkInc", QStringLiteral("Enable Incomplete AutoSave"), 405, 1125, 4500);
    Text(autoSave, "Label5",
         QStringLiteral("If this option is enabled then it will save all lost or unfinised games "
                        "to Incomplete AutoSave folder. "),
         405, 1440, 4600, 700, false);
    chkFin = Check(autoSave, "chkFin", QStringLiteral("Enable Finished AutoSave"), 405, 2250, 4500);
    Text(autoSave, "Label6",
         QStringLiteral("If this option is enabled then it will save all Won games to Finished "
                        "AutoSave folder. "),
         405, 2610, 4600, 700, false);

    for (const RecentRow& r : kRecentRows) {
        Text(recent, r.titleName, QLatin1String(r.title), 270, r.titleY, 3500, 255, true);
        Text(recent, r.labelName, QLatin1String(r.label), r.labelX, r.labelY, 3400, 500, false);
        QPushButton* b = ClearButton(recent, r.buttonName, r.buttonX, r.buttonY);
        this->*r.button = b;
        connect(b, &QPushButton::clicked, this, [this, type = r.type] { ClearRecentList(type); });
    }

    cmdClose = DialogGeometry::Button(this, "cmdClose", QStringLiteral("Close"),
                                      Twips(4230, 3960, 1095, 375));

    // The Load: the controls show the settings before any of their events is connected, so
    // showing them writes nothing.
    FillRangeCombo();
    for (const OptionBox& o : kBoxes) {
        QCheckBox* box = this->*o.box;
        box->setChecked(o.get() == 1);
        // A write the store refused (the player is told) puts the box back to what is stored.
        connect(box, &QCheckBox::clicked, this, [box, o](bool on) {
            if (!o.set(on ? 1 : 0)) box->setChecked(o.get() == 1);
        });
    }
    // A stored position outside the list selects nothing; the setting stays as it is.
    const int range = mOptions::GetRangeIndex();
    imcRange->setCurrentIndex(range >= 1 && range <= kRanges ? range - 1 : -1);
    connect(imcRange, &QComboBox::activated, this, &frmOptions::imcRange_Click);
    UpdateClearButtons();
    connect(cmdClose, &QPushButton::clicked, this, &frmOptions::cmdClose_Click);
    DialogGeometry::FitToFont(this);
    FitToTexts(this, SSTab1, cmdClose);

    if (gSound) gSound->Options();
}

QString frmOptions::RangeText(int i) {
    qint64 v = 1;
    for (int k = 0; k < i; ++k) v *= 10;
    // Grouped by three with the locale's separator, whatever the locale's own habit.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(v - 1);
}

void frmOptions::FillRangeCombo() {
    imcRange->clear();
    const QIcon icon = MenuImages::Icon(MenuImages::IndexOf(std::string_view("Q1")) - 1);
    for (int i = 1; i <= kRanges; ++i) imcRange->addItem(icon, RangeText(i));
}

void frmOptions::UpdateClearButtons() {
    for (const RecentRow& r : kRecentRows)
        (this->*r.button)->setEnabled(gFunc->GetMRUCount(r.type) > 0);
}

void frmOptions::ClearRecentList(int type) {
    if (!Prompter::Current().AskYesNo(
            QStringLiteral("Are you sure you want to clear this recent list ?")))
        return;
    // Refused by the store (the player is told): the list is as it was, and nothing says it
    // was cleared.
    if (!gFunc->ClearMRU(type)) return;
    Prompter::Current().Message(QStringLiteral("Successfully Cleared"),
                                Prompter::Icon::Information);
    UpdateClearButtons();
    CustomiseHooks::RefreshRecentMenus();
}

void frmOptions::imcRange_Click(int index) {
    if (index < 0 || index >= kRanges || mOptions::SetRangeIndex(qint16(index + 1))) return;
    // Refused by the store (the player is told): the list shows what is stored.
    const int range = mOptions::GetRangeIndex();
    imcRange->setCurrentIndex(range >= 1 && range <= kRanges ? range - 1 : -1);
}

void frmOptions::cmdClose_Click() {
    reject();
}

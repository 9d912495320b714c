/*
 * Helpers shared by the result dialogs. Create makes the list with its captions. AddRow then fills
 * each cell by handing the header caption to Cell, which picks the ScoreRecord field by that text,
 * so the captions given to Create decide what each column shows. Fill, CloseButton and LayOutTabs
 * build the controls and layout around the lists.
 */
#include "ResultList.h"

#include "SettingsSection.h"
#include "ShownText.h"
#include "StoredDate.h"
#include "cData.h"
#include "cScore.h"
#include "mCustomize.h"
#include "mFunc.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

namespace ResultList {

QTreeWidget* Create(QWidget* parent, const char* name, const QStringList& columns) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    // Sorting stays off, so rows keep the order in which AddRow adds them; the dialog decides the
    // ranking.
    list->setSortingEnabled(false);
    list->setHeaderLabels(columns);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->header()->setStretchLastSection(true);
    return list;
}

QString ShortDate(const QString& stored) {
    const auto when = ParseStoredDate(stored);
    // When ParseStoredDate gives nothing, the stored text comes back unchanged.
    return when ? QLocale().toString(when->date(), QLocale::ShortFormat) : stored;
}

QString CellText(const QString& text) {
    // Far longer than a game's name or a number the program writes (18 digits at most): only
    // its start is shown, of about the room a long name takes.
    constexpr int kMostShown = 64, kKept = 32;
    return ShownText(text, kMostShown, kKept);
}

// Captions are matched exactly and with case. "Date" prefers the parsed Day, falling back to
// parsing the stored text. "Game No." and "Game Number" both show GameNo.
QString Cell(const ScoreRecord& r, const QString& column) {
    if (column == QLatin1String("Game")) return CellText(r.GameName);
    if (column == QLatin1String("Player")) return CellText(r.Player);
    if (column == QLatin1String("Score")) return QString::number(r.Score);
    if (column == QLatin1String("Time")) return mFunc::FormatSeconds(r.Time);
    if (column == QLatin1String("Moves")) return QString::number(r.Moves);
    if (column == QLatin1String("Status")) return GetStatusText(r.Won);
    if (column == QLatin1String("Date"))
        return r.Day.isValid() ? QLocale().toString(r.Day, QLocale::ShortFormat)
                               : CellText(ShortDate(r.Date));
    if (column == QLatin1String("Game No.") || column == QLatin1String("Game Number"))
        return CellText(r.GameNo);
    return QString();
}

// Captions are read back from the header item, so any column order works. "S No." is caught here
// before Cell, which would give "" for it. With the default place it shows "0".
QTreeWidgetItem* AddRow(QTreeWidget* list, const ScoreRecord& r, int place) {
    auto* row = new QTreeWidgetItem(list);
    const QTreeWidgetItem* header = list->headerItem();
    for (int c = 0; c < list->columnCount(); ++c) {
        const QString column = header->text(c);
        row->setText(c,
                     column == QLatin1String("S No.") ? QString::number(place) : Cell(r, column));
    }
    return row;
}

void Emphasise(QTreeWidgetItem* row, int column) {
    // The column's own font is copied and only its weight changed, so its family and size stay as
    // they were.
    QFont font = row->font(column);
    font.setBold(true);
    row->setFont(column, font);
    row->setForeground(column, QColor(128, 0, 0));
}

QStringList PlayerNames() {
    QStringList names;
    // Empty slots are skipped, so list positions need not match slot numbers: with slot 1 empty
    // and slot 2 "Ann", "Ann" is entry 0.
    for (int slot = 1; slot <= SettingsSection::PlayerSlots; ++slot) {
        const QString name = mCustomize::GetPlayer(slot);
        if (!name.isEmpty()) names << name;
    }
    return names;
}

QStringList GameNames() {
    QStringList names;
    // Game ids run from 1 to TotalGames, and gData must be set before this is called.
    for (int gid = 1; gid <= gData->TotalGames(); ++gid) names << gData->GetGName(gid);
    return names;
}

void Fill(QComboBox* box, const QStringList& entries, const QString& select) {
    // Blocks the box's signals, so clearing, filling and choosing fire no selection handler.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(entries);
    // indexOf gives -1 when `select` is absent, and qMax turns that into the first entry.
    box->setCurrentIndex(qMax(0, int(entries.indexOf(select))));
}

QPushButton* CloseButton(QDialog* dialog) {
    auto* b = new QPushButton(QStringLiteral("Close"), dialog);
    b->setObjectName(QStringLiteral("cmdClose"));
    b->setDefault(true);
    // A click accepts the dialog, so it closes with QDialog::Accepted.
    QObject::connect(b, &QPushButton::clicked, dialog, &QDialog::accept);
    return b;
}

void LayOutTabs(QDialog* dialog, QTabWidget* pages, const QList<QPushButton*>& left,
                QPushButton* close) {
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : left) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close);
    // Passing the dialog to the layout's constructor installs it as the dialog's layout: pages
    // above, buttons below.
    auto* form = new QVBoxLayout(dialog);
    form->addWidget(pages);
    form->addLayout(buttons);
}

} // namespace ResultList

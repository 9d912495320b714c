#include "StatChart.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Won green and lost red on a pie; the series of bars and lines start after those two.
constexpr QRgb kSeriesColours[] = {0x2e7d32, 0xc62828, 0x1565c0, 0xef6c00, 0x6a1b9a};

QColor SeriesColour(int i) {
    return QColor(kSeriesColours[i % int(std::size(kSeriesColours))]);
}

// A whole step of 1, 2 or 5 times a power of ten that cuts the span into at most about five
// parts, so every tick is a whole number and none is written twice.
double TickStep(double span) {
    double step = 1;
    while (span / step > 5) {
        for (double f : {2.0, 2.5, 2.0}) {
            step *= f;
            if (span / step <= 5) break;
        }
    }
    return step;
}

// The categories are numbered from 1. Beyond ten of them a label for each would not fit under
// its bar or point (the axis then cuts every one to "..."), so only every step-th is labelled,
// the step 2, 5, 10, 20, ... that leaves about ten: 1, 5, 10, 15, ... for 30 days. Numbers of
// four digits and more leave room for about five.
int LabelStep(int categories) {
    const int most = categories < 1000 ? 10 : 5;
    for (int base = 1;; base *= 10)
        for (int m : {1, 2, 5})
            if (categories <= most * m * base) return m * base;
}

// At most this many places for bars, three pixels or so each on the session's chart. A session
// of 32,767 games drew a hundredth of a pixel per bar and took most of a second to build, so
// beyond this the games share places, and each place shows the bar of its games that stands
// furthest from nought, the one the eye would have picked out of them.
constexpr int kMostBarPlaces = 80;

int BarsPerPlace(int categories) {
    return std::max(1, (categories + kMostBarPlaces - 1) / kMostBarPlaces);
}

double At(const StatChart::Row& row, int column) {
    return column < row.size() ? row[column] : 0.0;
}

} // namespace

StatChart::StatChart(Kind kind, const QString& name, QWidget* parent)
    : QChartView(parent), kind_(kind) {
    setObjectName(name);
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(200, 150);
    chart()->setMargins(QMargins(2, 2, 2, 2));
    chart()->legend()->setAlignment(Qt::AlignBottom);
}

void StatChart::SetTable(const QVector<Row>& rows, const QStringList& labels) {
    rows_ = rows;
    labels_ = labels;
    pending_ = deferred_ && !isVisible();
    if (!pending_) Draw();
}

void StatChart::showEvent(QShowEvent* event) {
    if (std::exchange(pending_, false)) Draw();
    QChartView::showEvent(event);
}

void StatChart::Draw() {
    // Read only: the table is shared with the dialog's copy of it, and a write access would
    // copy all of it (32,768 rows on the session's chart) for nothing.
    const QVector<Row>& rows = rows_;
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    const int columns = int(labels_.size());

    if (kind_ == Kind::Pie) {
        auto* pie = new QPieSeries;
        const Row first = rows.isEmpty() ? Row{} : rows.first();
        for (int col = 0; col < columns; ++col) {
            QPieSlice* slice = pie->append(labels_[col], std::max(0.0, At(first, col)));
            slice->setColor(SeriesColour(col));
            // A slice of nothing would still draw its border as a line from the middle to the
            // edge; it keeps its place in the legend only.
            if (slice->value() > 0)
                slice->setBorderColor(SeriesColour(col));
            else
                slice->setPen(Qt::NoPen);
        }
        c->addSeries(pie);
        return;
    }

    // Category i (from 0) stands at x = i; its label sits under it. Bars of more categories
    // than there is room for share places, `per` to a place: place p stands at x = p.
    const int count = int(rows.size());
    const int per = kind_ == Kind::Bars ? BarsPerPlace(count) : 1;
    const int places = (count + per - 1) / per;
    auto* xAxis = new QCategoryAxis;
    xAxis->setObjectName(QStringLiteral("xAxis"));
    xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    xAxis->setRange(-0.5, std::max(places, 1) - 0.5);
    xAxis->setStartValue(-0.5);
    xAxis->setGridLineVisible(false);
    xAxis->setTruncateLabels(false);
    const int labelStep = LabelStep(count);
    for (int i = 0; i < count; ++i)
        if (i == 0 || (i + 1) % labelStep == 0)
            xAxis->append(QString::number(i + 1), (i - (per - 1) / 2.0) / per);
    auto* yAxis = new QValueAxis;
    double low = 0, high = 0;
    for (const Row& row : rows)
        for (double v : row) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    if (high <= low) high = low + 1;
    const double step = TickStep(high - low);
    low = std::floor(low / step) * step;
    high = std::ceil(high / step) * step;
    yAxis->setRange(low, high);
    yAxis->setTickCount(int(std::lround((high - low) / step)) + 1);
    yAxis->setLabelFormat(QStringLiteral("%.0f"));
    // The axis would rather cut a label of three digits to "..." than take room for it.
    yAxis->setTruncateLabels(false);
    c->addAxis(xAxis, Qt::AlignBottom);
    c->addAxis(yAxis, Qt::AlignLeft);

    if (kind_ == Kind::Bars) {
        auto* bars = new QBarSeries;
        for (int col = 0; col < columns; ++col) {
            auto* set = new QBarSet(labels_[col]);
            set->setColor(SeriesColour(col + 2));
            QList<qreal> values;
            values.reserve(places);
            for (int first = 0; first < count; first += per) {
                double shown = 0;
                for (int i = first; i < std::min(count, first + per); ++i)
                    if (std::abs(At(rows[i], col)) > std::abs(shown)) shown = At(rows[i], col);
                values.append(shown);
            }
            set->append(values);
            bars->append(set);
        }
        if (per > 1) bars->setBarWidth(0.9); // a place's bars close up, as a texture of them
        c->addSeries(bars);
        bars->attachAxis(xAxis);
        bars->attachAxis(yAxis);
        return;
    }

    // Lines over the category axis: point i sits in the middle of category i.
    for (int col = 0; col < columns; ++col) {
        auto* line = new QLineSeries;
        line->setName(labels_[col]);
        line->setColor(SeriesColour(col + 2));
        line->setPointsVisible(true);
        for (int row = 0; row < rows.size(); ++row)
            if (col < rows[row].size()) line->append(row, rows[row][col]);
        c->addSeries(line);
        line->attachAxis(xAxis);
        line->attachAxis(yAxis);
    }
}

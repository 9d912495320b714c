#pragma once

#include <QChartView>
#include <QStringList>
#include <QVector>

// A statistics chart drawn from a table of values: one row per category, one column per
// series, a label per series. The table is kept as given, so what a chart shows can be read
// back without looking at its drawing.
class StatChart : public QChartView {
    Q_OBJECT
public:
    // Pie: the first row's values as slices (won and lost). Bars: one bar set per series,
    // one group per row, or per a few rows where there are more than the chart has room for.
    // Lines: one line per series, one point per row.
    enum class Kind { Pie, Bars, Lines };
    // A row without values is an empty category (the place of a game not yet played).
    using Row = QVector<double>;

    StatChart(Kind kind, const QString& name, QWidget* parent = nullptr);

    void SetTable(const QVector<Row>& rows, const QStringList& labels);
    // Draws a table given while the chart is not in sight only once it is shown: a chart of
    // tens of thousands of bars took seconds to build, on a page the player may never open.
    void SetDrawnWhenShown(bool deferred) { deferred_ = deferred; }
    const QVector<Row>& Rows() const { return rows_; }
    const QStringList& Labels() const { return labels_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Draw();

    Kind kind_;
    QVector<Row> rows_;
    QStringList labels_;
    bool deferred_ = false;
    bool pending_ = false; // a table given that is not drawn yet
};

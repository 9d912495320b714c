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
    // one group per row. Lines: one line per series, one point per row.
    enum class Kind { Pie, Bars, Lines };
    // A row without values is an empty category (the place of a game not yet played).
    using Row = QVector<double>;

    StatChart(Kind kind, const QString& name, QWidget* parent = nullptr);

    void SetTable(const QVector<Row>& rows, const QStringList& labels);
    const QVector<Row>& Rows() const { return rows_; }
    const QStringList& Labels() const { return labels_; }

private:
    void Draw();

    Kind kind_;
    QVector<Row> rows_;
    QStringList labels_;
};

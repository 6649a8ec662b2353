#pragma once

// A report chart as a small widget: laid out by the report engine to the widget's size and
// painted as a page is, so a window shows the very chart its report prints. A click says which
// category's bar or point it fell on.

#include "Chart.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace reports {

class TextMeasure;

class ChartView : public QWidget {
    Q_OBJECT
public:
    // `locale`: how the value axis reads its money.
    ChartView(ChartData chart, const QLocale& locale, QWidget* parent = nullptr);
    ~ChartView() override;

    const ChartData& chart() const { return m_chart; }
    // The chart laid out at the widget's present size, in points from its top left corner.
    const std::vector<PageItem>& items();
    // The category under a point of the widget (pixels); none off every bar and point.
    std::optional<int> categoryAt(QPoint at);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A click on the chart: the category of the bar or point under it, if any.
    void clicked(std::optional<int> category);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    qreal pixelsPerPoint() const;

    ChartData m_chart;
    QLocale m_locale;
    std::unique_ptr<TextMeasure> m_measure;
    std::vector<PageItem> m_items;
    QSize m_laidOutFor;
};

} // namespace reports

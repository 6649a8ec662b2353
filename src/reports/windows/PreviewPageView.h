#pragma once

// One prepared page drawn on white paper at the preview's zoom.

#include "ReportPage.h"

#include <QWidget>

namespace reports {

class PreviewPageView : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPageView(QWidget* parent = nullptr);

    // page may be nullptr (no page yet); it must outlive its showing here.
    void setPage(const ReportPage* page, const QSizeF& pageSizePoints);
    void setZoom(int percent);
    int zoom() const { return m_zoom; }
    const ReportPage* page() const { return m_page; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal pixelsPerPoint() const;
    void updateSize();

    const ReportPage* m_page = nullptr;
    QSizeF m_pageSize = QSizeF(612, 792);
    int m_zoom = 100;
};

} // namespace reports

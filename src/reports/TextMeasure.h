#pragma once

// Measures and wraps text in report fonts at 72 dots per inch, so one pixel is one point of the
// page whatever screen or printer the page is later painted on. Needs a QGuiApplication.

#include "PageItem.h"

#include <QFont>
#include <QImage>
#include <QStringList>

#include <memory>
#include <vector>

class QFontMetricsF;

namespace reports {

class TextMeasure {
public:
    TextMeasure();
    ~TextMeasure();

    // The font a renderer draws `style` with; the point size is the page's.
    static QFont fontFor(const FontStyle& style);

    qreal lineSpacing(const FontStyle& font);
    qreal width(const QString& text, const FontStyle& font);
    // `text` cut to `width` with an ellipsis at its end; whole when it fits.
    QString elided(const QString& text, const FontStyle& font, qreal width);
    // Lines no wider than `width`: paragraphs at line breaks ("\r\n", "\n" or "\r"), then words
    // at spaces; a word wider than a line is broken between characters.
    QStringList wrap(const QString& text, const FontStyle& font, qreal width);

    // Formatted text (the rich text a text editor keeps, or plain text) laid out no wider than
    // `width` in `font` where it sets nothing else: one run per stretch of a line in one style,
    // placed from the text's top left corner on a common baseline per line. `height` gets the
    // height of the whole text.
    struct Run {
        QRectF rect;
        QString text;
        FontStyle font;
    };
    std::vector<Run> layoutRichText(const QString& text, const FontStyle& font, qreal width,
                                    qreal& height);

private:
    const QFontMetricsF& metrics(const FontStyle& font);

    QImage m_device;
    std::vector<std::pair<FontStyle, std::unique_ptr<QFontMetricsF>>> m_metrics;
};

} // namespace reports

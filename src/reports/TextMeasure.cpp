#include "TextMeasure.h"

#include <QFontMetricsF>
#include <QRegularExpression>

namespace reports {

namespace {

constexpr int kDotsPerMeterAt72Dpi = 2835; // 72 / 0.0254

void breakLongWord(const QString& word, const QFontMetricsF& metrics, qreal width,
                   QStringList& lines, QString& line)
{
    for (const QChar ch : word) {
        const QString longer = line + ch;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = ch;
        } else {
            line = longer;
        }
    }
}

void wrapParagraph(const QString& paragraph, const QFontMetricsF& metrics, qreal width,
                   QStringList& lines)
{
    QString line;
    const QStringList words = paragraph.split(u' ', Qt::SkipEmptyParts);
    for (const QString& word : words) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (metrics.horizontalAdvance(longer) <= width) {
            line = longer;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        line.clear();
        if (metrics.horizontalAdvance(word) <= width)
            line = word;
        else
            breakLongWord(word, metrics, width, lines, line);
    }
    lines << line;
}

} // namespace

TextMeasure::TextMeasure()
    : m_device(1, 1, QImage::Format_ARGB32)
{
    m_device.setDotsPerMeterX(kDotsPerMeterAt72Dpi);
    m_device.setDotsPerMeterY(kDotsPerMeterAt72Dpi);
}

TextMeasure::~TextMeasure() = default;

QFont TextMeasure::fontFor(const FontStyle& style)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(style.pointSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    // Unhinted outlines scale linearly, so text wraps on paper where it wrapped in layout.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

const QFontMetricsF& TextMeasure::metrics(const FontStyle& font)
{
    for (const auto& [style, metrics] : m_metrics) {
        if (style == font)
            return *metrics;
    }
    m_metrics.emplace_back(font, std::make_unique<QFontMetricsF>(fontFor(font), &m_device));
    return *m_metrics.back().second;
}

qreal TextMeasure::lineSpacing(const FontStyle& font)
{
    return metrics(font).lineSpacing();
}

QStringList TextMeasure::wrap(const QString& text, const FontStyle& font, qreal width)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    const QFontMetricsF& fontMetrics = metrics(font);
    QStringList lines;
    for (const QString& paragraph : text.split(lineBreak))
        wrapParagraph(paragraph, fontMetrics, width, lines);
    return lines;
}

} // namespace reports

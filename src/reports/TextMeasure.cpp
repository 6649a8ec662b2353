/*
 * Measures, wraps and lays out report text against a 1×1 image set to 72 dots per inch, so every
 * width and height comes out in page points. Font metrics are built on first use for each
 * FontStyle and kept for the object's life; every method, the rich-text layout included, reads
 * them through metrics(). Plain text is wrapped greedily by words, then by characters for a word
 * wider than the line. Formatted text is laid out by a text document and cut into runs, one per
 * stretch of a line in one character format, each placed with the metrics of its own style.
 */
#include "TextMeasure.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace reports {

namespace {

constexpr int kDotsPerMeterAt72Dpi = 2835; // 72 / 0.0254

// Appends the word's characters to `line` one at a time; when a character would push a non-empty
// line past `width`, the line is closed and that character starts the next. A single character
// wider than `width` still gets a line of its own, so the loop always advances. The last partial
// line is left in `line` for the caller to continue.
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

// Each word joins the current line after one space while the whole line fits; otherwise the line
// is pushed and the word starts afresh, broken by characters when it alone is too wide. Runs of
// spaces collapse because empty parts are skipped.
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
    // The final line is always pushed, so an empty paragraph yields one empty line and a blank
    // line in the text keeps its height.
    lines << line;
}

} // namespace

TextMeasure::TextMeasure()
    : m_device(1, 1, QImage::Format_ARGB32)
{
    // 2835 dots per meter rounds to a logical 72 dots per inch, which makes one device pixel one
    // point.
    m_device.setDotsPerMeterX(kDotsPerMeterAt72Dpi);
    m_device.setDotsPerMeterY(kDotsPerMeterAt72Dpi);
}

TextMeasure::~TextMeasure() = default;

QFont TextMeasure::fontFor(const FontStyle& style)
{
    // An empty family falls back to one fixed family rather than to the platform's default font.
    QFont font(style.family.isEmpty() ? QStringLiteral("DejaVu Sans") : style.family);
    font.setPointSizeF(style.pointSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(style.strikeOut);
    // Unhinted outlines scale linearly, so text wraps on paper where it wrapped in layout.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

qreal TextMeasure::width(const QString& text, const FontStyle& font)
{
    return metrics(font).horizontalAdvance(text);
}

QString TextMeasure::elided(const QString& text, const FontStyle& font, qreal width)
{
    return metrics(font).elidedText(text, Qt::ElideRight, width);
}

// Linear search comparing whole FontStyle values; a style not seen yet gets its metrics made once
// and appended. The metrics sit behind unique_ptr, so a reference returned earlier stays valid
// when the vector reallocates.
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
    // "\r\n" is tried before "\r", so a CR LF pair splits once instead of leaving an empty
    // paragraph between its two characters.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    const QFontMetricsF& fontMetrics = metrics(font);
    QStringList lines;
    for (const QString& paragraph : text.split(lineBreak))
        wrapParagraph(paragraph, fontMetrics, width, lines);
    return lines;
}

namespace {

// Starts from the caller's base style and takes size, weight, italic and family from the
// fragment's format only where the format sets them; a weight of DemiBold or heavier reads as
// bold, so Medium stays regular.
FontStyle styleOf(const QTextCharFormat& format, const FontStyle& base)
{
    FontStyle style = base;
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        style.pointSize = format.fontPointSize();
    if (format.hasProperty(QTextFormat::FontWeight))
        style.bold = format.fontWeight() >= QFont::DemiBold;
    if (format.hasProperty(QTextFormat::FontItalic))
        style.italic = format.fontItalic();
    style.underline = format.fontUnderline();
    style.strikeOut = format.fontStrikeOut();
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty())
            style.family = families.first();
    }
    return style;
}

} // namespace

std::vector<TextMeasure::Run>
TextMeasure::layoutRichText(const QString& text, const FontStyle& font, qreal width, qreal& height)
{
    // A fresh document per call, laid out on the 72-dpi image so its positions are in points like
    // every other measure; a zero margin puts the text's top left corner at the origin.
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&m_device);
    document.setDocumentMargin(0);
    document.setDefaultFont(fontFor(font));
    // Text the heuristic judges plain is set as plain text, so characters such as '<' show as
    // written.
    if (Qt::mightBeRichText(text))
        document.setHtml(text);
    else
        document.setPlainText(text);
    // Laid out with the outlines it is drawn with, so each run ends where the next begins.
    QTextCursor everything(&document);
    everything.select(QTextCursor::Document);
    QTextCharFormat unhinted;
    unhinted.setFontHintingPreference(QFont::PreferNoHinting);
    everything.mergeCharFormat(unhinted);
    document.setTextWidth(width);
    // The height of the whole laid-out document, including the spacing between blocks, not a sum
    // of run heights.
    height = document.documentLayout()->documentSize().height();

    std::vector<Run> runs;
    // For each line of each visible block, every fragment of the block is clipped to that line's
    // span, so a fragment that wraps yields one run on each line it touches.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout || !block.isVisible())
            continue;
        const QPointF origin = layout->position();
        const QString blockText = block.text();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int lineStart = line.textStart();
            const int lineEnd = lineStart + line.textLength();
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid())
                    continue;
                // Fragment positions count from the document's start; subtracting the block's
                // position makes them comparable with the line's offsets within the block.
                const int fragmentStart = fragment.position() - block.position();
                const int start = std::max(lineStart, fragmentStart);
                int end = std::min(lineEnd, fragmentStart + fragment.length());
                // Blanks where the line breaks are not drawn, nor underlined.
                if (end == lineEnd) {
                    while (end > start && blockText.at(end - 1).isSpace())
                        --end;
                }
                if (start >= end)
                    continue;
                QString piece = blockText.mid(start, end - start);
                // Line separators, such as a hard break in HTML, and tabs are shown as plain
                // spaces; the run's width still comes from the layout below.
                piece.replace(QChar::LineSeparator, u' ').replace(u'\t', u' ');
                // A piece of only blanks has nothing to draw and makes no run.
                if (piece.trimmed().isEmpty())
                    continue;
                const FontStyle style = styleOf(fragment.charFormat(), font);
                const QFontMetricsF& pieceMetrics = metrics(style);
                // X positions come from the laid-out line itself, so alignment and indents are
                // kept. The top aligns this piece's ascent to the line's baseline: on a line at y
                // 0 with ascent 12, a piece whose font ascent is 8 starts at y 4, so mixed sizes
                // share one baseline.
                const qreal left = line.cursorToX(start);
                const qreal right = line.cursorToX(end);
                runs.push_back(
                    {QRectF(origin.x() + left,
                            origin.y() + line.y() + line.ascent() - pieceMetrics.ascent(),
                            right - left, pieceMetrics.height()),
                     piece, style});
            }
        }
    }
    return runs;
}

} // namespace reports

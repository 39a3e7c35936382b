// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/laid_out_text.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QHashFunctions>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace portna {

struct LaidOutTexts::Laid {
    QTextLayout layout;
    qreal top = 0;  // from the rectangle's top
    bool clip = false;
};

namespace {

// Enough for every name, question and caption the windows show at once and
// the next ones, at each of their faces.
constexpr qsizetype kept_texts = 400;

// Where a line begins across the rectangle.
qreal line_x(const QTextLine& line, const QRect& rect, int flags)
{
    return (flags & Qt::AlignHCenter) ? (rect.width() - line.horizontalAdvance()) / 2 : 0;
}

}  // namespace

size_t qHash(const LaidOutTexts::Key& key, size_t seed)
{
    return qHashMulti(seed, key.text, key.flags, key.size.width(), key.size.height(), key.font.pointSizeF(), key.dpi);
}

LaidOutTexts::LaidOutTexts() : laid_(kept_texts) {}

LaidOutTexts::~LaidOutTexts() = default;

const LaidOutTexts::Laid* LaidOutTexts::laid_out(const QFont& font, const QRect& rect, int flags,
                                                 Qt::LayoutDirection direction, int dpi, const QString& text)
{
    const bool wrap = flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere);
    const bool single = flags & Qt::TextSingleLine;
    if (text.isEmpty() || rect.isEmpty() || (direction == Qt::RightToLeft && !(flags & Qt::TextForceLeftToRight))
        || (flags & Qt::TextForceRightToLeft)
        || (flags & (Qt::AlignRight | Qt::AlignJustify | Qt::TextJustificationForced | Qt::TextDontClip
                     | Qt::TextWrapAnywhere | Qt::TextDontPrint))
        || font.underline() || font.strikeOut() || font.overline()
        || text.contains(u'&') || text.contains(u'\t') || text.contains(u'\r') || text.contains(QChar(0x9c)))
        return nullptr;

    if (flags & Qt::TextForceLeftToRight)
        direction = Qt::LeftToRight;
    Key key{text, font, flags, direction, rect.size(), dpi};
    if (const Laid* laid = laid_.object(key))
        return laid;
    QString shown = text;
    shown.replace(u'\n', single ? QChar(u' ') : QChar(QChar::LineSeparator));
    auto made = std::make_unique<Laid>();
    QTextLayout& layout = made->layout;
    layout.setText(shown);
    layout.setFont(font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    // Line by line as drawText sets them: on whole pixels, the font's
    // leading between, none past the rectangle's bottom.
    const qreal line_width = wrap ? std::max<qreal>(0, rect.width()) : 0x01000000;
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    qreal width = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(line_width);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
        if (height >= rect.height())
            break;
    }
    layout.endLayout();
    if (flags & Qt::AlignBottom)
        made->top = rect.height() - height;
    else if (flags & Qt::AlignVCenter)
        made->top = (rect.height() - height) / 2;
    const qreal x = (flags & Qt::AlignHCenter) ? (rect.width() - width) / 2 : 0;
    made->clip = !QRectF(QPointF(), rect.size()).contains(QRectF(x, made->top, width, height));
    const Laid* laid = made.get();
    if (!laid_.insert(key, made.release()))
        return nullptr;
    return laid;
}

bool LaidOutTexts::draw(QPainter& painter, const QRect& rect, int flags, const QString& text)
{
    if (painter.pen().style() == Qt::NoPen)
        return false;
    const Laid* laid = laid_out(painter.font(), rect, flags, painter.layoutDirection(),
                                painter.device() ? painter.device()->logicalDpiY() : 0, text);
    if (!laid)
        return false;
    if (laid->clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    for (int i = 0; i < laid->layout.lineCount(); ++i) {
        const QTextLine line = laid->layout.lineAt(i);
        line.draw(&painter, QPointF(rect.x() + line_x(line, rect, flags), rect.y() + laid->top));
    }
    if (laid->clip)
        painter.restore();
    return true;
}

std::optional<QRegion> LaidOutTexts::changed(const QFont& font, const QPaintDevice& device, const QRect& rect,
                                             int flags, Qt::LayoutDirection direction, const QString& from,
                                             const QString& to)
{
    if (from == to)
        return QRegion();
    // Measured on the device, as a painter's font is: laid out from the
    // font alone, a text may break into other lines.
    const QFont on_device(font, &device);
    const int dpi = device.logicalDpiY();
    // Each glyph where it is painted, its font, and the box of its ink.
    struct Placed {
        QRawFont font;
        quint32 glyph;
        QPointF at;
        QRectF ink;
        bool operator==(const Placed& other) const
        {
            return glyph == other.glyph && at == other.at && font == other.font;
        }
    };
    const auto placed = [&](const QString& text) -> std::optional<std::vector<Placed>> {
        const Laid* laid = laid_out(on_device, rect, flags, direction, dpi, text);
        if (!laid)
            return std::nullopt;
        std::vector<Placed> glyphs;
        for (int i = 0; i < laid->layout.lineCount(); ++i) {
            const QTextLine line = laid->layout.lineAt(i);
            const QPointF origin(rect.x() + line_x(line, rect, flags), rect.y() + laid->top);
            for (const QGlyphRun& run : line.glyphRuns()) {
                const QList<quint32> indexes = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                const QRawFont raw = run.rawFont();
                for (qsizetype g = 0; g < indexes.size(); ++g) {
                    const QPointF at = origin + positions[g];
                    QRectF ink = raw.boundingRect(indexes[g]).translated(at);
                    if (laid->clip)
                        ink &= QRectF(rect);
                    glyphs.push_back({raw, indexes[g], at, ink});
                }
            }
        }
        return glyphs;
    };
    const std::optional<std::vector<Placed>> before = placed(from);
    const std::optional<std::vector<Placed>> after = placed(to);
    if (!before || !after)
        return std::nullopt;
    // The antialiased edge, and hinting at the device's own pixels, reach
    // past the outline's box; two pixels more are always enough.
    constexpr int margin = 2;
    QRegion region;
    const auto add_missing = [&](const std::vector<Placed>& glyphs, const std::vector<Placed>& in) {
        for (const Placed& p : glyphs) {
            if (!p.ink.isEmpty() && std::ranges::find(in, p) == in.end())
                region |= p.ink.toAlignedRect().adjusted(-margin, -margin, margin, margin);
        }
    };
    add_missing(*before, *after);
    add_missing(*after, *before);
    return region;
}

}  // namespace portna

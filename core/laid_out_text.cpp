// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/laid_out_text.h"

#include "core/device_pixels.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QHashFunctions>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace portna {

// A glyph where it is painted, from the rectangle's top-left, its font, and the box of its ink.
struct PlacedGlyph {
    QRawFont font;
    quint32 glyph;
    QPointF at;
    QRectF ink;
    QString face;  // the family and style of its font, whose glyph it is
    bool operator==(const PlacedGlyph& other) const
    {
        return glyph == other.glyph && at == other.at && font == other.font;
    }
};

struct LaidOutTexts::Laid {
    QTextLayout layout;
    qreal top = 0;  // from the rectangle's top
    bool clip = false;
    // Round the ink of all its glyphs, from the rectangle's top-left, once asked for.
    mutable std::optional<QRectF> ink;
    // Its glyphs, once asked for: a status line's new text is the old one at
    // its next change.
    mutable std::optional<std::vector<PlacedGlyph>> glyphs;
};

struct LaidOutTexts::Painted {
    // The pixels the text changed, as painted, from the device pixel the
    // text begins in.
    QImage pixels;
    QPoint at;
};

namespace {

// Enough for every name, question and caption the windows show at once and
// the next ones, at each of their faces.
constexpr qsizetype kept_texts = 400;
// Room for the pixels of every name a drill shows on both faces of its
// buttons (with the focus and without), counted in device-independent
// pixels: about 4 KB each, 12 KB at a scale of 1.75.
constexpr qsizetype kept_pixel_bytes = 448 * 1024;

// The kept pixels onto the image from `at` on.
void copy_onto(QImage& image, QPoint at, const QImage& pixels)
{
    const auto row = size_t(pixels.width()) * sizeof(quint32);
    const qsizetype line = image.bytesPerLine();
    const qsizetype from_line = pixels.bytesPerLine();
    uchar* to = image.bits() + at.y() * line + at.x() * qsizetype(sizeof(quint32));
    const uchar* from = pixels.constBits();
    for (int y = 0; y < pixels.height(); ++y, to += line, from += from_line)
        std::memcpy(to, from, row);
}

size_t hash_of(const QImage& image, const QRect& box)
{
    size_t h = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        h = qHashBits(image.constScanLine(y) + box.left() * 4, size_t(box.width()) * 4, h);
    return h;
}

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

size_t qHash(const LaidOutTexts::PaintedKey& key, size_t seed)
{
    return qHashMulti(seed, key.laid, key.color, key.offset.x(), key.offset.y(), key.background, key.glyph, key.face);
}

LaidOutTexts::LaidOutTexts() : laid_(kept_texts), painted_(kept_pixel_bytes) {}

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

bool LaidOutTexts::draw(QPainter& painter, const QRect& rect, int flags, const QString& text, bool keep)
{
    if (painter.pen().style() == Qt::NoPen)
        return false;
    const Laid* laid = laid_out(painter.font(), rect, flags, painter.layoutDirection(),
                                painter.device() ? painter.device()->logicalDpiY() : 0, text);
    if (!laid)
        return false;
    const Key key{text, painter.font(), flags,
                  (flags & Qt::TextForceLeftToRight) ? Qt::LeftToRight : painter.layoutDirection(), rect.size(),
                  painter.device() ? painter.device()->logicalDpiY() : 0};
    if (keep && paint_kept(painter, *laid, key, rect, flags))
        return true;
    if (paint_in_part(painter, *laid, rect, flags, keep ? &key : nullptr))
        return true;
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

namespace {

// Every glyph of the laid out text as draw paints it in a rectangle of `size`,
// listed once and kept with the layout, with the box round their ink.
const std::vector<PlacedGlyph>& placed_glyphs(const LaidOutTexts::Laid& laid, QSize size, int flags)
{
    if (laid.glyphs)
        return *laid.glyphs;
    std::vector<PlacedGlyph> glyphs;
    QRectF all;
    const QRect rect(QPoint(), size);
    for (int i = 0; i < laid.layout.lineCount(); ++i) {
        const QTextLine line = laid.layout.lineAt(i);
        const QPointF origin(line_x(line, rect, flags), laid.top);
        for (const QGlyphRun& run : line.glyphRuns()) {
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            const QRawFont raw = run.rawFont();
            const QString face = raw.familyName() + u'\n' + raw.styleName();
            for (qsizetype g = 0; g < indexes.size(); ++g) {
                const QPointF at = origin + positions[g];
                QRectF ink = raw.boundingRect(indexes[g]).translated(at);
                if (laid.clip)
                    ink &= QRectF(rect);
                glyphs.push_back({raw, indexes[g], at, ink, face});
                all |= ink;
            }
        }
    }
    laid.ink = all;
    laid.glyphs = std::move(glyphs);
    return *laid.glyphs;
}

// The pixels of the image a painter paints on, where it paints on one
// plainly, in plain opaque colour.
QImage* plain_image(QPainter& painter)
{
    if (painter.pen().brush().style() != Qt::SolidPattern || painter.pen().color().alpha() != 255)
        return nullptr;
    return plain_device_image(painter);
}

}  // namespace

bool LaidOutTexts::paint_in_part(QPainter& painter, const Laid& laid, const QRect& rect, int flags, const Key* key)
{
    const QPaintEngine* engine = painter.paintEngine();
    const QTransform to_device = painter.deviceTransform();
    if (laid.clip || !engine || to_device.type() > QTransform::TxScale)
        return false;
    const QRegion system = engine->systemClip();
    QRect painted = system.isEmpty() ? QRect() : system.boundingRect();
    if (painter.hasClipping()) {
        const QRect clip = to_device.mapRect(painter.clipBoundingRect()).toAlignedRect();
        painted = painted.isNull() ? clip : painted & clip;
    }
    if (painted.isNull())
        return false;
    const std::vector<PlacedGlyph>& glyphs = placed_glyphs(laid, rect.size(), flags);
    // Two pixels round the ink: its soft edges and hinting reach past it.
    const auto on_device = [&](const QRectF& ink) {
        return to_device.mapRect(ink.translated(rect.topLeft())).toAlignedRect().adjusted(-2, -2, 2, 2);
    };
    if (painted.contains(on_device(*laid.ink)))
        return false;
    // The glyphs that reach it, in the order the line is drawn, one run to a font.
    QGlyphRun run;
    QList<quint32> indexes;
    QList<QPointF> positions;
    const auto draw_run = [&] {
        if (indexes.isEmpty())
            return;
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(rect.topLeft()), run);
        indexes.clear();
        positions.clear();
    };
    // Where glyphs are kept: their pixels as far as the control's own reach.
    QImage* image = key && !system.isEmpty() ? plain_image(painter) : nullptr;
    const QRect reach = image ? to_device.mapRect(QRectF(0, 0, painter.device()->width(), painter.device()->height()))
                                        .toAlignedRect()
                                    & image->rect()
                              : QRect();
    for (const PlacedGlyph& glyph : glyphs) {
        const QRect ink = on_device(glyph.ink);
        if (glyph.ink.isEmpty() || !painted.intersects(ink) || (!system.isEmpty() && !system.intersects(ink)))
            continue;
        if (const QRect box = ink & reach; image && (QRegion(box) - system).isEmpty()) {
            // In the line's order: what is under it includes the glyphs before.
            draw_run();
            // The same glyph of the same font, wherever it stands in whichever text.
            const QPointF at = to_device.map(QPointF(rect.topLeft()) + glyph.at);
            const QPoint glyph_pixel(qFloor(at.x()), qFloor(at.y()));
            const PaintedKey glyph_key{Key{QString(), key->font, 0, Qt::LeftToRight, QSize(), key->dpi},
                                       painter.pen().color().rgba(),
                                       at - QPointF(glyph_pixel),
                                       QTransform::fromScale(to_device.m11(), to_device.m22()),
                                       hash_of(*image, box),
                                       qint64(glyph.glyph),
                                       glyph.face,
                                       box.translated(-glyph_pixel)};
            copy_or_keep(*image, glyph_key, glyph_pixel, box, to_device.m11() * to_device.m22(), [&] {
                QGlyphRun alone;
                alone.setRawFont(glyph.font);
                alone.setGlyphIndexes({glyph.glyph});
                alone.setPositions({glyph.at});
                painter.drawGlyphRun(QPointF(rect.topLeft()), alone);
            });
            continue;
        }
        if (!(run.rawFont() == glyph.font)) {
            draw_run();
            run.setRawFont(glyph.font);
        }
        indexes.append(glyph.glyph);
        positions.append(glyph.at);
    }
    draw_run();
    return true;
}

bool LaidOutTexts::paint_kept(QPainter& painter, const Laid& laid, const Key& key, const QRect& rect, int flags)
{
    if (laid.clip)
        return false;
    QImage* image = plain_image(painter);
    if (!image)
        return false;
    placed_glyphs(laid, rect.size(), flags);
    const QTransform to_device = painter.deviceTransform();
    const QPointF begins = to_device.map(QPointF(rect.topLeft()));
    const QPoint pixel(qFloor(begins.x()), qFloor(begins.y()));
    // Two pixels round the ink: its soft edges and hinting reach past it.
    const QRect box = to_device.mapRect(laid.ink->translated(rect.topLeft())).toAlignedRect().adjusted(-2, -2, 2, 2);
    const QRegion clip = painter.paintEngine()->systemClip();
    if (box.isEmpty() || !image->rect().contains(box) || (!clip.isEmpty() && !(QRegion(box) - clip).isEmpty()))
        return false;

    const PaintedKey painted_key{key, painter.pen().color().rgba(), begins - QPointF(pixel),
                                 QTransform::fromScale(to_device.m11(), to_device.m22()), hash_of(*image, box)};
    copy_or_keep(*image, painted_key, pixel, box, to_device.m11() * to_device.m22(), [&] {
        for (int i = 0; i < laid.layout.lineCount(); ++i) {
            const QTextLine line = laid.layout.lineAt(i);
            line.draw(&painter, QPointF(rect.x() + line_x(line, rect, flags), rect.y() + laid.top));
        }
    });
    return true;
}

void LaidOutTexts::copy_or_keep(QImage& image, const PaintedKey& key, QPoint pixel, const QRect& box, qreal area,
                                const std::function<void()>& paint)
{
    if (const Painted* kept = painted_.object(key)) {
        copy_onto(image, pixel + kept->at, kept->pixels);
        return;
    }
    // Painted the toolkit's way, then kept where the pixels changed.
    const QImage under = image.copy(box);
    paint();
    int left = box.width();
    int right = -1;
    int top = box.height();
    int bottom = -1;
    for (int y = 0; y < box.height(); ++y) {
        const auto* before = reinterpret_cast<const quint32*>(under.constScanLine(y));
        const auto* after = reinterpret_cast<const quint32*>(image.constScanLine(box.top() + y)) + box.left();
        if (std::memcmp(before, after, size_t(box.width()) * sizeof(quint32)) == 0)
            continue;
        top = std::min(top, y);
        bottom = y;
        int first = 0;
        while (before[first] == after[first])
            ++first;
        int last = box.width() - 1;
        while (before[last] == after[last])
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    const QRect changed = bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    auto made = std::make_unique<Painted>();
    made->at = box.topLeft() + changed.topLeft() - pixel;
    made->pixels = image.copy(changed.translated(box.topLeft()));
    const auto cost = qsizetype(qreal(made->pixels.sizeInBytes()) / std::max<qreal>(1, area)) + 64;
    painted_.insert(key, made.release(), cost);
}

std::optional<QRegion> LaidOutTexts::changed(const QFont& font, const QPaintDevice& device, const QRect& rect,
                                             int flags, Qt::LayoutDirection direction, const QString& from,
                                             const QString& to, Extent extent)
{
    if (from == to)
        return QRegion();
    // Measured on the device, as a painter's font is: laid out from the
    // font alone, a text may break into other lines.
    const QFont on_device(font, &device);
    const int dpi = device.logicalDpiY();
    // The layouts stay kept while both are looked at: the cache drops only
    // what was used longest ago.
    const Laid* before = laid_out(on_device, rect, flags, direction, dpi, from);
    if (!before)
        return std::nullopt;
    const Laid* after = laid_out(on_device, rect, flags, direction, dpi, to);
    if (!after)
        return std::nullopt;
    // The antialiased edge, and hinting at the device's own pixels, reach
    // past the outline's box; two pixels more are always enough.
    constexpr int margin = 2;
    const auto round = [&](const QRectF& ink) {
        return ink.translated(rect.topLeft()).toAlignedRect().adjusted(-margin, -margin, margin, margin);
    };
    QRegion region;
    if (extent == Extent::whole) {
        for (const Laid* laid : {before, after}) {
            placed_glyphs(*laid, rect.size(), flags);
            if (!laid->ink->isEmpty())
                region |= round(*laid->ink);
        }
        return region;
    }
    const std::vector<PlacedGlyph>& glyphs_before = placed_glyphs(*before, rect.size(), flags);
    const std::vector<PlacedGlyph>& glyphs_after = placed_glyphs(*after, rect.size(), flags);
    const auto add_missing = [&](const std::vector<PlacedGlyph>& glyphs, const std::vector<PlacedGlyph>& in) {
        for (const PlacedGlyph& p : glyphs) {
            if (!p.ink.isEmpty() && std::ranges::find(in, p) == in.end())
                region |= round(p.ink);
        }
    };
    add_missing(glyphs_before, glyphs_after);
    add_missing(glyphs_after, glyphs_before);
    return region;
}

}  // namespace portna

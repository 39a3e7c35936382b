// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/laid_out_text.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QHashFunctions>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <memory>
#include <vector>

namespace portna {

// A glyph where it is painted, from the rectangle's top-left, its font, and the box of its ink.
struct PlacedGlyph {
    QRawFont font;
    quint32 glyph;
    QPointF at;
    QRectF ink;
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
};

// The glyphs of the texts last compared, for the next change of the same
// control: a status line's new text is the old one the next time. Room for
// a status line, the two it may show next and a question's line.
struct LaidOutTexts::Recent {
    static constexpr std::size_t kept = 8;
    std::array<std::pair<Key, std::vector<PlacedGlyph>>, kept> glyphs;
    std::size_t next = 0;
};

struct LaidOutTexts::Painted {
    // How far each pixel is covered, for the pixels the text changed, from
    // the device pixel the text begins in; null where the pixels painted
    // cannot be made again that way.
    QImage coverage;
    QPoint at;
};

namespace {

// Enough for every name, question and caption the windows show at once and
// the next ones, at each of their faces.
constexpr qsizetype kept_texts = 400;
// Room for the coverage of every name a drill shows on both faces of its
// buttons (with the focus and without), counted in device-independent
// pixels: about 1 KB each, 3 KB at a scale of 1.75.
constexpr qsizetype kept_coverage_bytes = 112 * 1024;

// The toolkit's blend of an opaque colour over a pixel by an 8-bit coverage,
// with its rounding.
constexpr quint32 byte_mul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

constexpr quint32 blend(quint32 under, quint32 color, int coverage)
{
    if (coverage == 0)
        return under;
    if (coverage == 255)
        return color;
    const quint32 s = byte_mul(color, quint32(coverage));
    return s + byte_mul(under, 255 - qAlpha(s));
}

// The coverage that blends `color` over `under` into `painted`; -1 for none.
int coverage_between(quint32 under, quint32 color, quint32 painted)
{
    if (painted == under)
        return 0;
    if (painted == color)
        return 255;
    int widest = 0;
    int guess = -1;
    for (int shift = 0; shift < 24; shift += 8) {
        const int from = int((under >> shift) & 0xff);
        const int span = int((color >> shift) & 0xff) - from;
        if (std::abs(span) > widest) {
            widest = std::abs(span);
            guess = ((int((painted >> shift) & 0xff) - from) * 255 + span / 2) / span;
        }
    }
    for (const int step : {0, -1, 1, -2, 2}) {
        const int coverage = guess + step;
        if (coverage >= 1 && coverage <= 254 && blend(under, color, coverage) == painted)
            return coverage;
    }
    return -1;
}

#ifdef __SSE2__
// Four pixels at once, by the same sums on 16-bit lanes.
__m128i blend4(__m128i under, __m128i color, quint32 coverage)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i a = _mm_cvtsi32_si128(int(coverage));
    a = _mm_unpacklo_epi8(a, a);
    a = _mm_unpacklo_epi16(a, a);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(0x80);
    const auto mul = [&](__m128i x, __m128i by) {
        const __m128i t = _mm_mullo_epi16(x, by);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
    };
    const auto half_of = [&](__m128i u, __m128i by) {
        return _mm_add_epi16(mul(_mm_unpacklo_epi8(color, zero), by), mul(u, _mm_sub_epi16(full, by)));
    };
    const __m128i low = half_of(_mm_unpacklo_epi8(under, zero), _mm_unpacklo_epi8(a, zero));
    const __m128i high = half_of(_mm_unpackhi_epi8(under, zero), _mm_unpackhi_epi8(a, zero));
    return _mm_packus_epi16(low, high);
}
#endif

// The colour blended by the coverage onto the image from `at` on.
void blend_onto(QImage& image, QPoint at, const QImage& coverage, quint32 color)
{
    const int width = coverage.width();
    const int height = coverage.height();
    const qsizetype from_stride = coverage.bytesPerLine();
    const qsizetype to_stride = image.bytesPerLine();
    const uchar* from = coverage.constBits();
    uchar* to = image.bits() + at.y() * to_stride + at.x() * qsizetype(sizeof(quint32));
#ifdef __SSE2__
    const __m128i colors = _mm_set1_epi32(int(color));
#endif
    for (int y = 0; y < height; ++y, from += from_stride, to += to_stride) {
        auto* line = reinterpret_cast<quint32*>(to);
        int x = 0;
#ifdef __SSE2__
        for (; x + 4 <= width; x += 4) {
            quint32 four;
            std::memcpy(&four, from + x, sizeof four);
            if (four == 0)
                continue;
            auto* pixels = reinterpret_cast<__m128i*>(line + x);
            // The inside of a stroke: the colour itself.
            if (four == 0xffffffff) {
                _mm_storeu_si128(pixels, colors);
                continue;
            }
            _mm_storeu_si128(pixels, blend4(_mm_loadu_si128(pixels), colors, four));
        }
#endif
        for (; x < width; ++x)
            line[x] = blend(line[x], color, from[x]);
    }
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
    return qHashMulti(seed, key.laid, key.color, key.offset.x(), key.offset.y(), key.background);
}

LaidOutTexts::LaidOutTexts() : laid_(kept_texts), painted_(kept_coverage_bytes), recent_(std::make_unique<Recent>()) {}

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

// Every glyph of the laid out text as draw paints it in a rectangle of `size`.
std::vector<PlacedGlyph> placed_glyphs(const LaidOutTexts::Laid& laid, QSize size, int flags)
{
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
            for (qsizetype g = 0; g < indexes.size(); ++g) {
                const QPointF at = origin + positions[g];
                QRectF ink = raw.boundingRect(indexes[g]).translated(at);
                if (laid.clip)
                    ink &= QRectF(rect);
                glyphs.push_back({raw, indexes[g], at, ink});
                all |= ink;
            }
        }
    }
    laid.ink = all;
    return glyphs;
}

// The pixels of the image a painter paints on, where it paints on one with
// nothing but its system clip, scaled and moved without rotation, in plain
// opaque colour.
QImage* plain_image(QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image || painter.hasClipping() || painter.opacity() < 1
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || painter.deviceTransform().type() > QTransform::TxScale || painter.pen().brush().style() != Qt::SolidPattern
        || painter.pen().color().alpha() != 255)
        return nullptr;
    auto* image = static_cast<QImage*>(engine->paintDevice());
    if ((image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        || !image->isDetached())
        return nullptr;
    return image;
}

}  // namespace

bool LaidOutTexts::paint_kept(QPainter& painter, const Laid& laid, const Key& key, const QRect& rect, int flags)
{
    if (laid.clip)
        return false;
    QImage* image = plain_image(painter);
    if (!image)
        return false;
    if (!laid.ink)
        placed_glyphs(laid, rect.size(), flags);
    const QTransform to_device = painter.deviceTransform();
    const QPointF begins = to_device.map(QPointF(rect.topLeft()));
    const QPoint pixel(qFloor(begins.x()), qFloor(begins.y()));
    // Two pixels round the ink: its soft edges and hinting reach past it.
    const QRect box = to_device.mapRect(laid.ink->translated(rect.topLeft())).toAlignedRect().adjusted(-2, -2, 2, 2);
    const QRegion clip = painter.paintEngine()->systemClip();
    if (box.isEmpty() || !image->rect().contains(box) || (!clip.isEmpty() && !(QRegion(box) - clip).isEmpty()))
        return false;

    const quint32 color = painter.pen().color().rgba();
    const PaintedKey painted_key{key, color, begins - QPointF(pixel), QTransform::fromScale(to_device.m11(), to_device.m22()),
                                 hash_of(*image, box)};
    if (const Painted* kept = painted_.object(painted_key)) {
        if (kept->coverage.isNull())
            return false;
        blend_onto(*image, pixel + kept->at, kept->coverage, color);
        return true;
    }

    // Painted the toolkit's way, then kept as how far each pixel changed.
    const QImage under = image->copy(box);
    for (int i = 0; i < laid.layout.lineCount(); ++i) {
        const QTextLine line = laid.layout.lineAt(i);
        line.draw(&painter, QPointF(rect.x() + line_x(line, rect, flags), rect.y() + laid.top));
    }
    int left = box.width();
    int right = -1;
    int top = box.height();
    int bottom = -1;
    for (int y = 0; y < box.height(); ++y) {
        const auto* before = reinterpret_cast<const quint32*>(under.constScanLine(y));
        const auto* after = reinterpret_cast<const quint32*>(image->constScanLine(box.top() + y)) + box.left();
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
    QImage coverage(changed.size(), QImage::Format_Alpha8);
    for (int y = 0; y < changed.height() && !coverage.isNull(); ++y) {
        const auto* before = reinterpret_cast<const quint32*>(under.constScanLine(changed.top() + y)) + changed.left();
        const auto* after =
            reinterpret_cast<const quint32*>(image->constScanLine(box.top() + changed.top() + y)) + box.left() + changed.left();
        uchar* out = coverage.scanLine(y);
        for (int x = 0; x < changed.width(); ++x) {
            const int c = coverage_between(before[x], color, after[x]);
            if (c < 0) {
                coverage = QImage();
                break;
            }
            out[x] = uchar(c);
        }
    }
    if (!coverage.isNull()) {
        // Made again from it, the pixels must come out as the toolkit painted them.
        QImage again = under.copy();
        blend_onto(again, changed.topLeft(), coverage, color);
        for (int y = 0; y < box.height() && !coverage.isNull(); ++y) {
            if (std::memcmp(again.constScanLine(y), image->constScanLine(box.top() + y) + box.left() * 4,
                            size_t(box.width()) * 4) != 0)
                coverage = QImage();
        }
    }
    made->coverage = coverage;
    const qreal area = std::max<qreal>(1, to_device.m11() * to_device.m22());
    painted_.insert(painted_key, made.release(), qsizetype(qreal(coverage.sizeInBytes()) / area) + 64);
    return true;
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
            if (!laid->ink)
                placed_glyphs(*laid, rect.size(), flags);
            if (!laid->ink->isEmpty())
                region |= round(*laid->ink);
        }
        return region;
    }
    // Which of the recent lists holds the text's glyphs, made there if none
    // does, without taking the place of the one given.
    const auto glyphs_of = [&](const Laid& laid, const QString& text, std::size_t spare) {
        const Key key{text, on_device, flags, (flags & Qt::TextForceLeftToRight) ? Qt::LeftToRight : direction,
                      rect.size(), dpi};
        for (std::size_t i = 0; i < Recent::kept; ++i) {
            if (recent_->glyphs[i].first == key)
                return i;
        }
        if (recent_->next == spare)
            recent_->next = (recent_->next + 1) % Recent::kept;
        const std::size_t made = recent_->next;
        recent_->next = (made + 1) % Recent::kept;
        recent_->glyphs[made] = {key, placed_glyphs(laid, rect.size(), flags)};
        return made;
    };
    const std::size_t from_at = glyphs_of(*before, from, Recent::kept);
    const std::vector<PlacedGlyph>& glyphs_after = recent_->glyphs[glyphs_of(*after, to, from_at)].second;
    const std::vector<PlacedGlyph>& glyphs_before = recent_->glyphs[from_at].second;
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

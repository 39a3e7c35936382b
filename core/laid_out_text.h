// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCache>
#include <QFont>
#include <QRegion>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QTransform>

#include <functional>
#include <optional>

class QPaintDevice;
class QPainter;
class QRect;
class QTextLayout;

namespace portna {

// Texts laid out once and painted from there, as QPainter::drawText(rect,
// flags, text) paints them, glyph for glyph. The toolkit lays a label's or a
// button's text out anew at every paint, and the drills show the same names
// and questions over and over: kept, a click only blends the glyphs. Where
// the same text is painted again on the same background, as a name on a
// button's face, the pixels it painted there are copied back.
class LaidOutTexts {
public:
    LaidOutTexts();
    ~LaidOutTexts();
    LaidOutTexts(const LaidOutTexts&) = delete;
    LaidOutTexts& operator=(const LaidOutTexts&) = delete;

    // Paints `text` as painter.drawText(rect, flags, text) would, with the
    // painter's font and pen; false, having painted nothing, for what it
    // leaves to drawText: access keys, tabs, justified, right-aligned or
    // decorated text.
    // With `keep`, for a text that comes again on the same background (a
    // name on a button's face), the pixels are kept as described above.
    bool draw(QPainter& painter, const QRect& rect, int flags, const QString& text, bool keep = false);

    // Where the pixels change when `to` is painted in place of `from` in
    // `rect` of `device`, with that font and flags, as draw paints them
    // there: round each glyph that is not the same at the same place, with a
    // margin for its soft edges, or round all of both texts where `whole`.
    // Empty where nothing changes; nullopt where draw leaves either text to
    // the toolkit.
    enum class Extent { glyphs, whole };
    std::optional<QRegion> changed(const QFont& font, const QPaintDevice& device, const QRect& rect, int flags,
                                   Qt::LayoutDirection direction, const QString& from, const QString& to,
                                   Extent extent = Extent::glyphs);

    struct Key {
        QString text;
        QFont font;
        int flags;
        Qt::LayoutDirection direction;
        QSize size;
        int dpi;
        bool operator==(const Key&) const = default;
    };
    struct Laid;
    // A text's pixels as painted once on a background, or a single glyph's:
    // then `laid` has no text, and the glyph is named by its font and index.
    struct PaintedKey {
        Key laid;
        QRgb color;
        QPointF offset;  // of the text (the glyph) from the device pixel it begins in
        QTransform scale;
        size_t background;  // a hash of the pixels under the text
        qint64 glyph = -1;  // the glyph's index in its font; -1 for all of the text
        QString face{};     // the glyph's font, family and style
        QRect box{};        // where the glyph's background lies, from its device pixel
        bool operator==(const PaintedKey&) const = default;
    };
    struct Painted;

private:
    // The text laid out for that place, kept; nullptr for what draw leaves to drawText.
    const Laid* laid_out(const QFont& font, const QRect& rect, int flags, Qt::LayoutDirection direction, int dpi,
                         const QString& text);

    // Paints only the glyphs that reach the part of the device being painted,
    // where that leaves some out: the toolkit's line drawing goes through
    // every glyph of the line to clip it. True where it did.
    // With `key`, a glyph whose pixels lie in that part is painted from its
    // kept pixels where it was painted on the same background before.
    bool paint_in_part(QPainter& painter, const Laid& laid, const QRect& rect, int flags, const Key* key);
    // Paints the laid out text from its kept pixels where it was painted on
    // the same background before; true where it did.
    bool paint_kept(QPainter& painter, const Laid& laid, const Key& key, const QRect& rect, int flags);
    // Copies the pixels kept for `key` into `box` of `image`, from `pixel`
    // on; where there are none, paints with `paint` and keeps what changed.
    void copy_or_keep(QImage& image, const PaintedKey& key, QPoint pixel, const QRect& box, qreal area,
                      const std::function<void()>& paint);

    QCache<Key, Laid> laid_;
    QCache<PaintedKey, Painted> painted_;
};

size_t qHash(const LaidOutTexts::Key& key, size_t seed = 0);
size_t qHash(const LaidOutTexts::PaintedKey& key, size_t seed = 0);

}  // namespace portna

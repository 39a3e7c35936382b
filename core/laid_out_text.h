// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCache>
#include <QFont>
#include <QSize>
#include <QString>

class QPainter;
class QRect;
class QTextLayout;

namespace portna {

// Texts laid out once and painted from there, as QPainter::drawText(rect,
// flags, text) paints them, glyph for glyph. The toolkit lays a label's or a
// button's text out anew at every paint, and the drills show the same names
// and questions over and over: kept, a click only blends the glyphs.
class LaidOutTexts {
public:
    LaidOutTexts();
    ~LaidOutTexts();
    LaidOutTexts(const LaidOutTexts&) = delete;
    LaidOutTexts& operator=(const LaidOutTexts&) = delete;

    // Paints `text` as painter.drawText(rect, flags, text) would, with the
    // painter's font and pen; false, having painted nothing, for what it
    // leaves to drawText: access keys, tabs, justified, right-aligned or
    // decorated text, and spaces on a line that does not wrap.
    bool draw(QPainter& painter, const QRect& rect, int flags, const QString& text);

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

private:
    QCache<Key, Laid> laid_;
};

size_t qHash(const LaidOutTexts::Key& key, size_t seed = 0);

}  // namespace portna

// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/laid_out_text.h"

#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace portna {

namespace {

// Enough for every name, question and caption the windows show at once and
// the next ones, at each of their faces.
constexpr qsizetype kept_texts = 400;

bool has_space(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

}  // namespace

struct LaidOutTexts::Laid {
    QTextLayout layout;
    qreal top = 0;  // from the rectangle's top
    bool clip = false;
};

size_t qHash(const LaidOutTexts::Key& key, size_t seed)
{
    return qHashMulti(seed, key.text, key.flags, key.size.width(), key.size.height(), key.font.pointSizeF(), key.dpi);
}

LaidOutTexts::LaidOutTexts() : laid_(kept_texts) {}

LaidOutTexts::~LaidOutTexts() = default;

bool LaidOutTexts::draw(QPainter& painter, const QRect& rect, int flags, const QString& text)
{
    const bool wrap = flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere);
    const bool single = flags & Qt::TextSingleLine;
    const QFont& font = painter.font();
    if (text.isEmpty() || rect.isEmpty() || painter.pen().style() == Qt::NoPen
        || (painter.layoutDirection() == Qt::RightToLeft && !(flags & Qt::TextForceLeftToRight))
        || (flags & Qt::TextForceRightToLeft)
        || (flags & (Qt::AlignRight | Qt::AlignJustify | Qt::TextJustificationForced | Qt::TextDontClip
                     | Qt::TextWrapAnywhere | Qt::TextDontPrint))
        || font.underline() || font.strikeOut() || font.overline()
        || text.contains(u'&') || text.contains(u'\t') || text.contains(u'\r') || text.contains(QChar(0x9c))
        || (!wrap && has_space(text)))
        return false;

    const Qt::LayoutDirection direction = (flags & Qt::TextForceLeftToRight) ? Qt::LeftToRight : painter.layoutDirection();
    Key key{text, font, flags, direction, rect.size(), painter.device() ? painter.device()->logicalDpiY() : 0};
    Laid* laid = laid_.object(key);
    if (!laid) {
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
        laid = made.get();
        if (!laid_.insert(key, made.release()))
            return false;
    }

    if (laid->clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    for (int i = 0; i < laid->layout.lineCount(); ++i) {
        const QTextLine line = laid->layout.lineAt(i);
        const qreal x = (flags & Qt::AlignHCenter) ? (rect.width() - line.horizontalAdvance()) / 2 : 0;
        line.draw(&painter, QPointF(rect.x() + x, rect.y() + laid->top));
    }
    if (laid->clip)
        painter.restore();
    return true;
}

}  // namespace portna

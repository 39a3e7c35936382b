// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCache>
#include <QFont>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QRect>
#include <QSize>
#include <QStyle>

#include <functional>
#include <optional>

class QPainter;
class QStyleOption;
class QStyleOptionButton;

namespace portna {

// The faces of push buttons, made once for each look and copied onto the
// device. The toolkit keeps its faces too, but at a scale other than 1 it
// draws one as a scaled texture at every paint and blends each of its
// pixels: copied one to one, the opaque inside is copied and only the soft
// edge round it blended, with the same pixels as a result.
class ButtonFaces {
public:
    ButtonFaces();
    ~ButtonFaces();
    ButtonFaces(const ButtonFaces&) = delete;
    ButtonFaces& operator=(const ButtonFaces&) = delete;

    // Paints the face `draw` paints for `option` as `draw` would; false,
    // having painted nothing, where it is left to `draw`: a painter turned,
    // clipped or scaled otherwise than by the screen's ratio, or a face
    // beginning inside a device pixel.
    using Draw = std::function<void(QPainter&, const QStyleOption&)>;
    bool paint(QPainter& painter, const QStyleOption& option, const Draw& draw);
    // Where the face for `option`, kept, is opaque, in device pixels from
    // where it begins; empty where it is not kept or not opaque anywhere.
    QRect inside(const QStyleOption& option, qreal ratio) const;
    // The face kept for `option`, premultiplied, one to one on device
    // pixels from where it begins; null where it is not kept.
    const QImage* pixels(const QStyleOption& option, qreal ratio) const;

    struct Key {
        QStyle::State state;
        int features;
        Qt::LayoutDirection direction;
        qint64 palette;
        QSize size;
        qreal ratio;
        bool operator==(const Key&) const = default;
    };
    struct Face;

private:
    QCache<Key, Face> faces_;
};

size_t qHash(const ButtonFaces::Key& key, size_t seed = 0);

// Whole buttons (face, caption and focus frame) as last painted inside their
// face's opaque part, for each look and caption. There the pixels depend on
// nothing under the button, so a new caption, which repaints inside the face
// alone, is copied from them where the button showed it before.
class ButtonInsides {
public:
    ButtonInsides();
    ~ButtonInsides();
    ButtonInsides(const ButtonInsides&) = delete;
    ButtonInsides& operator=(const ButtonInsides&) = delete;

    // Paints `option`'s button, drawn with the painter's font, from its kept
    // pixels where the painter paints in the part of its inside kept, and on
    // its face's soft edge (from `faces`); false, having painted nothing,
    // otherwise. The focus frame lies on the edge: a look with it is painted
    // there only with `frame`, which draws it over the face as the button's
    // paint does.
    using Frame = std::function<void(QPainter&)>;
    bool paint(QPainter& painter, const QStyleOptionButton& option, const ButtonFaces& faces, const Frame& frame = {});
    // Keeps what the painter has just painted of `option`'s button, where it
    // painted all of `faces`' inside.
    void keep(QPainter& painter, const QStyleOptionButton& option, const ButtonFaces& faces);

    struct Key {
        ButtonFaces::Key face;
        QString text;
        QFont font;
        bool operator==(const Key&) const = default;
    };
    struct Inside;

private:
    // The face of the look with the focus, with its frame drawn over it.
    const QImage* framed(const QStyleOptionButton& option, const ButtonFaces& faces, const Frame& frame);

    QCache<Key, Inside> insides_;
    std::optional<ButtonFaces::Key> framed_for_;
    QImage framed_;
};

size_t qHash(const ButtonInsides::Key& key, size_t seed = 0);

}  // namespace portna

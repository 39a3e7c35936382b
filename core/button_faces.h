// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCache>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QStyle>

#include <functional>

class QPainter;
class QStyleOption;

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

}  // namespace portna

// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/button_faces.h"

#include <QGuiApplication>
#include <QHashFunctions>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>

#include <cmath>
#include <memory>

namespace portna {

struct ButtonFaces::Face {
    QImage pixels;  // one to one on device pixels, premultiplied
    QRect inside;   // where every pixel is opaque
    QImage opaque;  // the pixels inside, as opaque ones, sharing their memory
};

namespace {

// The faces of every button a window shows in each of its states, counted in
// device-independent pixels: a drill's answer button is about 12 KB.
constexpr qsizetype kept_face_bytes = 256 * 1024;

bool opaque_row(const QImage& image, int y, int left, int right)
{
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = left; x <= right; ++x)
        if (qAlpha(line[x]) != 255)
            return false;
    return true;
}

// The opaque pixels of the middle row and column, less the rows at the top
// and the bottom that round corners reach into; empty where that leaves a
// pixel that is not opaque.
QRect opaque_inside(const QImage& image)
{
    const auto opaque = [&image](int x, int y) {
        return qAlpha(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]) == 255;
    };
    const int mx = image.width() / 2;
    const int my = image.height() / 2;
    if (image.isNull() || !opaque(mx, my))
        return {};
    QRect r(mx, my, 1, 1);
    while (r.left() > 0 && opaque(r.left() - 1, my))
        r.setLeft(r.left() - 1);
    while (r.right() < image.width() - 1 && opaque(r.right() + 1, my))
        r.setRight(r.right() + 1);
    while (r.top() > 0 && opaque(mx, r.top() - 1))
        r.setTop(r.top() - 1);
    while (r.bottom() < image.height() - 1 && opaque(mx, r.bottom() + 1))
        r.setBottom(r.bottom() + 1);
    const auto all_opaque = [&](int y) { return opaque_row(image, y, r.left(), r.right()); };
    while (!r.isEmpty() && !all_opaque(r.top()))
        r.setTop(r.top() + 1);
    while (!r.isEmpty() && !all_opaque(r.bottom()))
        r.setBottom(r.bottom() - 1);
    for (int y = r.top(); y <= r.bottom(); ++y)
        if (!all_opaque(y))
            return {};
    return r;
}

}  // namespace

size_t qHash(const ButtonFaces::Key& key, size_t seed)
{
    return qHashMulti(seed, int(key.state), key.features, int(key.direction), key.palette, key.size.width(),
                      key.size.height(), key.ratio);
}

ButtonFaces::ButtonFaces() : faces_(kept_face_bytes) {}

ButtonFaces::~ButtonFaces() = default;

bool ButtonFaces::paint(QPainter& painter, const QStyleOption& option, const Draw& draw)
{
    const QTransform to_device = painter.deviceTransform();
    const qreal ratio = qGuiApp->devicePixelRatio();
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping() || painter.opacity() < 1
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || to_device.type() > QTransform::TxScale || to_device.m11() != ratio || to_device.m22() != ratio
        || !painter.device() || painter.device()->devicePixelRatio() != ratio || option.rect.isEmpty()
        || option.type != QStyleOption::SO_Button)
        return false;
    // The toolkit's texture lands one to one on the device pixels only from
    // a whole one.
    const QPointF begins = to_device.map(QPointF(option.rect.topLeft()));
    if (begins.x() != std::round(begins.x()) || begins.y() != std::round(begins.y()))
        return false;

    const auto& button = static_cast<const QStyleOptionButton&>(option);
    const Key key{option.state, int(button.features), option.direction, option.palette.cacheKey(),
                  option.rect.size(), ratio};
    const Face* face = faces_.object(key);
    if (!face) {
        // Drawn the toolkit's way from a whole device pixel onto nothing:
        // its own pixels.
        auto made = std::make_unique<Face>();
        QImage pixels(option.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        pixels.setDevicePixelRatio(ratio);
        pixels.fill(Qt::transparent);
        {
            QPainter p(&pixels);
            QStyleOptionButton at_origin = button;
            at_origin.rect.moveTopLeft(QPoint());
            draw(p, at_origin);
        }
        pixels.setDevicePixelRatio(1);
        made->inside = opaque_inside(pixels);
        if (!made->inside.isEmpty())
            made->opaque = QImage(pixels.constScanLine(made->inside.top()) + made->inside.left() * 4,
                                  made->inside.width(), made->inside.height(), pixels.bytesPerLine(),
                                  QImage::Format_RGB32);
        made->pixels = pixels;
        const auto cost = qsizetype(qreal(pixels.sizeInBytes()) / (ratio * ratio));
        face = made.get();
        if (!faces_.insert(key, made.release(), cost))
            return false;
    }

    const QPoint at = begins.toPoint();
    painter.save();
    painter.setWorldTransform(to_device.inverted() * painter.worldTransform());
    const QRect all = face->pixels.rect();
    const QRect& in = face->inside;
    if (in.isEmpty()) {
        painter.drawImage(at, face->pixels);
    } else {
        painter.drawImage(at + in.topLeft(), face->opaque);
        // The soft edge round it, blended as the toolkit blends it.
        for (const QRect& edge : {QRect(all.left(), all.top(), all.width(), in.top() - all.top()),
                                  QRect(QPoint(all.left(), in.bottom() + 1), all.bottomRight()),
                                  QRect(QPoint(all.left(), in.top()), QPoint(in.left() - 1, in.bottom())),
                                  QRect(QPoint(in.right() + 1, in.top()), QPoint(all.right(), in.bottom()))})
            if (!edge.isEmpty())
                painter.drawImage(at + edge.topLeft(), face->pixels, edge);
    }
    painter.restore();
    return true;
}

}  // namespace portna

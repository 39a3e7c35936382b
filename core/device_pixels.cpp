// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/device_pixels.h"

#include <QColor>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <cstring>

namespace portna {
namespace {

// `count` pixels of a row set to `pixel`, sixteen bytes at a time.
void fill_row(quint32* row, int count, quint32 pixel)
{
    using Pixels = quint32 __attribute__((vector_size(16)));
    const Pixels four = Pixels{} + pixel;
    int x = 0;
    for (; x + 16 <= count; x += 16) {
        std::memcpy(row + x, &four, sizeof four);
        std::memcpy(row + x + 4, &four, sizeof four);
        std::memcpy(row + x + 8, &four, sizeof four);
        std::memcpy(row + x + 12, &four, sizeof four);
    }
    for (; x + 4 <= count; x += 4)
        std::memcpy(row + x, &four, sizeof four);
    for (; x < count; ++x)
        row[x] = pixel;
}

}  // namespace

QImage* device_image(QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine && engine->type() == QPaintEngine::Raster ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    if ((image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        || !image->isDetached())
        return nullptr;
    return image;
}

QImage* plain_device_image(QPainter& painter)
{
    if (painter.hasClipping() || painter.opacity() < 1
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || painter.deviceTransform().type() > QTransform::TxScale)
        return nullptr;
    return device_image(painter);
}

void fill_solid(QPainter& painter, const QRect& r, const QColor& color)
{
    QImage* image = color.alpha() == 255 && !painter.testRenderHint(QPainter::Antialiasing)
                      ? plain_device_image(painter)
                      : nullptr;
    if (!image) {
        painter.fillRect(r, color);
        return;
    }
    // The device pixels the toolkit fills: each edge rounded to the nearest.
    const QRectF on_device = painter.deviceTransform().mapRect(QRectF(r));
    const QRect fill = QRect(QPoint(qRound(on_device.left()), qRound(on_device.top())),
                             QPoint(qRound(on_device.right()) - 1, qRound(on_device.bottom()) - 1))
                           .normalized()
                     & image->rect();
    const QRegion clip = painter.paintEngine()->systemClip();
    const quint32 pixel = 0xff000000 | color.rgb();
    uchar* const bits = image->bits();
    const qsizetype line = image->bytesPerLine();
    const auto fill_part = [&](const QRect& part) {
        uchar* row = bits + part.top() * line + part.left() * qsizetype(sizeof(quint32));
        for (int y = 0; y < part.height(); ++y, row += line)
            fill_row(reinterpret_cast<quint32*>(row), part.width(), pixel);
    };
    if (clip.isEmpty()) {
        fill_part(fill);
        return;
    }
    for (const QRect& c : clip)
        if (const QRect part = fill & c; !part.isEmpty())
            fill_part(part);
}

void copy_part(const QImage& from, QPoint from_at, QImage& to, QPoint to_at, const QRegion& part)
{
    const qsizetype to_line = to.bytesPerLine();
    const qsizetype from_line = from.bytesPerLine();
    uchar* const to_bits = to.bits();
    const uchar* const from_bits = from.constBits();
    constexpr qsizetype pixel = sizeof(quint32);
    for (const QRect& r : part) {
        const QPoint t = r.topLeft() - to_at;
        const QPoint f = r.topLeft() - from_at;
        uchar* d = to_bits + t.y() * to_line + t.x() * pixel;
        const uchar* s = from_bits + f.y() * from_line + f.x() * pixel;
        for (int y = 0; y < r.height(); ++y, d += to_line, s += from_line)
            std::memcpy(d, s, std::size_t(r.width() * pixel));
    }
}

void draw_opaque(QPainter& painter, QPoint at, const QImage& picture)
{
    QImage* image = picture.format() == QImage::Format_RGB32 && painter.deviceTransform().isIdentity()
                      ? plain_device_image(painter)
                      : nullptr;
    if (!image) {
        painter.drawImage(at, picture);
        return;
    }
    const QRegion clip = painter.paintEngine()->systemClip();
    const QRect whole = QRect(at, picture.size()) & image->rect();
    copy_part(picture, at, *image, QPoint(), clip.isEmpty() ? QRegion(whole) : clip & whole);
}

}  // namespace portna

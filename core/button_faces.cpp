// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/button_faces.h"

#include "core/device_pixels.h"

#include <QGuiApplication>
#include <QHashFunctions>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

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

// The device pixel a button's face begins on, where the painter paints it
// one to one from a whole one onto a raster device: scaled by the screen's
// ratio alone, unclipped but for the paint's own region, opaque and blended.
std::optional<QPoint> whole_origin(QPainter& painter, const QStyleOption& option, qreal ratio)
{
    const QTransform to_device = painter.deviceTransform();
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping() || painter.opacity() < 1
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || to_device.type() > QTransform::TxScale || to_device.m11() != ratio || to_device.m22() != ratio
        || !painter.device() || painter.device()->devicePixelRatio() != ratio || option.rect.isEmpty()
        || option.type != QStyleOption::SO_Button)
        return std::nullopt;
    const QPointF begins = to_device.map(QPointF(option.rect.topLeft()));
    if (begins.x() != std::round(begins.x()) || begins.y() != std::round(begins.y()))
        return std::nullopt;
    return begins.toPoint();
}

ButtonFaces::Key face_key(const QStyleOption& option, qreal ratio)
{
    const auto& button = static_cast<const QStyleOptionButton&>(option);
    return {option.state, int(button.features), option.direction, option.palette.cacheKey(), option.rect.size(), ratio};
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
    const qreal ratio = qGuiApp->devicePixelRatio();
    // The toolkit's texture lands one to one on the device pixels only from
    // a whole one.
    const std::optional<QPoint> at = whole_origin(painter, option, ratio);
    if (!at)
        return false;

    const auto& button = static_cast<const QStyleOptionButton&>(option);
    const Key key = face_key(option, ratio);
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

    painter.save();
    painter.setWorldTransform(painter.deviceTransform().inverted() * painter.worldTransform());
    const QRect all = face->pixels.rect();
    const QRect& in = face->inside;
    if (in.isEmpty()) {
        painter.drawImage(*at, face->pixels);
    } else {
        painter.drawImage(*at + in.topLeft(), face->opaque);
        // The soft edge round it, blended as the toolkit blends it.
        for (const QRect& edge : {QRect(all.left(), all.top(), all.width(), in.top() - all.top()),
                                  QRect(QPoint(all.left(), in.bottom() + 1), all.bottomRight()),
                                  QRect(QPoint(all.left(), in.top()), QPoint(in.left() - 1, in.bottom())),
                                  QRect(QPoint(in.right() + 1, in.top()), QPoint(all.right(), in.bottom()))})
            if (!edge.isEmpty())
                painter.drawImage(*at + edge.topLeft(), face->pixels, edge);
    }
    painter.restore();
    return true;
}

QRect ButtonFaces::inside(const QStyleOption& option, qreal ratio) const
{
    const Face* face = option.type == QStyleOption::SO_Button ? faces_.object(face_key(option, ratio)) : nullptr;
    return face ? face->inside : QRect();
}

const QImage* ButtonFaces::pixels(const QStyleOption& option, qreal ratio) const
{
    const Face* face = option.type == QStyleOption::SO_Button ? faces_.object(face_key(option, ratio)) : nullptr;
    return face ? &face->pixels : nullptr;
}

struct ButtonInsides::Inside {
    QImage pixels;  // the device's own, of `at`
    QRect at;       // from where the button begins
    QRegion known;  // where they were painted, inside `at`
};

namespace {

// A drill's 47 answers in the three looks they are seen with (raised, under
// the mouse, with the focus), about 10 KB each, counted in device-independent
// pixels: fewer, and a drill pays for the toolkit's paint of the looks pushed out.
constexpr qsizetype kept_inside_bytes = 1536 * 1024;

// Four pixels, and their channels as 16-bit lanes.
using Pixels = quint32 __attribute__((vector_size(16)));
using Lanes = quint16 __attribute__((vector_size(16)));

// `s` over `d`, premultiplied: s + d × (255 − alpha of s) / 255 in each
// channel, rounded as the toolkit rounds it. The formula needs no case of
// its own for an opaque or an empty pixel: it gives `s` and `d` there.
Pixels source_over(Pixels s, Pixels d)
{
    const Pixels low = Pixels{} + 0x00ff00ff;
    const Pixels a = 255 - (s >> 24);
    const Pixels both = a | (a << 16);
    const auto mul = [&](Pixels channels) {
        Lanes t = reinterpret_cast<Lanes>(channels) * reinterpret_cast<Lanes>(both);
        t = (t + (t >> 8) + 0x80) >> 8;
        return reinterpret_cast<Pixels>(t) & low;
    };
    return s + (mul(d & low) | (mul((d >> 8) & low) << 8));
}

// Blends `part` of `from`, premultiplied and beginning at `from_at`, over
// `to`, beginning at `to_at` in the same coordinates: the toolkit's source
// over, to the bit, without a painter's setting up for each of the few
// pixels of a strip.
void blend_part(const QImage& from, QPoint from_at, QImage& to, QPoint to_at, const QRegion& part)
{
    const qsizetype to_line = to.bytesPerLine() / qsizetype(sizeof(quint32));
    const qsizetype from_line = from.bytesPerLine() / qsizetype(sizeof(quint32));
    quint32* const to_bits = reinterpret_cast<quint32*>(to.bits());
    const quint32* const from_bits = reinterpret_cast<const quint32*>(from.constBits());
    for (const QRect& r : part) {
        const QPoint t = r.topLeft() - to_at;
        const QPoint f = r.topLeft() - from_at;
        quint32* d = to_bits + t.y() * to_line + t.x();
        const quint32* s = from_bits + f.y() * from_line + f.x();
        const int whole = r.width() & ~3;
        const auto rest = std::size_t(r.width() - whole) * sizeof(quint32);
        for (int y = 0; y < r.height(); ++y, d += to_line, s += from_line) {
            for (int x = 0; x < whole; x += 4) {
                Pixels in;
                std::memcpy(&in, s + x, sizeof in);
                // Most of a face's edge is opaque: only its corners are soft.
                if ((in[0] & in[1] & in[2] & in[3]) >= 0xff000000) {
                    std::memcpy(d + x, &in, sizeof in);
                    continue;
                }
                Pixels under;
                std::memcpy(&under, d + x, sizeof under);
                const Pixels out = source_over(in, under);
                std::memcpy(d + x, &out, sizeof out);
            }
            // The last few together, the lanes past them empty and so left as they are.
            if (rest != 0) {
                Pixels in{};
                Pixels under{};
                std::memcpy(&in, s + whole, rest);
                std::memcpy(&under, d + whole, rest);
                const Pixels out = source_over(in, under);
                std::memcpy(d + whole, &out, rest);
            }
        }
    }
}

}  // namespace

size_t qHash(const ButtonInsides::Key& key, size_t seed)
{
    return qHashMulti(seed, key.face, key.text, key.font);
}

ButtonInsides::ButtonInsides() : insides_(kept_inside_bytes) {}

ButtonInsides::~ButtonInsides() = default;

bool ButtonInsides::paint(QPainter& painter, const QStyleOptionButton& option, const ButtonFaces& faces,
                         const Frame& frame)
{
    const qreal ratio = qGuiApp->devicePixelRatio();
    const std::optional<QPoint> at = whole_origin(painter, option, ratio);
    QImage* image = at ? device_image(painter) : nullptr;
    const QRegion clip = image ? painter.paintEngine()->systemClip() : QRegion();
    if (clip.isEmpty() || !option.icon.isNull() || !image->rect().contains(clip.boundingRect()))
        return false;
    const Inside* kept = insides_.object(Key{face_key(option, ratio), option.text, painter.font()});
    const QRect inside = kept && kept->pixels.format() == image->format() ? faces.inside(option, ratio) : QRect();
    if (inside.isEmpty())
        return false;
    const QRegion wanted = clip.translated(-*at);
    const QRegion in = wanted & inside;
    const QRegion edge = wanted - inside;
    if (!(in - kept->known).isEmpty())
        return false;
    const QImage* face = nullptr;
    if (!edge.isEmpty()) {
        face = option.state & QStyle::State_HasFocus ? (frame ? framed(option, faces, frame) : nullptr)
                                                     : faces.pixels(option, ratio);
        if (!face)
            return false;
    }
    copy_part(kept->pixels, kept->at.topLeft(), *image, -*at, in);
    if (face)
        blend_part(*face, QPoint(), *image, -*at, edge & face->rect());
    return true;
}

const QImage* ButtonInsides::framed(const QStyleOptionButton& option, const ButtonFaces& faces, const Frame& frame)
{
    const qreal ratio = qGuiApp->devicePixelRatio();
    const ButtonFaces::Key key = face_key(option, ratio);
    if (framed_for_ != key) {
        const QImage* face = faces.pixels(option, ratio);
        if (!face)
            return nullptr;
        // The frame's pixels are opaque: over the face they are what they
        // are over the face blended onto anything.
        framed_ = face->copy();
        framed_.setDevicePixelRatio(ratio);
        {
            QPainter p(&framed_);
            p.translate(-option.rect.topLeft());
            frame(p);
        }
        framed_.setDevicePixelRatio(1);
        framed_for_ = key;
    }
    return &framed_;
}

void ButtonInsides::keep(QPainter& painter, const QStyleOptionButton& option, const ButtonFaces& faces)
{
    // A button is pressed under a new caption each time, and painted whole.
    if (option.state & QStyle::State_Sunken)
        return;
    const qreal ratio = qGuiApp->devicePixelRatio();
    const std::optional<QPoint> at = whole_origin(painter, option, ratio);
    QImage* image = at ? device_image(painter) : nullptr;
    const QRect inside = image && option.icon.isNull() ? faces.inside(option, ratio) : QRect();
    if (inside.isEmpty())
        return;
    const QRegion clip = painter.paintEngine()->systemClip();
    const QRegion part = (clip.isEmpty() ? QRegion(inside) : clip.translated(-*at) & inside)
                       & image->rect().translated(-*at);
    if (part.isEmpty())
        return;
    Key key{face_key(option, ratio), option.text, painter.font()};
    if (const Inside* known = insides_.object(key);
        known && known->pixels.format() == image->format() && (part - known->known).isEmpty())
        return;
    std::unique_ptr<Inside> kept(insides_.take(key));
    if (kept && kept->pixels.format() != image->format())
        kept.reset();
    if (!kept)
        kept = std::make_unique<Inside>();
    const QRect bounds = kept->at | part.boundingRect();
    if (bounds != kept->at) {
        QImage grown(bounds.size(), image->format());
        copy_part(kept->pixels, kept->at.topLeft(), grown, bounds.topLeft(), kept->known);
        kept->pixels = std::move(grown);
        kept->at = bounds;
    }
    copy_part(*image, -*at, kept->pixels, kept->at.topLeft(), part);
    kept->known += part;
    const auto cost = qsizetype(qreal(kept->pixels.sizeInBytes()) / (ratio * ratio));
    insides_.insert(std::move(key), kept.release(), cost);
}

}  // namespace portna

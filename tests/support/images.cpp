// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "images.h"

#include <QBackingStore>
#include <QWidget>
#include <qpa/qplatformbackingstore.h>

namespace portna::test {

QSet<QRgb> colours(const QImage& image)
{
    QSet<QRgb> found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            found.insert(image.pixel(x, y));
    }
    return found;
}

bool lake_or_its_coast(const QImage& labels, QPoint p, int line_width)
{
    if (labels.pixel(p) == label_lake)
        return true;
    if (labels.pixel(p) != 0xffffffff)
        return false;
    for (int dy = -line_width; dy <= line_width; ++dy) {
        for (int dx = -line_width; dx <= line_width; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (labels.valid(q) && labels.pixel(q) == label_lake)
                return true;
        }
    }
    return false;
}

QImage on_screen(QWidget* window)
{
    QBackingStore* store = window->backingStore();
    return store ? store->handle()->toImage().copy() : QImage();
}

}  // namespace portna::test

#pragma once

#include <QImage>
#include <QSet>

namespace portna::test {

// The distinct colours of a picture.
QSet<QRgb> colours(const QImage& image);

}  // namespace portna::test

// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

// The program reads its PNG files itself, without the toolkit's image
// plugins (also before the toolkit has started): the pixels must be exactly
// those the toolkit's reader gives, in the formats the pictures are made in.
#include "core/pictures.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// As the toolkit reads and converts a file.
QImage read_by_the_toolkit(const QByteArray& png)
{
    QImage image = QImage::fromData(png, "PNG");
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}

QByteArray written(const QImage& image)
{
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return png;
}

TEST(PngFile, EveryBuiltInFileReadsAsTheToolkitReadsIt)
{
    int files = 0;
    for (QDirIterator it(u":/assets"_s, {u"*.png"_s}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray png = file.readAll();
        const QImage expected = read_by_the_toolkit(png);
        const QImage read = portna::decode_png(png);
        ASSERT_FALSE(expected.isNull()) << path.toStdString();
        EXPECT_EQ(read.format(), expected.format()) << path.toStdString();
        EXPECT_TRUE(read == expected) << path.toStdString();
        ++files;
    }
    // The marks, the map, the tile and the icon at their sizes.
    EXPECT_GE(files, 47 + 3 * 3);
}

// What no built-in file has: transparency, by a palette's or by a channel of
// its own, partly transparent too; premultiplied as the toolkit does it.
TEST(PngFile, TransparencyIsPremultipliedAsByTheToolkit)
{
    QImage rgba(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < rgba.height(); ++y) {
        for (int x = 0; x < rgba.width(); ++x)
            rgba.setPixel(x, y, qRgba(37 * x, 200 - 31 * y, 90 + 11 * x * y, 255 - 50 * ((x + y) % 6)));
    }
    QImage palette(6, 4, QImage::Format_Indexed8);
    palette.setColorTable({qRgba(255, 0, 0, 255), qRgba(0, 128, 255, 0), qRgba(10, 200, 30, 77), qRgba(1, 2, 3, 254)});
    for (int y = 0; y < palette.height(); ++y) {
        for (int x = 0; x < palette.width(); ++x)
            palette.setPixel(x, y, uint((x + 3 * y) % 4));
    }
    for (const QImage& image : {rgba, palette}) {
        const QByteArray png = written(image);
        const QImage read = portna::decode_png(png);
        EXPECT_EQ(read.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_TRUE(read == read_by_the_toolkit(png)) << image.format();
    }
}

// The icon made from the pixels read that way is the one the toolkit makes
// from its file: the same sizes for the window manager, the same pictures.
TEST(PngFile, TheIconIsTheOneTheToolkitMakesFromItsFile)
{
    portna::load_pictures();
    const QIcon from_file(u":/assets/icon.png"_s);
    ASSERT_EQ(portna::app_icon().availableSizes(), from_file.availableSizes());
    for (const QSize& size : from_file.availableSizes()) {
        for (const qreal ratio : {1.0, 2.0}) {
            const QImage made = portna::app_icon().pixmap(size, ratio).toImage();
            EXPECT_TRUE(made == from_file.pixmap(size, ratio).toImage()) << size.width() << " at " << ratio;
        }
    }
}

TEST(PngFile, WhatIsNoWholePngFileReadsAsNothing)
{
    QFile file(u":/assets/marks/mark_00.png"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray png = file.readAll();
    for (const QByteArray& bytes : {QByteArray(), QByteArray("GIF89a"), png.left(8), png.left(png.size() / 2)})
        EXPECT_TRUE(portna::decode_png(bytes).isNull()) << bytes.size();
}

}  // namespace

// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/map_painter.h"
#include "core/tables.h"

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QSize>

#include <future>
#include <span>
#include <vector>

class QPainter;

// The built-in pictures, in the program's resources. A picture's pixels are
// made when a window first needs them, at exactly the device pixels it is
// shown with, so that painting copies them one to one; nothing changes them
// afterwards.
namespace portna {

inline constexpr int mark_count = ken_count;

// One of the built-in pictures, by which one it is; cheap to copy and compare.
class Picture {
public:
    Picture() = default;

    bool isNull() const { return id_ < 0; }
    // Its size on screen, in device-independent pixels.
    QSize size() const;
    // As read from the file drawn for this screen: at twice the size where
    // the screen's device pixel ratio is above 1, at three times above 2
    // where there is one; that many times the size on screen, with that
    // device pixel ratio.
    QImage image() const;
    // Its pixels for the rectangle `device` of a device's pixels, not
    // necessarily whole ones: what drawing the file above smoothly onto that
    // rectangle paints, where the device pixels show none of the rest; made
    // once, to be copied one to one from `at` on (where an opaque picture
    // leaves pixels round its edge to what lies under it, `at` is past
    // them). The map's are drawn from its outlines at the screen's ratio,
    // from the device pixel nearest to where it begins (at a whole ratio,
    // the file's own pixels).
    struct Placed {
        QImage pixels;
        QPoint at;
    };
    Placed at(const QRectF& device) const;
    // Paints its pixels for `device` (as `at` makes them) where they fall in
    // `exposed`; the painter draws in device pixels. The map is painted from
    // the runs it is kept as, without a full-colour copy.
    void paint(QPainter& painter, const QRectF& device, const QRect& exposed) const;

    friend bool operator==(Picture, Picture) = default;

private:
    friend Picture mark_picture(int index);
    friend Picture map_picture();
    friend Picture tile_picture();
    friend int picture_id(Picture picture) { return picture.id_; }
    explicit Picture(int id) : id_(id) {}
    int id_ = -1;
};

Picture mark_picture(int index);
Picture map_picture();
Picture tile_picture();
const QIcon& app_icon();

// A picture at the device pixels one control is to show it on.
struct PictureAt {
    Picture picture;
    QRectF device;
};

// Makes the pictures at those sizes now, each file read once (side by side
// where there is much to read), so that showing them later costs only the
// copy. The first window's are kept for as long as the program runs, the
// others while they are in use.
enum class Keep { always, while_used };
void prepare_pictures(std::span<const PictureAt> wanted, Keep keep = Keep::while_used);

// A PNG file's pixels in full colour, as the toolkit's own reader gives them
// converted to RGB32 (premultiplied ARGB32 where the file has transparency);
// read without the toolkit's image plugins, so on any thread, also before
// the QApplication exists. Null where the bytes are no PNG file.
QImage decode_png(const QByteArray& png);

// The main window's map being drawn from its outlines on a thread of its
// own while the toolkit starts, for a screen of `ratio`; it asks the toolkit
// for nothing it sets up.
struct PicturesAhead {
    double ratio = 0;
    std::future<MapSheet> map;
};
PicturesAhead make_pictures_ahead(double ratio);

// Reads the icon and notes the screen's device pixel ratio, by which the
// files are chosen; where the map drawn ahead is for that ratio, takes it
// (waited for: no thread of the program's is left at work when the first
// window is built), else waits for its thread and drops it. Later calls do
// nothing. Pictures are made only when wanted.
void load_pictures(PicturesAhead ahead = {});

}  // namespace portna

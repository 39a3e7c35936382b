// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pictures.h"

#include "core/japan_map.h"

#include <QCache>
#include <QHash>
#include <QGuiApplication>
#include <QPainter>
#include <QResource>
#include <QString>
#include <QThread>
#include <QThreadPool>
#include <QtEndian>

#include <png.h>
#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace portna {
namespace {

constexpr int map_id = 0;
constexpr int tile_id = 1;
constexpr int first_mark_id = 2;
// Not a picture of the windows': only the icon's files.
constexpr int icon_id = first_mark_id + mark_count;
constexpr int largest_density = 3;

QString file_path(int id, int density)
{
    const QString name = id == map_id    ? u"map"_s
                         : id == tile_id ? u"tile"_s
                         : id == icon_id ? u"icon"_s
                                         : u"marks/mark_%1"_s.arg(id - first_mark_id, 2, 10, QChar(u'0'));
    return density == 1 ? u":/assets/%1.png"_s.arg(name) : u":/assets/%1@%2x.png"_s.arg(name).arg(density);
}

// The file's bytes where the program was built with them; read in place.
QByteArray file_data(int id, int density)
{
    const QResource file(file_path(id, density));
    return file.isValid() ? file.uncompressedData() : QByteArray();
}

bool has_file(int id, int density) { return QResource(file_path(id, density)).isValid(); }

// The size a PNG file gives in its header, without decoding it.
QSize png_size(const QByteArray& png)
{
    constexpr char signature[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
    if (png.size() < 24 || !png.startsWith(QByteArrayView(signature, sizeof signature - 1)))
        return {};
    const auto* bytes = reinterpret_cast<const uchar*>(png.constData());
    return QSize(int(qFromBigEndian<quint32>(bytes + 16)), int(qFromBigEndian<quint32>(bytes + 20)));
}

// A picture for one place: which picture, and the place's size and where it
// begins inside a device pixel, in 64ths of a pixel; the pixels made for it
// fit any place of the same.
struct Key {
    int id;
    int phase_x, phase_y, width, height;
    friend bool operator==(const Key&, const Key&) = default;
};

size_t qHash(const Key& k, size_t seed = 0) { return qHashMulti(seed, k.id, k.phase_x, k.phase_y, k.width, k.height); }

int in_64ths(double pixels) { return int(std::lround(pixels * 64)); }

Key key(int id, const QRectF& device)
{
    return {id, in_64ths(device.left() - std::floor(device.left())), in_64ths(device.top() - std::floor(device.top())),
            in_64ths(device.width()), in_64ths(device.height())};
}

// The whole device pixels that show any of `device`.
QRect covering(const QRectF& device)
{
    const QPoint first(int(std::floor(device.left())), int(std::floor(device.top())));
    const QPoint end(int(std::ceil(device.right())), int(std::ceil(device.bottom())));
    return QRect(first, end - QPoint(1, 1));
}

// The ratios whose screens are kept the same pixel for pixel: 1 and 2.
bool kept_ratio(double ratio) { return ratio == 1 || ratio == 2; }

// The file for this screen: the one drawn at twice the size above a ratio of
// 1, at three times above 2 (where there is one), so that it has at least as
// many pixels as the screen shows it with.
int screen_density(int id, double ratio)
{
    for (int density = largest_density; density > 1; --density) {
        if (ratio > density - 1 && has_file(id, density))
            return density;
    }
    return 1;
}

// The file a picture on `device` pixels is made from. At 1 and 2 the
// screen's, so that the pictures are those these screens have always shown;
// elsewhere the smallest with enough pixels, which gives the same average
// with less to read (the map's markers take a few pixels of a large mark:
// at 3, 36 of the small mark's 96, where the large one has 288).
struct SourceFile {
    int density;
    QByteArray bytes;
};

SourceFile source_file(int id, const QRectF& device, double ratio)
{
    if (kept_ratio(ratio)) {
        const int density = screen_density(id, ratio);
        return {density, file_data(id, density)};
    }
    SourceFile found{1, file_data(id, 1)};
    const QSizeF small = png_size(found.bytes);
    const auto enough = [&] { return small.width() * found.density >= device.width() && small.height() * found.density >= device.height(); };
    for (int density = 2; density <= largest_density && !enough(); ++density) {
        if (QByteArray bytes = file_data(id, density); !bytes.isEmpty())
            found = {density, std::move(bytes)};
    }
    return found;
}

// The program's own files are 8-bit palette PNGs, unfiltered and not
// interlaced. libpng inflates a file a row at a time, which for rows this
// short is zlib's slow path, about four fifths of the reading: such a file is
// inflated whole here instead (libdeflate, a third of zlib's time again),
// into bytes that are already its pixels. Whatever else a file holds, or
// anything amiss, is left to libpng.
std::optional<QImage> read_plain_palette_png(const QByteArray& png)
{
    constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    if (png.size() < qsizetype(signature.size()) || std::string_view(png.constData(), signature.size()) != signature)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(png.constData());
    const auto size = std::size_t(png.size());
    quint32 width = 0;
    quint32 height = 0;
    std::array<QRgb, 256> colours{};
    int entries = 0;
    std::vector<std::span<const uchar>> compressed;
    bool ended = false;
    for (std::size_t at = signature.size(); !ended;) {
        if (size - at < 12)
            return std::nullopt;
        const quint32 length = qFromBigEndian<quint32>(bytes + at);
        if (length > size - at - 12)
            return std::nullopt;
        const std::string_view type(png.constData() + at + 4, 4);
        const uchar* data = bytes + at + 8;
        if (libdeflate_crc32(0, bytes + at + 4, length + 4) != qFromBigEndian<quint32>(data + length))
            return std::nullopt;
        at += 12 + std::size_t(length);
        if (width == 0 && type != "IHDR")
            return std::nullopt;
        if (type == "IHDR") {
            // 8 bits, a palette, deflate, plain filters, no interlacing.
            if (length != 13 || width != 0 || data[8] != 8 || data[9] != 3 || data[10] || data[11] || data[12])
                return std::nullopt;
            width = qFromBigEndian<quint32>(data);
            height = qFromBigEndian<quint32>(data + 4);
            if (width == 0 || height == 0 || width > 1u << 14 || height > 1u << 14)
                return std::nullopt;
        } else if (type == "PLTE") {
            if (length % 3 || length == 0 || length > 3 * 256 || entries)
                return std::nullopt;
            entries = int(length / 3);
            for (int i = 0; i < entries; ++i)
                colours[std::size_t(i)] = qRgb(data[3 * i], data[3 * i + 1], data[3 * i + 2]);
        } else if (type == "tRNS") {
            if (!entries || length > quint32(entries))
                return std::nullopt;
            for (quint32 i = 0; i < length; ++i)
                colours[i] = qRgba(qRed(colours[i]), qGreen(colours[i]), qBlue(colours[i]), data[i]);
        } else if (type == "IDAT") {
            compressed.emplace_back(data, length);
        } else if (type == "IEND") {
            ended = true;
        } else if (type != "pHYs" && type != "tEXt" && type != "zTXt" && type != "iTXt" && type != "tIME") {
            // Colour spaces, gamma and the like change the colours libpng gives.
            return std::nullopt;
        }
    }
    if (!entries || compressed.empty())
        return std::nullopt;
    // Each row is its filter's byte, then the row.
    const std::size_t row = std::size_t(width) + 1;
    const std::size_t length = row * height;
    const auto rows = std::make_unique_for_overwrite<uchar[]>(length);
    // Inflated all at once, from one piece.
    QByteArray joined;
    std::span<const uchar> data = compressed.front();
    if (compressed.size() > 1) {
        for (const std::span<const uchar> part : compressed)
            joined.append(reinterpret_cast<const char*>(part.data()), qsizetype(part.size()));
        data = {reinterpret_cast<const uchar*>(joined.constData()), std::size_t(joined.size())};
    }
    // One a thread, made once: making one takes a third as long as a mark's inflating.
    thread_local const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
    if (!inflater ||
        libdeflate_zlib_decompress(inflater.get(), data.data(), data.size(), rows.get(), length, nullptr) !=
            LIBDEFLATE_SUCCESS)
        return std::nullopt;
    QImage image(int(width), int(height), QImage::Format_Indexed8);
    if (image.isNull())
        return std::nullopt;
    for (quint32 y = 0; y < height; ++y) {
        const uchar* from = rows.get() + y * row;
        if (from[0] != 0)
            return std::nullopt;
        std::memcpy(image.scanLine(int(y)), from + 1, width);
    }
    image.setColorTable(QList<QRgb>(colours.begin(), colours.begin() + entries));
    return image;
}

// The pixels of a PNG file as it holds them: a byte a pixel with the file's
// palette (straight alpha), else in full colour (premultiplied where the file
// has alpha). Read as 8-bit sRGB, in the byte order of the toolkit's 32-bit
// pixels: for files without a gamma of their own, as the program's are,
// exactly the toolkit's colours.
QImage read_png(const QByteArray& png)
{
    if (std::optional<QImage> plain = read_plain_palette_png(png))
        return *std::move(plain);
    png_image file{};
    file.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&file, png.constData(), size_t(png.size())))
        return {};
    const bool palette = file.format & PNG_FORMAT_FLAG_COLORMAP;
    const bool alpha = file.format & PNG_FORMAT_FLAG_ALPHA;
    file.format = (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB)
                  | (palette ? PNG_FORMAT_FLAG_COLORMAP : 0);
    QImage image(int(file.width), int(file.height),
                 palette ? QImage::Format_Indexed8 : alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    std::array<QRgb, 256> colours{};
    if (image.isNull()
        || !png_image_finish_read(&file, nullptr, image.bits(), int(image.bytesPerLine()), colours.data())) {
        png_image_free(&file);
        return {};
    }
    if (palette) {
        image.setColorTable(QList<QRgb>(colours.begin(), colours.begin() + file.colormap_entries));
    } else if (alpha) {
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            std::transform(row, row + image.width(), row, [](QRgb c) { return qPremultiply(c); });
        }
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return image;
}

// A picture read by read_png in full colour: RGB32, or premultiplied ARGB32
// where a colour of its palette is not opaque, as the toolkit converts it.
QImage full_colour(const QImage& read)
{
    if (read.format() != QImage::Format_Indexed8)
        return read;
    QList<QRgb> table = read.colorTable();
    const bool alpha = std::ranges::any_of(table, [](QRgb c) { return qAlpha(c) != 255; });
    if (alpha)
        std::ranges::transform(table, table.begin(), [](QRgb c) { return qPremultiply(c); });
    // Indices past the palette black, as the toolkit has them.
    table.resize(256, 0xff000000);
    QImage image(read.size(), alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const QRgb* colour = table.constData();
    const auto width = std::size_t(image.width());
    const uchar* from = read.constBits();
    uchar* to = image.bits();
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(to);
        // Four at a time: the loads of the indices and of their colours overlap.
        std::size_t x = 0;
        for (; x + 4 <= width; x += 4) {
            pixel[x] = colour[from[x]];
            pixel[x + 1] = colour[from[x + 1]];
            pixel[x + 2] = colour[from[x + 2]];
            pixel[x + 3] = colour[from[x + 3]];
        }
        for (; x < width; ++x)
            pixel[x] = colour[from[x]];
        from += read.bytesPerLine();
        to += image.bytesPerLine();
    }
    return image;
}

// In full colour, whatever the file holds: painted a byte a pixel (the files'
// few colours) a picture takes several times as long to copy onto the screen.
QImage decode(int id, int density)
{
    return decode_png(file_data(id, density));
}

// As the icon's file and the one drawn for the screen beside it give it,
// each at its own ratio.
QIcon make_icon(double ratio)
{
    QIcon icon;
    const auto add = [&icon](int density) {
        QImage image = decode(icon_id, density);
        image.setDevicePixelRatio(density);
        icon.addPixmap(QPixmap::fromImage(image));
    };
    add(1);
    if (const int large = screen_density(icon_id, ratio); large > 1)
        add(large);
    return icon;
}

struct Store {
    Store()
    {
        ratio = qGuiApp->devicePixelRatio();
        // Room for every mark at about three sizes it is shown with; beyond
        // that the pictures used longest ago make way.
        const double mark_kib = std::pow(96 * ratio, 2) * 4 / 1024;
        used.setMaxCost(int(3 * mark_count * mark_kib));
        icon = make_icon(ratio);
    }

    double ratio = 1;
    QIcon icon;
    QHash<Key, QImage> kept;
    QCache<Key, QImage> used;
    // The map at the screen's ratio.
    MapSheet map;
};

Store& store()
{
    static Store s;
    return s;
}

// The whole map at the screen's pixels. The main window needs the outlines
// for nothing else, so they are read for the drawing only.
MapSheet draw_map(double ratio)
{
    return MapSheet(JapanMap::read_built_in().draw(QRectF(0, 0, map_width, map_height), ratio, map_line_width(ratio)));
}

const MapSheet& map_sheet()
{
    Store& s = store();
    if (s.map.isNull())
        s.map = draw_map(s.ratio);
    return s.map;
}

// Where the map begins on the device: the pixel nearest its corner.
QPoint map_corner(const QRectF& device) { return device.topLeft().toPoint(); }

// An opaque picture on a place that begins or ends inside a device pixel
// covers the pixels round its edge whole or not at all: kept as the opaque
// pixels alone, offset from where the place begins, it is copied rather
// than blended. Any other picture stays as it is.
QImage opaque_part(const QImage& image)
{
    int top = image.height();
    int bottom = -1;
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            if (alpha == 0)
                continue;
            if (alpha != 255)
                return image;
            top = std::min(top, y);
            bottom = y;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    const QRect solid(QPoint(left, top), QPoint(right, bottom));
    if (solid.isEmpty())
        return image;
    for (int y = solid.top(); y <= solid.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(line + solid.left(), line + solid.right() + 1, [](QRgb c) { return qAlpha(c) != 255; }))
            return image;
    }
    QImage part = image.copy(solid).convertToFormat(QImage::Format_RGB32);
    part.setOffset(solid.topLeft());
    return part;
}

// Painted as drawing it smoothly onto the device would on a screen of
// `ratio`, where the device's pixels begin: the same pixels, only made once.
QImage resampled(const QImage& source, const QRectF& device, double ratio)
{
    const QRect pixels = covering(device);
    // One to one onto whole pixels: the file's own.
    if (QRectF(pixels) == device && pixels.size() == source.size())
        return source;
    // Opaque where it covers whole pixels; else the pixels it covers in part
    // keep what lies under them.
    const bool opaque = !source.hasAlphaChannel() && QRectF(pixels) == device;
    QImage out(pixels.size(), opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Through the screen's scale, as onto the screen.
    painter.translate(-pixels.topLeft());
    painter.scale(ratio, ratio);
    painter.drawImage(QRectF(device.topLeft() / ratio, device.size() / ratio), source);
    painter.end();
    return opaque ? out : opaque_part(out);
}

// One file, found in the resources on the thread that asks for it, and the
// places it is wanted for; read and painted on any.
struct Job {
    Picture picture;
    int density;
    QByteArray file;
    std::vector<QRectF> places;
    std::vector<QImage> made = {};
};

void make(Job& job, double ratio)
{
    const QImage source = decode_png(job.file);
    for (const QRectF& device : job.places)
        job.made.push_back(resampled(source, device, ratio));
}

// The files `wanted` is made from, each once, for a screen of `ratio`,
// without the map (drawn from its outlines) and what `skip` holds made.
template <typename Skip>
std::vector<Job> jobs_for(std::span<const PictureAt> wanted, double ratio, Skip skip)
{
    std::vector<Job> jobs;
    std::vector<Key> keys;
    for (const PictureAt& w : wanted) {
        if (w.picture.isNull() || w.device.isEmpty())
            continue;
        const int id = picture_id(w.picture);
        if (id == map_id)
            continue;
        const Key k = key(id, w.device);
        if (skip(k) || std::ranges::find(keys, k) != keys.end())
            continue;
        keys.push_back(k);
        SourceFile file = source_file(id, w.device, ratio);
        auto job = std::ranges::find_if(jobs, [&](const Job& j) { return j.picture == w.picture && j.density == file.density; });
        if (job == jobs.end())
            job = jobs.insert(jobs.end(), Job{w.picture, file.density, std::move(file.bytes), {}});
        job->places.push_back(w.device);
    }
    return jobs;
}

const QImage* find(const Key& k)
{
    Store& s = store();
    if (const auto kept = s.kept.find(k); kept != s.kept.end())
        return &kept.value();
    return s.used.object(k);
}

}  // namespace

QSize Picture::size() const
{
    if (isNull())
        return {};
    // Asked at every paint of a picture: read from its file's header once.
    // Width and height in 16 bits each, none while unread; any thread may
    // read it, all reading the same.
    static std::array<std::atomic<quint32>, icon_id> read{};
    quint32 packed = read[std::size_t(id_)].load(std::memory_order_relaxed);
    if (!packed) {
        const QSize file = png_size(file_data(id_, 1));
        if (!file.isValid())
            return file;
        packed = quint32(file.width()) << 16 | quint32(file.height());
        read[std::size_t(id_)].store(packed, std::memory_order_relaxed);
    }
    return QSize(int(packed >> 16), int(packed & 0xffff));
}

QImage Picture::image() const
{
    if (isNull())
        return {};
    const int density = screen_density(id_, store().ratio);
    QImage image = decode(id_, density);
    image.setDevicePixelRatio(density);
    return image;
}

Picture::Placed Picture::at(const QRectF& device) const
{
    if (isNull() || device.isEmpty())
        return {};
    if (id_ == map_id)
        return {map_sheet().image(), map_corner(device)};
    const QPoint first = covering(device).topLeft();
    const auto placed = [&first](const QImage& made) { return Placed{made, first + made.offset()}; };
    if (const QImage* made = find(key(id_, device)))
        return placed(*made);
    const PictureAt wanted[] = {{*this, device}};
    prepare_pictures(wanted);
    if (const QImage* made = find(key(id_, device)))
        return placed(*made);
    // Larger than all the room there is for pictures: made for this once.
    const double ratio = store().ratio;
    return placed(resampled(decode_png(source_file(id_, device, ratio).bytes), device, ratio));
}

void Picture::paint(QPainter& painter, const QRectF& device, const QRect& exposed) const
{
    if (isNull() || device.isEmpty())
        return;
    if (id_ == map_id) {
        map_sheet().paint(painter, map_corner(device), exposed);
        return;
    }
    const Placed placed = at(device);
    painter.drawImage(placed.at, placed.pixels);
}

Picture mark_picture(int index)
{
    Q_ASSERT(index >= 0 && index < mark_count);
    return Picture(first_mark_id + index);
}

Picture map_picture() { return Picture(map_id); }
Picture tile_picture() { return Picture(tile_id); }
const QIcon& app_icon() { return store().icon; }

void prepare_pictures(std::span<const PictureAt> wanted, Keep keep)
{
    const double ratio = store().ratio;
    std::vector<Job> jobs = jobs_for(wanted, ratio, [](const Key& k) { return find(k) != nullptr; });
    // Largest first: the others are made beside it.
    std::ranges::sort(jobs, std::greater{}, [](const Job& j) { return j.density * j.density * j.places.size(); });
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            make(jobs[i], ratio);
    };
    qint64 pixels = 0;
    for (const Job& job : jobs) {
        const QSize size = png_size(job.file);
        pixels += qint64(size.width()) * size.height();
    }
    // Other threads only where there is much to read: for the small marks a
    // window shows at about the designed size, starting them costs more than
    // they save (and while they run, they and this one share the heap and
    // wait on each other's changes to the address space).
    constexpr qint64 worth_threads = 1'000'000;
    {
        std::vector<std::jthread> helpers;
        if (pixels >= worth_threads) {
            // Painting asks for the toolkit's thread pool: made here, it
            // belongs to this thread, not to the one that paints first.
            QThreadPool::globalInstance();
            // Few: the threads share one heap (keep_memory_small), and
            // beyond four they wait for it more than they work.
            const unsigned threads = std::clamp<unsigned>(std::thread::hardware_concurrency(), 1u, 4u);
            for (unsigned n = 1; n < std::min<std::size_t>(threads, jobs.size()); ++n)
                helpers.emplace_back(work);
        }
        work();
    }
    Store& s = store();
    for (Job& job : jobs) {
        for (std::size_t i = 0; i < job.places.size(); ++i) {
            const Key k = key(picture_id(job.picture), job.places[i]);
            if (keep == Keep::always)
                s.kept.insert(k, job.made[i]);
            else
                s.used.insert(k, new QImage(job.made[i]), qMax(1, int(job.made[i].sizeInBytes() / 1024)));
        }
    }
}

QImage decode_png(const QByteArray& png) { return full_colour(read_png(png)); }

PicturesAhead make_pictures_ahead(double ratio)
{
    // Whichever thread first asks the toolkit for its thread data becomes its
    // main thread: this one, before any other starts.
    QThread::currentThread();
    PicturesAhead ahead;
    ahead.ratio = ratio;
    try {
        ahead.map = std::async(std::launch::async, draw_map, ratio);
    } catch (const std::system_error&) {
        // No thread to be had: the map is drawn when it is wanted.
    }
    return ahead;
}

void load_pictures(PicturesAhead ahead)
{
    Store& s = store();
    // A map for another ratio (dropped at the end, its thread waited for):
    // the map is drawn when wanted.
    if (ahead.ratio != s.ratio || !s.map.isNull())
        return;
    // Taken now, before any window is made: the first window's accessible
    // name may have the toolkit fork to start the session bus, and a thread
    // of the program's still at work then could leave the child holding one
    // of its locks.
    if (ahead.map.valid())
        s.map = ahead.map.get();
}

}  // namespace portna

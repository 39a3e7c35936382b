// Draws the map of Japan, its label picture, the decorative tile and the
// window icon from the SVG map of the prefectures.
#include "emblem.h"
#include "map_drawing.h"
#include "prefectures.h"
#include "source_map.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// From Debian's fonts-ipafont-gothic.
const QString font_file = u"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"_s;

void save(const QImage& image, const QDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    if (!image.save(path, "PNG"))
        throw std::runtime_error(u"cannot write %1"_s.arg(path).toStdString());
}

}  // namespace

int main(int argc, char* argv[])
{
    // Fonts need a GUI application, but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: gen_map JAPAN_SVG OUTPUT_DIR\n";
        return 2;
    }
    try {
        const QList<gen_map::SourceRegion> regions = gen_map::read_svg_regions(args[1]);
        const gen_map::MapPictures map = gen_map::draw_map(regions);
        out << "margin of each marker centre, in pixels:\n";
        for (std::size_t i = 0; i < gen_map::prefectures.size(); ++i)
            out << "  " << i << ' ' << QStringView(gen_map::prefectures[i].name) << ' ' << map.margins[i] << '\n';
        const int smallest = *std::min_element(map.margins.begin(), map.margins.end());
        out << "smallest margin: " << smallest << '\n';
        out.flush();
        if (smallest < gen_map::margin_goal) {
            err << "gen_map: a marker centre has less than " << gen_map::margin_goal
                << " pixels of its own prefecture round it; nothing written\n";
            return 1;
        }
        const QDir dir(args[2]);
        save(map.map, dir, u"map.png"_s);
        save(map.labels, dir, u"map_labels.png"_s);
        save(gen_map::draw_tile(regions, font_file), dir, u"tile.png"_s);
        save(gen_map::draw_icon(regions, font_file), dir, u"icon.png"_s);
    } catch (const std::exception& e) {
        err << "gen_map: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

#include "core/pictures.h"

#include <QString>
#include <array>

using namespace Qt::StringLiterals;

namespace portna {
namespace {

struct Store {
    bool loaded = false;
    std::array<QPixmap, mark_count> marks;
    QPixmap map;
    QPixmap tile;
    QIcon icon;
};

Store& store()
{
    static Store s;
    return s;
}

}  // namespace

void load_pictures()
{
    Store& s = store();
    if (s.loaded)
        return;
    for (int i = 0; i < mark_count; ++i)
        s.marks[i] = QPixmap(u":/assets/marks/mark_%1.png"_s.arg(i, 2, 10, QChar(u'0')));
    s.map = QPixmap(u":/assets/map.png"_s);
    s.tile = QPixmap(u":/assets/tile.png"_s);
    s.icon = QIcon(u":/assets/icon.png"_s);
    s.loaded = true;
}

const QPixmap& mark_picture(int index) { return store().marks.at(index); }
const QPixmap& map_picture() { return store().map; }
const QPixmap& tile_picture() { return store().tile; }
const QIcon& app_icon() { return store().icon; }

}  // namespace portna

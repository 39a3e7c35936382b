// gen_marks <flags-dir> <out-dir> [--sheet <file>]
// Writes <out-dir>/mark_00.png … mark_46.png; --sheet also writes a contact sheet.
#include "marks.h"
#include "sheet.h"

#include <QGuiApplication>
#include <QImageWriter>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

void save(const QImage& image, const QString& path)
{
    QImageWriter writer(path, "png");
    if (!writer.write(image))
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + writer.errorString().toStdString());
}

}  // namespace

int main(int argc, char** argv)
{
    // Fonts need a platform plugin even though nothing is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList args = app.arguments().mid(1);
    QString sheet_path;
    if (const qsizetype at = args.indexOf(u"--sheet"_s); at >= 0 && at + 1 < args.size()) {
        sheet_path = args.at(at + 1);
        args.remove(at, 2);
    }
    if (args.size() != 2) {
        std::fputs("usage: gen_marks <flags-dir> <out-dir> [--sheet <file>]\n", stderr);
        return 2;
    }

    try {
        std::vector<QImage> marks;
        for (int i = 0; i < gen_marks::mark_count; ++i) {
            marks.push_back(gen_marks::make_mark(i, args.at(0)));
            save(marks.back(), args.at(1) + u"/mark_%1.png"_s.arg(i, 2, 10, QChar(u'0')));
        }
        if (!sheet_path.isEmpty())
            save(gen_marks::contact_sheet(marks), sheet_path);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gen_marks: %s\n", e.what());
        return 1;
    }
    return 0;
}

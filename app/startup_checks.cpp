// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/startup_checks.h"

#include "app/options.h"
#include "app/screen.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPluginLoader>

#include <fontconfig/fontconfig.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace portna {
namespace {

constexpr int status_cannot_start = 1;
constexpr const char* font_package = "fonts-ipafont-gothic";

int say(const std::string& line)
{
    std::fprintf(stderr, "portna: %s\n", line.c_str());
    return status_cannot_start;
}

std::string no_display(Language language)
{
    return language == Language::japanese
        ? "ウィンドウを開く画面がありません（DISPLAY が設定されていません）"
        : "there is no display to open the windows on (DISPLAY is not set)";
}

std::string display_unreachable(Language language, const QByteArray& display)
{
    const std::string name = shown_value(display.toStdString());
    return language == Language::japanese ? "画面「" + name + "」に接続できません"
                                          : "cannot connect to the display \"" + name + "\"";
}

std::string platform_missing(Language language, const QByteArray& platform)
{
    const std::string name = shown_value(platform.toStdString());
    return language == Language::japanese ? "表示のしくみ「" + name + "」が入っていません（QT_QPA_PLATFORM）"
                                          : "the display platform \"" + name + "\" is not installed (QT_QPA_PLATFORM)";
}

std::string toolkit_failed(Language language)
{
    return language == Language::japanese ? "画面を開けませんでした" : "the display could not be opened";
}

// The platform plugins the toolkit looks for, by the names they answer to.
bool platform_installed(const QString& name)
{
    QStringList folders;
    if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty())
        folders << own;
    for (const QString& path : qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts))
        folders << path + u"/platforms"_s;
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/platforms"_s;
    // Most are named after the platform they answer to: found so, without
    // opening every plugin to read its keys.
    for (const QString& folder : folders) {
        if (QFileInfo::exists(folder + u"/libq"_s + name.toLower() + u".so"_s))
            return true;
    }
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            const QJsonObject meta = QPluginLoader(dir.filePath(file)).metaData().value(u"MetaData"_s).toObject();
            for (const QJsonValue key : meta.value(u"Keys"_s).toArray()) {
                if (key.toString().compare(name, Qt::CaseInsensitive) == 0)
                    return true;
            }
        }
    }
    return false;
}

std::optional<int> check_x_display(Language language)
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return say(no_display(language));
    if (!early_x_connection().connection)
        return say(display_unreachable(language, display));
    return std::nullopt;
}

// What the toolkit says while it starts, held back: where it fails, its
// lines would bury the program's one line.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};
QtMessageHandler handler_before = nullptr;
std::vector<HeldMessage> held;
Language start_language = Language::english;

void while_starting(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg)
        std::_Exit(say(toolkit_failed(start_language)));
    held.push_back({type, context.category ? context.category : "", text});
}

// The toolkit takes the launcher's startup id out of the environment as it
// connects to the X server, while fontconfig reads the environment on its
// thread; taking a variable out moves every one after it, so it goes last.
void startup_id_last()
{
    constexpr const char* name = "DESKTOP_STARTUP_ID";
    if (const char* id = std::getenv(name)) {
        const std::string value = id;
        unsetenv(name);
        setenv(name, value.c_str(), 1);
    }
}

// A font is taken to show Japanese as the toolkit's font database takes it:
// by a family name and the languages fontconfig gives the font.
bool japanese_font_installed()
{
    FcInit();
    FcPattern* every_font = FcPatternCreate();
    FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, FC_LANG, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, every_font, wanted);
    bool found = false;
    for (int i = 0; fonts && i < fonts->nfont && !found; ++i) {
        FcChar8* family = nullptr;
        FcLangSet* languages = nullptr;
        found = FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch
            && FcPatternGetLangSet(fonts->fonts[i], FC_LANG, 0, &languages) == FcResultMatch
            && FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(every_font);
    return found;
}

}  // namespace

FontsAhead read_fonts_ahead()
{
    // On X the toolkit's start waits on the X server for longer than the
    // reading takes. Elsewhere it does not, and a second thread beside it
    // would only slow both down: there the fonts are read when they are asked for.
    if (!on_x11())
        return {std::async(std::launch::deferred, japanese_font_installed)};
    startup_id_last();
    // The session's locale, which the toolkit sets first thing as it starts:
    // set now, the toolkit sets it again unchanged while fontconfig reads
    // numbers from its files (outside a UTF-8 session it then changes only
    // the character type, which the numbers are not read by).
    std::setlocale(LC_ALL, "");
    return {std::async(std::launch::async, japanese_font_installed)};
}

std::optional<int> check_display()
{
    const Language language = message_language();
    const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (!platforms.isEmpty()) {
        // "name:options", or several to try in turn separated by ';'.
        QString chosen;
        for (const QString& entry : QString::fromLocal8Bit(platforms).split(u';', Qt::SkipEmptyParts)) {
            const QString name = entry.section(u':', 0, 0);
            if (platform_installed(name)) {
                chosen = name;
                break;
            }
        }
        if (chosen.isEmpty())
            return say(platform_missing(language, platforms));
        if (chosen == u"xcb"_s) {
            if (const std::optional<int> status = check_x_display(language))
                return status;
        }
    } else if (on_x11()) {
        if (const std::optional<int> status = check_x_display(language))
            return status;
    }
    start_language = language;
    handler_before = qInstallMessageHandler(while_starting);
    return std::nullopt;
}

std::optional<int> check_fonts(FontsAhead ahead, PicturesAhead& pictures)
{
    if (handler_before) {
        qInstallMessageHandler(handler_before);
        handler_before = nullptr;
        for (const HeldMessage& m : std::exchange(held, {})) {
            QMessageLogContext context(nullptr, 0, nullptr, m.category.empty() ? nullptr : m.category.c_str());
            qt_message_output(m.type, context, m.text);
        }
    }
    if (ahead.japanese.get())
        return std::nullopt;
    const std::string line = std::string("no font that can show Japanese is installed; install the package ")
        + font_package + " (sudo apt install " + font_package + ")";
    say(line);
    // The box may have the toolkit fork (for the session bus): no thread of
    // the program's is to be running then, holding a lock the child needs.
    { const PicturesAhead dropped = std::move(pictures); }
    QMessageBox box(QMessageBox::Critical, u"PORTNA"_s,
                    u"PORTNA cannot show its Japanese texts: no font that can show Japanese is installed.\n\n"
                    "Install the package %1, for example with\n  sudo apt install %1\nand start PORTNA again."_s
                        .arg(QLatin1StringView(font_package)),
                    QMessageBox::Ok);
    box.exec();
    return status_cannot_start;
}

}  // namespace portna

// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drill_texts.h"
#include "core/map_control.h"
#include "core/pictures.h"
#include "core/style.h"
#include "drill/map_drill.h"
#include "menu/dr_menu.h"
#include "support/images.h"
#include "support/cycling_random.h"
#include "support/on_screen.h"
#include "support/recorders.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>
#include <QTest>
#include <gtest/gtest.h>
#include <deque>
#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace portna {
namespace {

class MapDrillWindow : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        test::set_random_source(&cycling);
        main = static_cast<dr_menu*>(start());
    }

    map_drill* open()
    {
        test::control<QAction>(main, u"mnuFileNo"_s, 4)->trigger();
        return registry().find<map_drill>();
    }

    // Chooses the kind and the area and presses 「はじめる(&S)」.
    void begin(map_drill* drill, bool names, Area area)
    {
        test::control<QRadioButton>(drill, u"Option1"_s, names ? 1 : 0)->click();
        test::control<QRadioButton>(drill, u"Option2"_s, int(area))->click();
        test::control<QPushButton>(drill, u"Command1"_s)->click();
    }

    static MapControl* map(map_drill* drill) { return test::control<MapControl>(drill, u"Map1"_s); }
    static QString text(map_drill* drill, const char16_t* name) { return test::control<QLabel>(drill, QString::fromUtf16(name))->text(); }
    // What a label of the narrow columns says, whichever lines it is broken into.
    static QString bare(QString text) { return text.remove(QRegularExpression(u"\\s"_s)); }
    static QString said(map_drill* drill, const char16_t* name) { return bare(text(drill, name)); }
    static bool shown(map_drill* drill, const char16_t* name) { return !test::control(drill, QString::fromUtf16(name))->isHidden(); }

    // A click on the prefecture's land.
    static void click(map_drill* drill, int ken)
    {
        const std::optional<QPoint> p = test::map_point(drill, ken);
        ASSERT_TRUE(p) << ken << " is not on the map shown";
        QTest::mouseClick(map(drill), Qt::LeftButton, {}, *p);
    }

    // The arrow keys to the prefecture, then Enter or Space.
    static void press_to(map_drill* drill, int ken, Qt::Key answer_key)
    {
        MapControl* m = map(drill);
        m->setFocus();
        if (m->lit() < 0)
            QTest::keyClick(m, Qt::Key_Right);
        // The shortest way by the keys, as the map goes from each centre.
        const std::array<QPointF, ken_count> centres = prefecture_centres(JapanMap::built_in());
        std::array<bool, ken_count> answerable{};
        for (int k = 0; k < ken_count; ++k)
            answerable[std::size_t(k)] = m->fills()[std::size_t(k)] != Fill::outside;
        const std::array<std::pair<Direction, Qt::Key>, 4> keys = {
            {{Direction::left, Qt::Key_Left}, {Direction::right, Qt::Key_Right}, {Direction::up, Qt::Key_Up}, {Direction::down, Qt::Key_Down}}};
        std::map<int, std::pair<int, Qt::Key>> came_from{{m->lit(), {-1, Qt::Key_unknown}}};
        std::deque<int> queue{m->lit()};
        while (!queue.empty() && !came_from.count(ken)) {
            const int at = queue.front();
            queue.pop_front();
            for (const auto& [direction, key] : keys) {
                const int next = nearest_towards(centres, at, direction, answerable);
                if (next >= 0 && !came_from.count(next)) {
                    came_from[next] = {at, key};
                    queue.push_back(next);
                }
            }
        }
        ASSERT_TRUE(came_from.count(ken)) << ken << " cannot be reached with the arrow keys";
        std::vector<Qt::Key> path;
        for (int at = ken; came_from[at].first >= 0; at = came_from[at].first)
            path.insert(path.begin(), came_from[at].second);
        for (Qt::Key key : path)
            QTest::keyClick(m, key);
        ASSERT_EQ(m->lit(), ken);
        QTest::keyClick(m, answer_key);
    }

    test::CyclingRandom cycling;
    dr_menu* main = nullptr;
};

TEST_F(MapDrillWindow, IsBuiltOnFirstOpeningAndKeepsTheLastChoice)
{
    EXPECT_FALSE(registry().is_loaded(WindowId::map_drill));
    map_drill* drill = open();
    ASSERT_TRUE(drill);
    EXPECT_TRUE(drill->isVisible());
    EXPECT_EQ(drill->windowTitle(), u"地図ドリル"_s);
    EXPECT_EQ(settings().study_mode, StudyMode::map_drill);
    EXPECT_EQ(test::control<QAction>(drill, u"menu"_s, 0)->text(), u"使い方(&H)"_s);
    EXPECT_EQ(test::control<QAction>(drill, u"menu"_s, 1)->text(), u"もどる(&B)"_s);
    EXPECT_EQ(map(drill)->accessibleName(), u"日本地図"_s);
    EXPECT_EQ(test::control<QPushButton>(drill, u"Command1"_s)->text(), u"はじめる(&S)"_s);
    const std::array<QString, area_count> areas = {u"全国"_s, u"北海道・東北"_s, u"関東"_s, u"中部"_s, u"近畿"_s, u"中国・四国"_s, u"九州・沖縄"_s};
    for (int a = 0; a < area_count; ++a)
        EXPECT_EQ(test::control<QRadioButton>(drill, u"Option2"_s, a)->text(), areas[a]);
    EXPECT_EQ(test::control<QRadioButton>(drill, u"Option1"_s, 0)->text(), u"マーク"_s);
    EXPECT_EQ(test::control<QRadioButton>(drill, u"Option1"_s, 1)->text(), u"県名"_s);
    EXPECT_TRUE(test::control<QRadioButton>(drill, u"Option1"_s, 0)->isChecked());
    EXPECT_TRUE(test::control<QRadioButton>(drill, u"Option2"_s, 0)->isChecked());
    // The whole map as the main window shows it, at its place.
    EXPECT_EQ(map(drill)->view().zoom, 1);
    EXPECT_EQ(map(drill)->geometry(), test::control(main, u"Picture1"_s)->geometry());

    test::control<QRadioButton>(drill, u"Option1"_s, 1)->click();
    test::control<QRadioButton>(drill, u"Option2"_s, int(Area::kinki))->click();
    EXPECT_GT(map(drill)->view().zoom, 1.5);
    // Its close request is its way back.
    drill->close();
    flush();
    EXPECT_FALSE(registry().is_loaded(WindowId::map_drill));
    EXPECT_TRUE(main->isVisible());
    drill = open();
    EXPECT_TRUE(test::control<QRadioButton>(drill, u"Option1"_s, 1)->isChecked());
    EXPECT_TRUE(test::control<QRadioButton>(drill, u"Option2"_s, int(Area::kinki))->isChecked());
    test::control<QAction>(drill, u"menu"_s, 1)->trigger();
    flush();
    EXPECT_FALSE(registry().is_loaded(WindowId::map_drill));
}

TEST_F(MapDrillWindow, ItsGuideInBothWordings)
{
    for (bool kana : {false, true}) {
        settings().kana_mode = kana;
        map_drill* drill = open();
        test::control<QAction>(drill, u"menu"_s, 0)->trigger();
        Form* help = registry().find(WindowId::help);
        ASSERT_TRUE(help);
        EXPECT_EQ(test::control<QLabel>(help, u"Label1"_s)->text(), guide_text(StudyMode::map_drill, kana));
        registry().close(WindowId::help);
        flush();
    }
    EXPECT_NE(guide_text(StudyMode::map_drill, false), guide_text(StudyMode::map_drill, true));
}

struct Play {
    bool names;
    Area area;
    bool keyboard;
    bool kana;
    // Every how many questions one is answered wrong the first time; 0 for none.
    int miss_every;
};

class WholeMapDrill : public MapDrillWindow, public ::testing::WithParamInterface<Play> {};

// A whole drill as a child plays it, by the mouse or the keyboard alone:
// the question, the status line after each answer, the right place shown
// after a miss, the map filling up, and the end screen with the time.
TEST_P(WholeMapDrill, PlaysToTheEnd)
{
    const Play& p = GetParam();
    settings().kana_mode = p.kana;
    map_drill* drill = open();
    begin(drill, p.names, p.area);
    const AreaRow& area = area_row(p.area);
    MapControl* m = map(drill);
    for (int k = 0; k < ken_count; ++k)
        ASSERT_EQ(m->fills()[std::size_t(k)], in_area(p.area, k) ? Fill::open : Fill::outside);
    EXPECT_FALSE(shown(drill, u"Label1"));

    int rights = 0;
    int wrongs = 0;
    int asked = 0;
    int last = -1;
    std::vector<int> missed;
    while (!shown(drill, u"Command2")) {
        const int ken = test::asked_on_map(drill);
        ASSERT_TRUE(in_area(p.area, ken)) << ken;
        ASSERT_TRUE(rights == area.count - 1 || ken != last);
        last = ken;
        EXPECT_EQ(shown(drill, u"Picture1"), !p.names);
        EXPECT_EQ(shown(drill, u"Label3"), p.names);
        if (p.names) {
            EXPECT_EQ(text(drill, u"Label3"), ken_display_name(ken, p.kana));
        } else {
            // The mark is never named.
            EXPECT_NE(test::control(drill, u"Picture1"_s)->accessibleName(), ken_display_name(ken, false));
            EXPECT_TRUE(test::control(drill, u"Picture1"_s)->toolTip().isEmpty());
        }
        EXPECT_EQ(said(drill, u"Label2"), bare(drill_texts::map_prompt(p.names, p.kana)));
        clock.advance(3'100);
        const bool miss = p.miss_every > 0 && ++asked % p.miss_every == 0
            && std::find(missed.begin(), missed.end(), ken) == missed.end();
        int answer = ken;
        if (miss) {
            answer = ken == area.first ? area.first + 1 : area.first;
            missed.push_back(ken);
        }
        const int beeps_before = beeps.count;
        if (p.keyboard)
            press_to(drill, answer, asked % 2 ? Qt::Key_Return : Qt::Key_Space);
        else
            click(drill, answer);
        if (miss) {
            ++wrongs;
            EXPECT_EQ(beeps.count, beeps_before + 1);
            if (!shown(drill, u"Command2")) {
                EXPECT_EQ(m->fills()[std::size_t(ken)], Fill::answer);
                EXPECT_EQ(said(drill, u"Label4"), bare(drill_texts::tell_name(ken_display_name(ken, p.kana), p.kana)));
                EXPECT_EQ(said(drill, u"Label5"), bare(drill_texts::there_is(ken_display_name(answer, p.kana))));
                EXPECT_TRUE(shown(drill, u"Label4") && shown(drill, u"Label5"));
            }
        } else {
            ++rights;
            EXPECT_EQ(beeps.count, beeps_before);
            EXPECT_FALSE(shown(drill, u"Label4") || shown(drill, u"Label5"));
            if (!shown(drill, u"Command2")) {
                EXPECT_EQ(m->fills()[std::size_t(ken)], Fill::done);
            }
        }
        if (!shown(drill, u"Command2")) {
            EXPECT_EQ(said(drill, u"Label1"), bare(drill_texts::score_line(!miss, rights, wrongs, area.count - rights)));
        }
    }
    EXPECT_EQ(rights, area.count);
    EXPECT_EQ(said(drill, u"Label1"), bare(drill_texts::closing(rights, wrongs)));
    EXPECT_EQ(text(drill, u"Label6"), drill_texts::grade_message(drill_grade(rights, wrongs)));
    const std::int64_t took = 3'100 * (rights + wrongs);
    EXPECT_EQ(said(drill, u"Label7"), bare(drill_texts::drill_time(took, p.kana)));
    EXPECT_EQ(said(drill, u"Label8"), bare(drill_texts::best_time(took, p.kana)));
    EXPECT_EQ(shown(drill, u"Label10"), !missed.empty());
    // These few fit the two columns: no pages to turn.
    EXPECT_FALSE(shown(drill, u"Command4_0") || shown(drill, u"Command4_1"));
    for (int k = 0; k < ken_count; ++k) {
        const bool was_missed = std::find(missed.begin(), missed.end(), k) != missed.end();
        EXPECT_EQ(m->fills()[std::size_t(k)], !in_area(p.area, k) ? Fill::outside : was_missed ? Fill::missed : Fill::done) << k;
    }
    if (!missed.empty()) {
        EXPECT_EQ(text(drill, u"Label9"), drill_texts::map_missed_heading(p.kana));
        const QStringList lines = text(drill, u"Label10").split(u'\n');
        EXPECT_EQ(lines.front(), drill_texts::map_missed_line(ken_display_name(missed.front(), p.kana), 1));
    }
    // A click after the end counts nothing.
    const int beeps_at_end = beeps.count;
    click(drill, area.first);
    EXPECT_EQ(beeps.count, beeps_at_end);
    EXPECT_EQ(said(drill, u"Label1"), bare(drill_texts::closing(rights, wrongs)));
}

INSTANTIATE_TEST_SUITE_P(Drills, WholeMapDrill,
                         ::testing::Values(Play{false, Area::all, false, false, 4}, Play{true, Area::all, true, true, 6},
                                           Play{true, Area::hokkaido_tohoku, false, false, 2},
                                           Play{false, Area::kanto, true, false, 3}, Play{true, Area::chubu, false, true, 0},
                                           Play{false, Area::kinki, false, true, 1},
                                           Play{true, Area::chugoku_shikoku, true, false, 2},
                                           Play{false, Area::kyushu_okinawa, false, false, 3},
                                           Play{false, Area::kinki, true, true, 0}));

// The lines a label shows: its own, each as wrapped in its width where the
// label wraps.
QStringList shown_lines(const QLabel* label)
{
    QStringList lines;
    for (const QString& paragraph : label->text().split(u'\n')) {
        if (!label->wordWrap()) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label->contentsRect().width());
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

// The label says the words, whole, each line within its width and all
// within its height, a line ending only where a word does.
void expect_between_words(const QLabel* label, const QStringList& words)
{
    const auto bare = [](QString t) { return t.remove(QRegularExpression(u"\\s"_s)); };
    const std::string name = label->objectName().toStdString() + ": " + label->text().toStdString();
    QSet<qsizetype> word_ends;
    qsizetype at = 0;
    for (const QString& word : words)
        word_ends.insert(at += bare(word).size());
    const QStringList lines = shown_lines(label);
    at = 0;
    for (const QString& line : lines) {
        EXPECT_TRUE(word_ends.contains(at += bare(line).size())) << name;
        EXPECT_LE(label->fontMetrics().horizontalAdvance(line.trimmed()), label->contentsRect().width()) << name;
    }
    EXPECT_EQ(bare(lines.join(QString())), bare(words.join(QString()))) << name;
    EXPECT_LE(lines.size() * label->fontMetrics().lineSpacing(), label->contentsRect().height()) << name;
}

// Whatever the scale and the wording, the question, the status line and
// what a miss tells stand in their narrow columns broken only between
// words: every prefecture's name is named after a miss once. All 47 missed,
// some of them twice, take more than the two columns hold: they are shown a
// page at a time, every one once, most missed first.
TEST_F(MapDrillWindow, TheNarrowColumnsBreakOnlyBetweenWords)
{
    for (const bool kana : {false, true}) {
        for (const bool names : {false, true}) {
            SCOPED_TRACE(testing::Message() << (kana ? "kana " : "kanji ") << (names ? "names" : "marks"));
            settings().kana_mode = kana;
            map_drill* drill = open();
            begin(drill, names, Area::all);
            const auto label = [&](const char16_t* n) { return test::control<QLabel>(drill, QString::fromUtf16(n)); };
            QStringList prompt{u"この"_s};
            if (!names)
                prompt << u"マークの"_s;
            prompt << (kana ? u"けんは"_s : u"県は"_s) << (kana ? u"ちずの"_s : u"地図の"_s) << u"どこですか"_s;
            int rights = 0;
            int wrongs = 0;
            // Every fifth prefecture missed twice, the others once.
            const auto to_miss = [](int ken) { return ken % 5 == 2 ? 2 : 1; };
            std::map<int, int> missed;
            while (!shown(drill, u"Command2")) {
                const int ken = test::asked_on_map(drill);
                expect_between_words(label(u"Label2"), prompt);
                if (names)
                    expect_between_words(label(u"Label3"), {ken_display_name(ken, kana)});
                const auto counts = [&](bool right) {
                    return QStringList{(right ? u"当たり!(○･･･ %1コ"_s : u"はずれ!(○･･･ %1コ"_s).arg(rights),
                                       u"×･･･ %1コ)"_s.arg(wrongs), u"あと %1コ"_s.arg(ken_count - rights)};
                };
                // Missed with 沖縄 or 北海道, and found when asked again.
                if (missed[ken] < to_miss(ken)) {
                    ++missed[ken];
                    const int wrong = ken == 46 ? 0 : 46;
                    click(drill, wrong);
                    ++wrongs;
                    expect_between_words(label(u"Label1"), counts(false));
                    expect_between_words(label(u"Label4"), {kana ? u"せいかいは"_s : u"正解は"_s, ken_display_name(ken, kana) + u"ですよ"_s});
                    expect_between_words(label(u"Label5"), {u"そこは"_s, ken_display_name(wrong, kana) + u"です"_s});
                } else {
                    click(drill, ken);
                    ++rights;
                    if (!shown(drill, u"Command2"))
                        expect_between_words(label(u"Label1"), counts(true));
                }
            }
            expect_between_words(label(u"Label1"), {u"○･･･ %1コ"_s.arg(rights), u"×･･･ %1コでした。"_s.arg(wrongs)});
            // The time and the best time whole.
            for (const char16_t* line : {u"Label7", u"Label8"}) {
                const QString said = text(drill, line).replace(u'\n', u' ');
                const qsizetype gap = said.indexOf(u' ') + 1;
                expect_between_words(label(line), {said.left(gap), said.mid(gap)});
            }

            // The page buttons under the columns, after the map and before
            // 再挑戦 from the keyboard.
            auto* back = test::control<QPushButton>(drill, u"Command4"_s, 0);
            auto* on = test::control<QPushButton>(drill, u"Command4"_s, 1);
            ASSERT_TRUE(back && on);
            EXPECT_EQ(back->text(), u"まえへ"_s);
            EXPECT_EQ(on->text(), u"つぎへ"_s);
            ASSERT_TRUE(shown(drill, u"Command4_0") && shown(drill, u"Command4_1"));
            QStringList chain;
            for (QWidget* w = map(drill)->nextInFocusChain(); chain.size() < 3; w = w->nextInFocusChain()) {
                if (w->focusPolicy() & Qt::TabFocus)
                    chain << w->objectName();
            }
            EXPECT_EQ(chain, (QStringList{u"Command4_0"_s, u"Command4_1"_s, u"Command2"_s}));
            const QRect buttons = back->geometry().united(on->geometry());
            EXPECT_TRUE(drill->client()->rect().contains(buttons));
            EXPECT_LE(buttons.bottom(), test::control(drill, u"Command2"_s)->y());

            // Each line within its column, the columns above the buttons;
            // つぎへ from the keyboard to the last page.
            static const QRegularExpression missed_line(u"^(.+) ×([0-9]+)$"_s);
            std::vector<std::pair<int, int>> listed;
            QStringList first_page;
            for (int page = 0;; ++page) {
                SCOPED_TRACE(testing::Message() << "page " << page);
                ASSERT_LT(page, ken_count);
                EXPECT_EQ(back->isEnabled(), page > 0);
                QStringList here;
                for (const char16_t* column : {u"Label10", u"Label11"}) {
                    if (!shown(drill, column))
                        continue;
                    expect_between_words(label(column), text(drill, column).split(u'\n'));
                    EXPECT_LE(label(column)->geometry().bottom(), buttons.top());
                    here << text(drill, column).split(u'\n');
                }
                ASSERT_FALSE(here.isEmpty());
                if (page == 0)
                    first_page = here;
                for (const QString& line : here) {
                    const QRegularExpressionMatch m = missed_line.match(line);
                    ASSERT_TRUE(m.hasMatch()) << line.toStdString();
                    int ken = 0;
                    while (ken < ken_count && ken_display_name(ken, kana) != m.captured(1))
                        ++ken;
                    ASSERT_LT(ken, ken_count) << line.toStdString();
                    listed.push_back({ken, m.captured(2).toInt()});
                }
                if (!on->isEnabled())
                    break;
                QTest::keyClick(on, Qt::Key_Space);
            }
            ASSERT_EQ(int(listed.size()), ken_count);
            std::set<int> seen;
            for (std::size_t i = 0; i < listed.size(); ++i) {
                const auto [ken, count] = listed[i];
                EXPECT_TRUE(seen.insert(ken).second) << ken << " twice";
                EXPECT_EQ(count, missed[ken]) << ken;
                if (i > 0) {
                    EXPECT_LE(count, listed[i - 1].second) << ken;
                }
            }
            // まえへ back to the first page, and there no further.
            while (back->isEnabled())
                back->click();
            QStringList again;
            for (const char16_t* column : {u"Label10", u"Label11"})
                again << text(drill, column).split(u'\n');
            EXPECT_EQ(again, first_page);
            EXPECT_TRUE(on->isEnabled());
            registry().close(WindowId::map_drill);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// The settings' headings in the wording in force, each on the window's own
// colour above its white box.
TEST_F(MapDrillWindow, TheSettingsHeadingsStandOnTheWindowInEitherWording)
{
    for (const bool kana : {false, true}) {
        settings().kana_mode = kana;
        map_drill* drill = open();
        const auto* kind = test::control<QGroupBox>(drill, u"Frame1"_s);
        const auto* area = test::control<QGroupBox>(drill, u"Frame2"_s);
        EXPECT_EQ(kind->title(), kana ? u"もんだい"_s : u"問題"_s);
        EXPECT_EQ(area->title(), kana ? u"ちほう"_s : u"地方"_s);
        for (const QGroupBox* frame : {kind, area}) {
            const QImage shot = const_cast<QGroupBox*>(frame)->grab().toImage();
            const double r = shot.devicePixelRatio();
            // Right of the title, and inside the box below its last option.
            EXPECT_EQ(shot.pixelColor(int((frame->width() - 4) * r), int(4 * r)), style::pale_yellow) << frame->title().toStdString();
            EXPECT_NE(shot.pixelColor(int((frame->width() - 8) * r), int((frame->height() - 6) * r)), style::pale_yellow) << frame->title().toStdString();
        }
        registry().close(WindowId::map_drill);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MapDrillWindow, TheSeaAndTheNeighboursCountNothing)
{
    map_drill* drill = open();
    begin(drill, false, Area::kanto);
    // 静岡 (21), outside 関東, and the open sea at the map's bottom-right.
    click(drill, 21);
    QTest::mouseClick(map(drill), Qt::LeftButton, {}, QPoint(400, 420));
    EXPECT_EQ(beeps.count, 0);
    EXPECT_FALSE(shown(drill, u"Label1"));
    // The keyboard never lights a neighbour.
    map(drill)->setFocus();
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Left, Qt::Key_Up, Qt::Key_Up, Qt::Key_Left}) {
        QTest::keyClick(map(drill), key);
        EXPECT_TRUE(in_area(Area::kanto, map(drill)->lit())) << map(drill)->lit();
        EXPECT_EQ(map(drill)->accessibleName(), u"日本地図"_s);
    }
}

TEST_F(MapDrillWindow, AgainPlaysTheSameDrillAndTheEndGoesBackToTheSettings)
{
    map_drill* drill = open();
    begin(drill, true, Area::kinki);
    for (int round = 0; round < 2; ++round) {
        clock.advance(round == 0 ? 133'000 : 200'000);
        while (!shown(drill, u"Command2"))
            click(drill, test::asked_on_map(drill));
        EXPECT_EQ(text(drill, u"Label7"), round == 0 ? u"タイム 2分13秒"_s : u"タイム 3分20秒"_s);
        EXPECT_EQ(text(drill, u"Label8"), u"ベストタイム 2分13秒"_s);
        EXPECT_FALSE(shown(drill, u"Label10"));
        EXPECT_EQ(test::control<QPushButton>(drill, u"Command2"_s)->text(), u"再挑戦(&N)"_s);
        EXPECT_EQ(test::control<QPushButton>(drill, u"Command3"_s)->text(), u"おわり(&E)"_s);
        if (round == 0) {
            test::control<QPushButton>(drill, u"Command2"_s)->click();
            EXPECT_FALSE(shown(drill, u"Label1") || shown(drill, u"Label6") || shown(drill, u"Command2"));
            EXPECT_TRUE(in_area(Area::kinki, test::asked_on_map(drill)));
            EXPECT_EQ(std::count(map(drill)->fills().begin(), map(drill)->fills().end(), Fill::done), 0);
        }
    }
    test::control<QPushButton>(drill, u"Command3"_s)->click();
    EXPECT_TRUE(shown(drill, u"Command1") && shown(drill, u"Frame1") && shown(drill, u"Frame2"));
    EXPECT_FALSE(shown(drill, u"Command2") || shown(drill, u"Label6") || shown(drill, u"Label1"));
    EXPECT_EQ(test::asked_on_map(drill), -1);
}

// What a click repaints of the map and of the lines beside it, worked out
// while the child thinks, and the focus leaving the map and coming back, at
// the scale in force: each time the window shows what it shows painted
// whole. In one area, again, and in another.
TEST_F(MapDrillWindow, TheMapAndItsLinesRepaintedInPartsAreAsPaintedWhole)
{
    map_drill* drill = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(drill));
    MapControl* m = map(drill);
    const auto window = [&] { return test::on_screen(drill); };
    const auto expect_whole = [&] {
        QTest::qWait(20);
        const QImage partly = window();
        for (QWidget* control : drill->findChildren<QWidget*>()) {
            if (control->isVisible())
                control->update();
        }
        QTest::qWait(20);
        EXPECT_EQ(partly, window());
    };
    for (const Area area : {Area::kanto, Area::kanto, Area::kyushu_okinawa}) {
        if (shown(drill, u"Command2") && area == Area::kanto)
            test::control<QPushButton>(drill, u"Command2"_s)->click();
        else {
            if (shown(drill, u"Command3"))
                test::control<QPushButton>(drill, u"Command3"_s)->click();
            begin(drill, false, area);
        }
        expect_whole();
        for (int answers = 0; !shown(drill, u"Command2"); ++answers) {
            const int ken = test::asked_on_map(drill);
            SCOPED_TRACE(testing::Message() << "area " << int(area) << ", answer " << answers << ", asked " << ken);
            // Missed first twice in three, with a neighbour in the area: a
            // miss after a miss too.
            const AreaRow& row = area_row(area);
            click(drill, answers % 3 == 0 ? ken : row.first + (ken - row.first + 1 + answers % 2) % row.count);
            expect_whole();
            if (answers % 3 == 1) {
                // The map is all that takes the focus while a drill asks.
                m->clearFocus();
                expect_whole();
                m->setFocus(Qt::TabFocusReason);
                expect_whole();
            }
        }
    }
}

}  // namespace
}  // namespace portna

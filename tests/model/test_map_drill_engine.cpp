// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drill_texts.h"
#include "drill/map_drill_engine.h"
#include "support/cycling_random.h"
#include "support/manual_clock.h"
#include "support/scripted_random.h"

#include <gtest/gtest.h>
#include <set>

using namespace Qt::StringLiterals;

namespace portna {
namespace {

TEST(Areas, DivideTheCountryAsTheSchoolDoes)
{
    struct Row {
        Area area;
        const char16_t* name;
        const char16_t* first;
        const char16_t* last;
        int count;
    };
    const std::array<Row, 6> rows = {{
        {Area::hokkaido_tohoku, u"北海道・東北", u"北海道", u"福島", 7},
        {Area::kanto, u"関東", u"茨城", u"神奈川", 7},
        {Area::chubu, u"中部", u"新潟", u"愛知", 9},
        {Area::kinki, u"近畿", u"三重", u"和歌山", 7},
        {Area::chugoku_shikoku, u"中国・四国", u"鳥取", u"高知", 9},
        {Area::kyushu_okinawa, u"九州・沖縄", u"福岡", u"沖縄", 8},
    }};
    std::vector<int> area_of(ken_count, 0);
    for (const Row& row : rows) {
        const AreaRow& a = area_row(row.area);
        EXPECT_EQ(area_name(row.area), QString::fromUtf16(row.name));
        EXPECT_EQ(a.count, row.count);
        EXPECT_EQ(ken_tables().ken_name[a.first], QString::fromUtf16(row.first));
        EXPECT_EQ(ken_tables().ken_name[a.first + a.count - 1], QString::fromUtf16(row.last));
        for (int k = 0; k < ken_count; ++k)
            area_of[k] += in_area(row.area, k) ? 1 : 0;
    }
    // Every prefecture in exactly one area, and all of them in 全国.
    EXPECT_EQ(area_of, std::vector<int>(ken_count, 1));
    EXPECT_EQ(area_name(Area::all), u"全国"_s);
    for (int k = 0; k < ken_count; ++k)
        EXPECT_TRUE(in_area(Area::all, k));
}

template <typename Random>
struct MapDrill {
    explicit MapDrill(Area area, bool names = false, bool kana = false)
    {
        settings.map_drill = {names, area};
        settings.kana_mode = kana;
    }
    Settings settings;
    Random random;
    test::ManualClock clock;
    MapDrillEngine engine{settings, random, clock};
};

QString score(bool right, int rights, int wrongs, int rest)
{
    return drill_texts::score_line(right, rights, wrongs, rest);
}

struct Play {
    Area area;
    bool names;
    bool kana;
    // Every how many questions one is answered wrong, if not missed before; 0 for none.
    int miss_every;
};

class WholeDrill : public ::testing::TestWithParam<Play> {};

// A whole drill: only the area's prefectures asked, never one twice in a
// row, each until it is answered right once; the status line after each
// answer, one of the two the question before foretold; the end with the
// grade and the closing line.
TEST_P(WholeDrill, AsksEveryPrefectureOfTheAreaUntilRight)
{
    const Play& p = GetParam();
    MapDrill<test::CyclingRandom> d(p.area, p.names, p.kana);
    const AreaRow& area = area_row(p.area);
    MapDrillEngine::Outcome o = d.engine.start();
    ASSERT_EQ(o.area, p.area);
    ASSERT_TRUE(o.fills);
    for (int k = 0; k < ken_count; ++k)
        EXPECT_EQ((*o.fills)[k], in_area(p.area, k) ? Fill::open : Fill::outside) << k;
    EXPECT_FALSE(o.status);

    std::set<int> right;
    std::set<int> missed;
    int wrongs = 0;
    int last = -1;
    int asked = 0;
    while (o.question) {
        const MapQuestion q = *o.question;
        ASSERT_TRUE(in_area(p.area, q.ken)) << q.ken;
        ASSERT_FALSE(right.count(q.ken)) << q.ken << " asked after it was answered right";
        if (area.count - int(right.size()) > 1) {
            ASSERT_NE(q.ken, last) << "asked twice in a row";
        }
        EXPECT_EQ(q.names, p.names);
        EXPECT_EQ(q.prompt, drill_texts::map_prompt(p.names, p.kana));
        EXPECT_EQ(q.name, p.names ? ken_display_name(q.ken, p.kana) : QString());
        last = q.ken;
        const std::vector<QString> foretold = o.next_status;
        d.clock.advance(1000);
        const bool miss = p.miss_every > 0 && ++asked % p.miss_every == 0 && missed.insert(q.ken).second;
        if (miss) {
            const int other = q.ken == area.first ? area.first + 1 : area.first;
            o = d.engine.answer(other);
            ++wrongs;
            EXPECT_EQ(o.verdict, Verdict::wrong);
            EXPECT_TRUE(o.beep);
            EXPECT_EQ((*o.fills)[q.ken], Fill::answer);
        } else {
            o = d.engine.answer(q.ken);
            right.insert(q.ken);
            EXPECT_EQ(o.verdict, Verdict::right);
            EXPECT_FALSE(o.beep);
            if (o.question) {
                EXPECT_EQ((*o.fills)[q.ken], Fill::done);
            }
        }
        if (o.question) {
            EXPECT_EQ(o.status, score(!miss, int(right.size()), wrongs, area.count - int(right.size())));
        }
        // Foretold for the window to lay out ahead, the closing line too.
        ASSERT_TRUE(o.status);
        EXPECT_NE(std::ranges::find(foretold, *o.status), foretold.end()) << o.status->toStdString();
    }
    ASSERT_TRUE(o.end);
    EXPECT_TRUE(o.next_status.empty());
    EXPECT_EQ(int(right.size()), area.count);
    EXPECT_EQ(o.status, drill_texts::closing(area.count, wrongs));
    EXPECT_EQ(o.end->grade, drill_grade(area.count, wrongs));
    EXPECT_EQ(o.end->grade_message, drill_texts::grade_message(o.end->grade));
    EXPECT_EQ(o.end->missed.empty(), wrongs == 0);
    // After the end a click counts nothing.
    const MapDrillEngine::Outcome after = d.engine.answer(area.first);
    EXPECT_EQ(after.verdict, Verdict::none);
    EXPECT_FALSE(after.status || after.fills || after.question || after.end);
}

INSTANTIATE_TEST_SUITE_P(Areas, WholeDrill,
                         ::testing::Values(Play{Area::all, false, false, 0}, Play{Area::all, true, true, 5},
                                           Play{Area::hokkaido_tohoku, false, true, 2},
                                           Play{Area::kanto, true, false, 3}, Play{Area::chubu, false, false, 1},
                                           Play{Area::kinki, true, true, 0},
                                           Play{Area::chugoku_shikoku, true, false, 4},
                                           Play{Area::kyushu_okinawa, false, true, 2}));

TEST(MapDrillEngine, TheOneJustAskedIsRefusedUnlessItIsTheLastLeft)
{
    MapDrill<test::ScriptedRandom> d(Area::kanto);
    // 関東 runs from 茨城 (7): index 5 is 東京 (12), 6 is 神奈川 (13).
    d.random.push_index(5, 7);
    EXPECT_EQ(d.engine.start().question->ken, 12);
    d.random.push_index(5, 7);
    d.random.push_index(6, 7);
    const MapDrillEngine::Outcome miss = d.engine.answer(13);
    EXPECT_EQ(miss.question->ken, 13);
    EXPECT_EQ(d.random.remaining(), 0u);

    // Down to one: answered wrong, it comes straight back.
    MapDrill<test::CyclingRandom> one(Area::kinki);
    MapDrillEngine::Outcome o = one.engine.start();
    for (int i = 0; i < 6; ++i)
        o = one.engine.answer(o.question->ken);
    const int last = o.question->ken;
    o = one.engine.answer(last == 23 ? 24 : 23);
    ASSERT_TRUE(o.question);
    EXPECT_EQ(o.question->ken, last);
    EXPECT_EQ(o.status, score(false, 6, 1, 1));
}

TEST(MapDrillEngine, ClicksOnNothingAnswerableCountNothing)
{
    MapDrill<test::CyclingRandom> d(Area::kanto);
    const int asked = d.engine.start().question->ken;
    // The sea, a prefecture outside 関東 (静岡, 山梨), and nonsense.
    for (int choice : {-1, 21, 18, 47, 1000}) {
        const MapDrillEngine::Outcome o = d.engine.answer(choice);
        EXPECT_EQ(o.verdict, Verdict::none) << choice;
        EXPECT_FALSE(o.beep || o.status || o.fills || o.question || o.end) << choice;
    }
    const MapDrillEngine::Outcome o = d.engine.answer(asked);
    EXPECT_EQ(o.status, score(true, 1, 0, 6));
}

struct MissWording {
    bool kana;
    const char16_t* answer;
    const char16_t* clicked;
};

class MissLines : public ::testing::TestWithParam<MissWording> {};

// A miss shows the right one, names it and the one clicked, until the next answer.
TEST_P(MissLines, NameTheRightOneAndTheOneClicked)
{
    const MissWording& w = GetParam();
    MapDrill<test::ScriptedRandom> d(Area::kanto, false, w.kana);
    d.random.push_index(5, 7);
    const MapDrillEngine::Outcome asked = d.engine.start();
    d.random.push_index(6, 7);
    const MapDrillEngine::Outcome miss = d.engine.answer(13);
    EXPECT_EQ(miss.answer_line, QString::fromUtf16(w.answer));
    // Foretold with the question, for the window to lay out ahead.
    EXPECT_EQ(asked.question->miss_line, miss.answer_line);
    EXPECT_EQ(miss.clicked_line, QString::fromUtf16(w.clicked));
    EXPECT_EQ((*miss.fills)[12], Fill::answer);
    EXPECT_EQ((*miss.fills)[13], Fill::open);
    EXPECT_EQ(std::count(miss.fills->begin(), miss.fills->end(), Fill::answer), 1);

    d.random.push_index(0, 7);
    const MapDrillEngine::Outcome next = d.engine.answer(13);
    EXPECT_TRUE(next.answer_line.isEmpty());
    EXPECT_TRUE(next.clicked_line.isEmpty());
    EXPECT_EQ((*next.fills)[12], Fill::open);
    EXPECT_EQ((*next.fills)[13], Fill::done);
}

INSTANTIATE_TEST_SUITE_P(Wordings, MissLines,
                         ::testing::Values(MissWording{false, u"正解は東京都ですよ", u"そこは神奈川県です"},
                                           MissWording{true, u"せいかいはとうきょうとですよ", u"そこはかながわけんです"}));

// Plays 関東 to the end, missing 東京 twice and 群馬 once: each row the
// prefecture asked and the one clicked.
MapDrillEngine::Outcome play_kanto(MapDrill<test::ScriptedRandom>& d)
{
    const std::array<std::pair<int, int>, 10> rows = {
        {{7, 7}, {9, 8}, {8, 8}, {9, 9}, {12, 13}, {10, 10}, {12, 11}, {11, 11}, {12, 12}, {13, 13}}};
    d.random.push_index(rows[0].first - 7, 7);
    MapDrillEngine::Outcome o = d.engine.start();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(o.question->ken, rows[i].first);
        if (i + 1 < rows.size())
            d.random.push_index(rows[i + 1].first - 7, 7);
        o = d.engine.answer(rows[i].second);
    }
    return o;
}

TEST(MapDrillEngine, TheTimeItTookAndTheBestForEachAreaAndKind)
{
    struct Row {
        std::int64_t ms;
        const char16_t* time;
    };
    for (const Row& row : {Row{0, u"タイム 0秒"}, Row{59'999, u"タイム 59秒"}, Row{60'000, u"タイム 1分0秒"},
                           Row{133'400, u"タイム 2分13秒"}, Row{3'725'000, u"タイム 62分5秒"}})
        EXPECT_EQ(drill_texts::drill_time(row.ms, false), QString::fromUtf16(row.time));
    EXPECT_EQ(drill_texts::drill_time(133'400, true), u"タイム 2ふん13びょう"_s);
    EXPECT_EQ(drill_texts::best_time(45'000, false), u"ベストタイム 45秒"_s);

    Settings settings;
    test::CyclingRandom random;
    test::ManualClock clock;
    MapDrillEngine engine{settings, random, clock};
    const auto play = [&](Area area, bool names, std::int64_t ms) {
        settings.map_drill = {names, area};
        MapDrillEngine::Outcome o = engine.start();
        clock.advance(ms);
        while (o.question)
            o = engine.answer(o.question->ken);
        return *o.end;
    };
    MapDrillEnd e = play(Area::kinki, false, 133'400);
    EXPECT_EQ(e.time, u"タイム 2分13秒"_s);
    EXPECT_EQ(e.best, u"ベストタイム 2分13秒"_s);
    e = play(Area::kinki, false, 150'000);
    EXPECT_EQ(e.time, u"タイム 2分30秒"_s);
    EXPECT_EQ(e.best, u"ベストタイム 2分13秒"_s);
    // Another kind and another area have bests of their own.
    EXPECT_EQ(play(Area::kinki, true, 170'000).best, u"ベストタイム 2分50秒"_s);
    EXPECT_EQ(play(Area::kanto, false, 200'000).best, u"ベストタイム 3分20秒"_s);
    e = play(Area::kinki, false, 61'000);
    EXPECT_EQ(e.best, u"ベストタイム 1分1秒"_s);
    // The time runs from start(), through the answers.
    settings.map_drill = {false, Area::kanto};
    MapDrillEngine::Outcome o = engine.start();
    while (o.question) {
        clock.advance(10'000);
        o = engine.answer(o.question->ken);
    }
    EXPECT_EQ(o.end->time, u"タイム 1分10秒"_s);
}

TEST(MapDrillEngine, TheEndListsTheMissedMostMissedFirstAndKeepsThemColoured)
{
    for (bool kana : {false, true}) {
        MapDrill<test::ScriptedRandom> d(Area::kanto, true, kana);
        const MapDrillEngine::Outcome o = play_kanto(d);
        ASSERT_TRUE(o.end);
        EXPECT_EQ(d.random.remaining(), 0u);
        EXPECT_EQ(o.status, drill_texts::closing(7, 3));
        EXPECT_EQ(o.end->grade, 7);
        EXPECT_EQ(o.end->grade_message, u"○○よくできました○○"_s);
        EXPECT_EQ(o.end->missed_heading, kana ? u"まちがえたけん"_s : u"まちがえた県"_s);
        ASSERT_EQ(o.end->missed.size(), 2u);
        EXPECT_EQ(o.end->missed[0].missed, (MissedKen{12, 2}));
        EXPECT_EQ(o.end->missed[1].missed, (MissedKen{9, 1}));
        EXPECT_EQ(o.end->missed[0].line, kana ? u"とうきょうと ×2"_s : u"東京都 ×2"_s);
        EXPECT_EQ(o.end->missed[1].line, kana ? u"ぐんまけん ×1"_s : u"群馬県 ×1"_s);
        for (int k = 7; k <= 13; ++k)
            EXPECT_EQ((*o.fills)[k], k == 12 || k == 9 ? Fill::missed : Fill::done) << k;
        EXPECT_EQ((*o.fills)[18], Fill::outside);
    }
}

}  // namespace
}  // namespace portna

// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/final_drill.h"
#include "support/cycling_random.h"
#include "support/scripted_random.h"

#include <gtest/gtest.h>
#include <ostream>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace portna {
namespace {

// The cycling source goes round the prefectures of the drill; the scripted one is told each value.
template <typename Random>
Random random_for(int count)
{
    if constexpr (std::is_same_v<Random, test::CyclingRandom>)
        return Random(count);
    else
        return Random();
}

// A finishing drill with the settings it reads, which a test may change between presses.
template <typename Random>
struct Board {
    explicit Board(bool show_answer = false, int count = ken_count)
        : random(random_for<Random>(count)), drill(settings, random, count)
    {
        settings.drill.show_answer = show_answer;
    }
    Settings settings;
    Random random;
    FinalDrill drill;
};

using Scripted = Board<test::ScriptedRandom>;
using Cycling = Board<test::CyclingRandom>;

// Plays right and wrong answers from the outcome o, the wrong ones first
// unless asked otherwise, and returns what the last one did.
FinalDrill::Outcome play(FinalDrill& drill, FinalDrill::Outcome o, int rights, int wrongs, bool wrong_last = false)
{
    auto wrong = [&] { o = drill.answer((o.mark + 1) % 47); };
    if (!wrong_last)
        for (int i = 0; i < wrongs; ++i)
            wrong();
    for (int i = 0; i < rights; ++i)
        o = drill.answer(o.mark);
    if (wrong_last)
        for (int i = 0; i < wrongs; ++i)
            wrong();
    return o;
}

TEST(FinalDrill, StartsWithEveryCaptionBoldAndNoMessageLine)
{
    Scripted b;
    b.random.push_index(20);
    b.settings.kana_mode = true;
    const FinalDrill::Outcome o = b.drill.start();
    EXPECT_EQ(o.mark, 20);
    EXPECT_EQ(o.verdict, Verdict::none);
    EXPECT_FALSE(o.beep);
    EXPECT_FALSE(o.status);
    ASSERT_EQ(o.captions.size(), std::size_t(ken_count));
    EXPECT_EQ(o.captions[0], (BoardCaption{u"ほっかいどう"_s, true}));
    EXPECT_EQ(o.captions[46], (BoardCaption{u"おきなわけん"_s, true}));
}

TEST(FinalDrill, AMissCountsOnlyTheMissAndToldOnlyWhenAsked)
{
    Scripted b(true);
    for (int i = 0; i < 3; ++i)
        b.random.push_index(3);
    b.drill.start();
    const FinalDrill::Outcome a = b.drill.answer(4);
    EXPECT_EQ(a.verdict, Verdict::wrong);
    EXPECT_TRUE(a.beep);
    EXPECT_EQ(a.tell, u"正解は宮城ですよ"_s);
    EXPECT_EQ(a.status, u"はずれ!(○･･･ 0コ ×･･･ 1コ)"_s);
    EXPECT_EQ(a.mark, 3);
    for (int k : {3, 4})
        EXPECT_TRUE(a.captions[std::size_t(k)].bold) << k;
    b.settings.drill.show_answer = false;
    EXPECT_TRUE(b.drill.answer(5).tell.isEmpty());
}

TEST(FinalDrill, TheFirstHitTakesTheBoldAwayTheSecondTheCaptionAndTheMarkOutOfTheDraw)
{
    Scripted b(true);
    for (int k : {5, 5, 5, 6})
        b.random.push_index(k);
    b.drill.start();
    const FinalDrill::Outcome first = b.drill.answer(5);
    EXPECT_EQ(first.verdict, Verdict::right);
    EXPECT_FALSE(first.beep);
    EXPECT_EQ(first.captions[5], (BoardCaption{u"山形県"_s, false}));
    EXPECT_EQ(first.captions[6], (BoardCaption{u"福島県"_s, true}));
    b.random.reseeds = 0;
    const FinalDrill::Outcome second = b.drill.answer(5);
    EXPECT_EQ(second.verdict, Verdict::right);
    EXPECT_TRUE(second.tell.isEmpty());
    EXPECT_EQ(second.captions[5], (BoardCaption{QString(), false}));
    // 5 is refused, re-seeding before every candidate.
    EXPECT_EQ(second.mark, 6);
    EXPECT_EQ(b.random.reseeds, 2);
    EXPECT_EQ(b.random.remaining(), 0u);
}

TEST(FinalDrill, AWholeRoundEndsWithTheClosingMessageAndTheNextPressOpensANewRound)
{
    // Three prefectures: six right answers make a round.
    Cycling b(true, 3);
    const FinalDrill::Outcome last = play(b.drill, b.drill.start(), 6, 2);
    EXPECT_EQ(last.verdict, Verdict::right);
    EXPECT_TRUE(last.beep);
    EXPECT_TRUE(last.closing);
    EXPECT_EQ(last.status, u"おめでとう。たいへんよくできました。"_s);
    for (const BoardCaption& c : last.captions)
        EXPECT_TRUE(c.text.isEmpty());
    // Every mark is open again, so the draw after the closing message finds one.
    EXPECT_GE(last.mark, 0);

    // The switch counts only at the next opening of the board.
    b.settings.kana_mode = true;
    // A press on the emptied buttons is no answer: it only opens the next
    // round, whose first question is the mark already shown.
    const FinalDrill::Outcome opening = b.drill.answer(0);
    EXPECT_EQ(opening.verdict, Verdict::none);
    EXPECT_FALSE(opening.beep);
    EXPECT_TRUE(opening.tell.isEmpty());
    EXPECT_FALSE(opening.status);
    EXPECT_FALSE(opening.closing);
    EXPECT_EQ(opening.mark, last.mark);
    EXPECT_EQ(opening.captions, (std::vector<BoardCaption>{{u"北海道"_s, true}, {u"青森県"_s, true}, {u"岩手県"_s, true}}));
    const FinalDrill::Outcome first = b.drill.answer(opening.mark);
    EXPECT_EQ(first.verdict, Verdict::right);
    EXPECT_EQ(first.status, u"当たり!(○･･･ 1コ ×･･･ 0コ)"_s);
}

// The board lays out ahead the status lines an outcome says the next press
// can bring: each line is the one foretold, up to the closing message, which
// has a face of its own; nothing is foretold while the buttons stand empty.
TEST(FinalDrill, EachPressStatusLineIsTheOneForetold)
{
    Cycling b(false, 3);
    FinalDrill::Outcome o = b.drill.start();
    for (const bool right : {false, true, true, true, false, true, true, true}) {
        const std::vector<QString> foretold = o.next_status;
        o = b.drill.answer(right ? o.mark : (o.mark + 1) % 3);
        if (o.closing)
            break;
        EXPECT_NE(std::ranges::find(foretold, *o.status), foretold.end()) << o.status->toStdString();
    }
    ASSERT_TRUE(o.closing);
    EXPECT_TRUE(o.next_status.empty());
    EXPECT_EQ(b.drill.answer(0).next_status.size(), 2u);
}

struct Line {
    int right;
    int wrong;
    bool wrong_last;
    const char16_t* text;
};

void PrintTo(const Line& l, std::ostream* os) { *os << l.right << " right, " << l.wrong << " wrong"; }

class ScoreLine : public ::testing::TestWithParam<Line> {};

TEST_P(ScoreLine, CountsAndFromHalfWayWhatIsLeft)
{
    const Line& line = GetParam();
    Cycling b;
    EXPECT_EQ(play(b.drill, b.drill.start(), line.right, line.wrong, line.wrong_last).status, QString::fromUtf16(line.text));
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ScoreLine,
    ::testing::Values(Line{1, 0, false, u"当たり!(○･･･ 1コ ×･･･ 0コ)"},
                      Line{0, 1, false, u"はずれ!(○･･･ 0コ ×･･･ 1コ)"},
                      Line{46, 0, false, u"当たり!(○･･･ 46コ ×･･･ 0コ)"},
                      Line{47, 0, false, u"当たり!(○･･･ 47コ ×･･･ 0コ)･･･あと 47コ"},
                      Line{50, 7, true, u"はずれ!(○･･･ 50コ ×･･･ 7コ)･･･あと 44コ"},
                      Line{93, 120, false, u"当たり!(○･･･ 93コ ×･･･ 120コ)･･･あと 1コ"},
                      Line{94, 120, false, u"おめでとう。たいへんよくできました。"}));

}  // namespace
}  // namespace portna

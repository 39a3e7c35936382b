// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drill_texts.h"
#include "drill/drill_engine.h"
#include "support/cycling_random.h"
#include "support/scripted_random.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace portna {
namespace {

struct GradeRow {
    int right;
    int wrong;
    int grade;
    const char16_t* message;
};

class GradeTable : public ::testing::TestWithParam<GradeRow> {};

TEST_P(GradeTable, GivesTheGradeAndItsClosingMessage)
{
    const GradeRow& row = GetParam();
    const int grade = drill_grade(row.right, row.wrong);
    EXPECT_EQ(grade, row.grade);
    EXPECT_EQ(drill_texts::grade_message(grade), QString::fromUtf16(row.message));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GradeTable,
    ::testing::Values(GradeRow{10, 0, 10, u"◎◎すばらしいです◎◎"}, GradeRow{47, 0, 10, u"◎◎すばらしいです◎◎"},
                      GradeRow{18, 2, 9, u"たいへんよくできました"}, GradeRow{10, 2, 8, u"◎○よくできました○◎"},
                      GradeRow{14, 6, 7, u"○○よくできました○○"}, GradeRow{10, 5, 6, u"あとひといきでしたね！"},
                      GradeRow{10, 7, 5, u"あとひといきでしたね！"}, GradeRow{10, 15, 4, u"あとひといきでしたね！"},
                      GradeRow{10, 16, 3, u"あとひといきでしたね！"}, GradeRow{10, 40, 2, u"もう少しがんばってね！"},
                      GradeRow{10, 41, 1, u"もう少しがんばってね！"}, GradeRow{10, 91, 0, u"もう少しがんばってね！"},
                      GradeRow{47, 424, 0, u"もう少しがんばってね！"}));

TEST(Grade, FollowsTheWholeListForATargetOfTen)
{
    // The fewest wrong answers that still give grade 10, 9, … 0.
    const std::array<int, 11> first_wrong = {0, 1, 2, 3, 5, 7, 11, 16, 24, 41, 91};
    for (int wrong = 0; wrong <= 200; ++wrong) {
        int expected = 10;
        while (expected > 0 && wrong >= first_wrong[11 - expected])
            --expected;
        EXPECT_EQ(drill_grade(10, wrong), expected) << wrong << " wrong";
    }
}

TEST(StatusLine, CarriesVerdictCountsAndWhatIsLeft)
{
    const QString blanks(19, u' ');
    EXPECT_EQ(drill_texts::score_line(true, 3, 1, 7), u"当たり!(○･･･ 3コ ×･･･ 1コ)"_s + blanks + u"あと 7コ"_s);
    EXPECT_EQ(drill_texts::score_line(false, 0, 12, 47), u"はずれ!(○･･･ 0コ ×･･･ 12コ)"_s + blanks + u"あと 47コ"_s);
    EXPECT_EQ(drill_texts::score_line(true, 3, 1, 7).count(QChar(0xFF65)), 6);
    EXPECT_EQ(drill_texts::closing(10, 1), u"○･･･ 10コ  ×･･･ 1コでした。"_s);
    EXPECT_EQ(drill_texts::closing(47, 120), u"○･･･ 47コ  ×･･･ 120コでした。"_s);
}

// A question as the scripted source draws it: rejected candidates first,
// then the prefecture asked, the answer's 0-based position and the wrong choices.
void script(test::ScriptedRandom& random, int ken, int pos, int choices, std::initializer_list<int> wrongs,
            std::initializer_list<int> rejected = {})
{
    for (int k : rejected)
        random.push_index(k);
    random.push_index(ken);
    random.push_index(pos, choices);
    for (int k : wrongs)
        random.push_index(k);
}

// An engine with the settings it reads, which a test may change between answers.
template <typename Random>
struct Drill {
    explicit Drill(int choices, int target = 10, bool show_answer = true, bool swap = false)
    {
        settings.drill = {choices, target, show_answer, swap};
    }
    Settings settings;
    Random random;
    DrillEngine engine{settings, random};
};

using Scripted = Drill<test::ScriptedRandom>;
using Cycling = Drill<test::CyclingRandom>;

QString left_line(bool right, int rights, int wrongs, int rest)
{
    return u"%1!(○･･･ %2コ ×･･･ %3コ)"_s.arg(right ? u"当たり"_s : u"はずれ"_s).arg(rights).arg(wrongs)
           + QString(19, u' ') + u"あと %1コ"_s.arg(rest);
}

TEST(Engine, EveryPrefectureCanBeTheQuestionAWrongChoiceAndAtEveryPosition)
{
    for (int choices = 3; choices <= max_choices; ++choices) {
        Scripted d(choices);
        for (int pos = 0; pos < choices; ++pos) {
            for (int k = 0; k <= ken_last; ++k) {
                std::vector<int> expected;
                d.random.push_index(k);
                d.random.push_index(pos, choices);
                for (int p = 0, j = 1; p < choices; ++p) {
                    expected.push_back(p == pos ? k : (k + 13 * j++) % 47);
                    if (p != pos)
                        d.random.push_index(expected.back());
                }
                const DrillEngine::Outcome o = d.engine.start();
                ASSERT_TRUE(o.question);
                EXPECT_EQ(o.verdict, Verdict::none);
                EXPECT_FALSE(o.status);
                ASSERT_EQ(o.question->ken, k);
                ASSERT_EQ(o.question->answer, pos);
                ASSERT_EQ(o.question->choices, expected) << choices << " choices, answer " << k << " at " << pos;
                ASSERT_EQ(o.question->names.size(), expected.size());
            }
        }
        EXPECT_EQ(d.random.remaining(), 0u);
    }
}

TEST(Engine, DrawsOnlyUnclearedQuestionsAndDistinctChoices)
{
    Scripted d(4);
    script(d.random, 4, 0, 4, {1, 2, 3});
    d.engine.start();
    script(d.random, 9, 0, 4, {1, 2, 3});
    d.engine.answer(0);
    script(d.random, 46, 0, 4, {1, 2, 3});
    d.engine.answer(0);
    // Three cleared candidates before the question; for the wrong choices the
    // answer itself and a repeat are refused, a cleared prefecture is not.
    script(d.random, 20, 1, 4, {20, 4, 4, 0, 46}, {9, 46, 4});
    d.random.reseeds = 0;
    const DrillEngine::Outcome o = d.engine.answer(0);

    ASSERT_TRUE(o.question);
    EXPECT_EQ(o.question->ken, 20);
    EXPECT_EQ(o.question->answer, 1);
    EXPECT_EQ(o.question->choices, (std::vector<int>{4, 20, 0, 46}));
    // The clock goes in before every candidate of either draw, not before the position.
    EXPECT_EQ(d.random.reseeds, 4 + 5);
    EXPECT_EQ(d.random.remaining(), 0u);
    EXPECT_EQ(o.status, left_line(true, 3, 0, 7));
}

TEST(Engine, AMissIsCountedAndTheQuestionMayComeStraightBack)
{
    Scripted d(3);
    script(d.random, 7, 2, 3, {1, 2});
    d.engine.start();
    script(d.random, 7, 0, 3, {1, 2});
    const DrillEngine::Outcome miss = d.engine.answer(0);
    EXPECT_EQ(miss.verdict, Verdict::wrong);
    EXPECT_TRUE(miss.beep);
    EXPECT_EQ(miss.status, left_line(false, 0, 1, 10));
    ASSERT_TRUE(miss.question);
    EXPECT_EQ(miss.question->ken, 7);
    EXPECT_FALSE(miss.end);

    script(d.random, 8, 0, 3, {1, 2});
    const DrillEngine::Outcome hit = d.engine.answer(0);
    EXPECT_EQ(hit.verdict, Verdict::right);
    EXPECT_FALSE(hit.beep);
    EXPECT_TRUE(hit.tell.isEmpty());
    EXPECT_FALSE(hit.circle);
    EXPECT_FALSE(hit.picked);
    EXPECT_EQ(hit.hold.count(), 0);
    EXPECT_EQ(hit.status, left_line(true, 1, 1, 9));
    EXPECT_TRUE(hit.question);
    EXPECT_FALSE(hit.end);
    // 7 is cleared now: it is refused as the next question.
    script(d.random, 9, 0, 3, {1, 2}, {7});
    EXPECT_EQ(d.engine.answer(0).question->ken, 9);
    EXPECT_EQ(d.random.remaining(), 0u);
}

struct Wording {
    bool swap;
    bool kana;
    const char16_t* prompt;
    std::vector<const char16_t*> names;
};

class QuestionWording : public ::testing::TestWithParam<Wording> {};

TEST_P(QuestionWording, FollowsTheKanaSettingAtTheDraw)
{
    const Wording& w = GetParam();
    Scripted d(3, 10, true, w.swap);
    d.settings.kana_mode = w.kana;
    script(d.random, 7, 1, 3, {0, 12});
    const DrillEngine::Outcome o = d.engine.start();
    ASSERT_TRUE(o.question);
    EXPECT_EQ(o.question->marks, w.swap);
    EXPECT_EQ(o.question->kana, w.kana);
    EXPECT_EQ(o.question->prompt, QString::fromUtf16(w.prompt));
    ASSERT_EQ(o.question->names.size(), w.names.size());
    for (std::size_t p = 0; p < w.names.size(); ++p)
        EXPECT_EQ(o.question->names[p], QString::fromUtf16(w.names[p])) << p;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QuestionWording,
    ::testing::Values(Wording{false, false, u"これはどこのマークですか", {u"北海道", u"茨城県", u"東京都"}},
                      Wording{false, true, u"これはどこのマークですか", {u"ほっかいどう", u"いばらきけん", u"とうきょうと"}},
                      Wording{true, false, u"茨城県のマークはどれですか", {u"北海道", u"茨城県", u"東京都"}},
                      Wording{true, true, u"いばらきけんのマークはどれですか", {u"ほっかいどう", u"いばらきけん", u"とうきょうと"}}));

struct Tell {
    bool show_answer;
    bool swap;
    bool kana;
    const char16_t* text;
    bool circle;
};

class WhatAMissTells : public ::testing::TestWithParam<Tell> {};

TEST_P(WhatAMissTells, FollowsTheSettingsInForce)
{
    const Tell& t = GetParam();
    Scripted d(3, 10, t.show_answer, t.swap);
    script(d.random, 7, 1, 3, {1, 3});
    d.engine.start();
    d.settings.kana_mode = t.kana;
    script(d.random, 8, 0, 3, {1, 2});
    const DrillEngine::Outcome a = d.engine.answer(0);
    EXPECT_TRUE(a.beep);
    EXPECT_EQ(a.tell, QString::fromUtf16(t.text));
    EXPECT_EQ(a.circle, t.circle ? std::optional<int>(1) : std::nullopt);
    // Among names the right one is picked out instead; either stays a while after the box.
    EXPECT_EQ(a.picked, t.show_answer && !t.circle ? std::optional<int>(1) : std::nullopt);
    EXPECT_EQ(a.hold, t.show_answer ? answer_hold : std::chrono::milliseconds(0));
}

INSTANTIATE_TEST_SUITE_P(Rows, WhatAMissTells,
                         ::testing::Values(Tell{true, false, false, u"正解は茨城県ですよ", false},
                                           Tell{true, false, true, u"せいかいはいばらきけんですよ", false},
                                           Tell{true, true, false, u"正解は○印ですよ", true},
                                           Tell{true, true, true, u"正解は○印ですよ", true},
                                           Tell{false, false, false, u"", false},
                                           Tell{false, true, true, u"", false}));

TEST(Engine, EndsAtTheTargetWithTheGrade)
{
    Cycling d(5, 10);
    DrillEngine::Outcome a = d.engine.start();
    for (int i = 0; i < 2; ++i)
        a = d.engine.answer((a.question->answer + 1) % 5);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(a.question) << i;
        ASSERT_FALSE(a.end) << i;
        a = d.engine.answer(a.question->answer);
    }
    EXPECT_FALSE(a.question);
    ASSERT_TRUE(a.end);
    EXPECT_EQ(a.status, u"○･･･ 10コ  ×･･･ 2コでした。"_s);
    EXPECT_EQ(a.end->grade, 8);
    EXPECT_EQ(a.end->grade_message, u"◎○よくできました○◎"_s);
    // Nothing is asked any more.
    const DrillEngine::Outcome after = d.engine.answer(0);
    EXPECT_EQ(after.verdict, Verdict::none);
    EXPECT_FALSE(after.question || after.end || after.status);
}

// The window lays out ahead the status lines an outcome says the next answer
// can bring: each answer's line is the one foretold, the closing line too.
TEST(Engine, EachAnswersStatusLineIsTheOneForetold)
{
    Cycling d(5, 3);
    DrillEngine::Outcome a = d.engine.start();
    for (const bool right : {false, true, false, true, true}) {
        ASSERT_EQ(a.next_status.size(), 2u);
        const QString foretold = a.next_status[right ? 0 : 1];
        a = d.engine.answer(right ? a.question->answer : (a.question->answer + 1) % 5);
        EXPECT_EQ(a.status, foretold);
    }
    ASSERT_TRUE(a.end);
    EXPECT_EQ(a.status, u"○･･･ 3コ  ×･･･ 2コでした。"_s);
    EXPECT_TRUE(a.next_status.empty());
}

TEST(Engine, ALoweredTargetEndsTheDrillAtTheNextAnswerAndANewDrillStartsFromNothing)
{
    Scripted d(3, 20);
    script(d.random, 0, 0, 3, {20, 21});
    d.engine.start();
    for (int k = 1; k <= 12; ++k) {
        script(d.random, k, 0, 3, {k + 20, k + 21});
        d.engine.answer(0);
    }
    // Lowered in the settings window below the right answers already given:
    // the next answer, right or wrong, ends the drill without another draw.
    d.settings.drill.clear_target = 10;
    const DrillEngine::Outcome a = d.engine.answer(1);
    ASSERT_TRUE(a.end);
    EXPECT_EQ(a.end->grade, 9);
    EXPECT_EQ(a.status, u"○･･･ 12コ  ×･･･ 1コでした。"_s);
    EXPECT_EQ(d.random.remaining(), 0u);

    // Every prefecture is open again and the counts start from nothing.
    script(d.random, 0, 0, 3, {1, 2});
    ASSERT_EQ(d.engine.start().question->ken, 0);
    script(d.random, 5, 0, 3, {1, 2});
    EXPECT_EQ(d.engine.answer(0).status, left_line(true, 1, 0, 9));
    EXPECT_EQ(d.random.remaining(), 0u);
}

struct Answered {
    int ken;
    bool right;
};

struct MissRow {
    const char* name;
    std::vector<Answered> answers;
    std::vector<MissedKen> missed;
};

class MissedOrder : public ::testing::TestWithParam<MissRow> {};

TEST_P(MissedOrder, PutsTheMostMissedFirstThenTheFirstMissed)
{
    const MissRow& row = GetParam();
    Scripted d(3, 20);
    // Each question has the answer at position 0; position 1 is a miss.
    const auto ask = [&](int ken) { script(d.random, ken, 0, 3, {(ken + 1) % 47, (ken + 2) % 47}); };
    ask(row.answers.front().ken);
    DrillEngine::Outcome o = d.engine.start();
    for (std::size_t i = 0; i < row.answers.size(); ++i) {
        ASSERT_TRUE(o.question) << i;
        ASSERT_EQ(o.question->ken, row.answers[i].ken) << i;
        if (i + 1 < row.answers.size())
            ask(row.answers[i + 1].ken);
        else
            d.settings.drill.clear_target = 0;  // the last answer ends the drill
        o = d.engine.answer(row.answers[i].right ? 0 : 1);
    }
    ASSERT_TRUE(o.end);
    std::vector<MissedKen> listed;
    for (const MissedMark& m : o.end->missed) {
        listed.push_back(m.missed);
        EXPECT_EQ(m.name, ken_tables().ken_fullname[m.missed.ken]);
        EXPECT_EQ(m.note, ken_tables().mark_note[m.missed.ken]);
    }
    EXPECT_EQ(listed, row.missed);

    // A new drill has missed nothing yet.
    ask(0);
    d.settings.drill.clear_target = 20;
    d.engine.start();
    d.settings.drill.clear_target = 0;
    EXPECT_TRUE(d.engine.answer(0).end->missed.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MissedOrder,
    ::testing::Values(MissRow{"none", {{3, true}, {5, true}}, {}},
                      MissRow{"one", {{3, false}, {3, true}}, {{3, 1}}},
                      MissRow{"sameCountsInTheOrderFirstMissed", {{9, false}, {2, false}, {9, true}, {30, false}, {2, true}}, {{9, 1}, {2, 1}, {30, 1}}},
                      MissRow{"mostMissedFirst", {{9, false}, {2, false}, {2, false}, {30, false}, {30, false}, {30, false}, {30, true}},
                              {{30, 3}, {2, 2}, {9, 1}}},
                      MissRow{"aTieGoesToTheFirstMissed", {{5, false}, {6, false}, {6, false}, {5, false}, {7, false}}, {{5, 2}, {6, 2}, {7, 1}}},
                      MissRow{"missedAgainAfterOthers", {{1, false}, {2, true}, {1, false}, {0, false}, {1, true}, {0, true}}, {{1, 2}, {0, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Engine, TheEndScreenSpeaksTheKanaSettingInForceAtTheEnd)
{
    Scripted d(3, 1);
    script(d.random, 7, 0, 3, {1, 2});
    d.engine.start();
    script(d.random, 7, 0, 3, {1, 2});
    d.engine.answer(1);
    d.settings.kana_mode = true;
    const DrillEngine::Outcome o = d.engine.answer(0);
    ASSERT_TRUE(o.end);
    EXPECT_TRUE(o.end->kana);
    ASSERT_EQ(o.end->missed.size(), 1u);
    EXPECT_EQ(o.end->missed[0].name, u"いばらきけん"_s);
    EXPECT_EQ(o.end->missed[0].note, ken_tables().mark_note_kana[7]);
}

}  // namespace
}  // namespace portna

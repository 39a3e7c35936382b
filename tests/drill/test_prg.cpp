// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/style.h"
#include "core/controls.h"
#include "core/pictures.h"
#include "core/tables.h"
#include "drill_fixture.h"
#include "support/on_screen.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <numeric>
#include <set>

using namespace Qt::StringLiterals;

namespace portna {
namespace {

using test::Question;

using style::pale_yellow;

// count prefectures from first, step apart: none twice while count ≤ 47.
std::vector<int> stepping(int first, int step, int count)
{
    std::vector<int> order;
    for (int i = 0; i < count; ++i)
        order.push_back((first + step * i) % 47);
    return order;
}

class DrillWindow : public test::DrillTest {
protected:
    // Starts a drill that asks the prefectures of order in turn.
    PRG* begin_order(int choices, bool swapped, int target, bool answers_shown, const std::vector<int>& order)
    {
        order_ = order;
        choices_ = choices;
        return begin(choices, swapped, target, answers_shown, ask(0));
    }

    // Answers the questions of the order started with begin_order, up to the
    // first `steps` answers (all of them unless told): each prefecture wrong
    // as many times as misses lists its index, asked again at once, then right.
    void play_order(PRG* drill, const std::multiset<std::size_t>& misses, std::size_t steps = 0)
    {
        const int choices = choices_;
        std::size_t answers = 0;
        for (std::size_t i = 0; i < order_.size(); ++i) {
            const std::size_t wrongs = misses.count(i);
            for (std::size_t m = 0; m <= wrongs; ++m) {
                if (steps && answers++ == steps)
                    return;
                const Question q = ask(i);
                expect_question(drill, q);
                const bool last = i + 1 == order_.size() && m == wrongs;
                if (m < wrongs)
                    script(q, choices);
                else if (!last)
                    script(ask(i + 1), choices);
                if (m < wrongs) {
                    answer(drill, q.pos % choices + 1);
                    ++wrong;
                } else {
                    answer(drill, q.pos);
                    ++right;
                }
            }
        }
        EXPECT_EQ(random.remaining(), 0u);
    }

    // The i-th question of the order: the answer moves from position to
    // position, the wrong choices are any others.
    Question ask(std::size_t i) const
    {
        return {order_[i], 1 + int(i) % choices_, test::spread_wrongs(order_[i], choices_)};
    }

    std::vector<int> order_;
    int choices_ = 3;

    // Answers the questions as the window shows them until `rights` right
    // answers or the end screen; before the n-th right answer for each n in
    // misses, first a wrong one.
    void play(PRG* drill, int rights, const std::set<int>& misses = {})
    {
        for (int n = 0; n < rights && !test::control<QPushButton>(drill, u"dr_end"_s)->isVisible(); ++n) {
            SCOPED_TRACE(testing::Message() << "right answer " << n);
            if (misses.count(n)) {
                const int p = test::right_choice(drill);
                ASSERT_GE(p, 0);
                answer(drill, (p + 1) % settings().drill.choice_count + 1);
                ++wrong;
                EXPECT_EQ(test::control<QLabel>(drill, u"Label1"_s)->text(), status(u"はずれ"_s));
            }
            const int p = test::right_choice(drill);
            ASSERT_GE(p, 0);
            answer(drill, p + 1);
            ++right;
            if (!test::control<QPushButton>(drill, u"dr_end"_s)->isVisible()) {
                EXPECT_EQ(test::control<QLabel>(drill, u"Label1"_s)->text(), status(u"当たり"_s));
            }
        }
    }

    // The status line after an answer, with the counts this test has kept.
    QString status(const QString& verdict) const
    {
        return u"%1!(○･･･ %2コ ×･･･ %3コ)"_s.arg(verdict).arg(right).arg(wrong) + QString(19, u' ')
               + u"あと %1コ"_s.arg(settings().drill.clear_target - right);
    }

    // The grade message for the counts this test has kept.
    QString grade() const
    {
        static const std::array<const char16_t*, 11> messages = {
            u"もう少しがんばってね！", u"もう少しがんばってね！", u"もう少しがんばってね！", u"あとひといきでしたね！",
            u"あとひといきでしたね！", u"あとひといきでしたね！", u"あとひといきでしたね！", u"○○よくできました○○",
            u"◎○よくできました○◎", u"たいへんよくできました", u"◎◎すばらしいです◎◎"};
        return QString::fromUtf16(messages[std::size_t(10 * right / (right + wrong))]);
    }

    void expect_end_screen(PRG* drill, const QString& message)
    {
        for (int i = 0; i < max_choices; ++i) {
            EXPECT_FALSE(test::control<QPushButton>(drill, u"Command1"_s, i)->isVisible()) << i;
            EXPECT_FALSE(test::control<ImageControl>(drill, u"Image1"_s, i)->isVisible()) << i;
            EXPECT_FALSE(test::control<ShapeControl>(drill, u"Shape1"_s, i)->isVisible()) << i;
        }
        EXPECT_FALSE(test::control<QLabel>(drill, u"Label2"_s)->isVisible());
        EXPECT_FALSE(test::control<PictureBox>(drill, u"Picture1"_s)->isVisible());
        // The tile shows only where no marks to practise stand in its place.
        EXPECT_EQ(test::control<PictureBox>(drill, u"Picture2"_s)->isVisible(), wrong == 0);
        EXPECT_EQ(test::control<PictureBox>(drill, u"Picture2"_s)->picture(), tile_picture());
        EXPECT_TRUE(test::control<ShapeControl>(drill, u"Shape3"_s)->isVisible());
        EXPECT_TRUE(test::control<QLabel>(drill, u"Label3"_s)->isVisible());
        EXPECT_EQ(test::control<QLabel>(drill, u"Label3"_s)->text(), message);
        EXPECT_EQ(test::control<QLabel>(drill, u"Label3"_s)->font().family(), u"ＭＳ ゴシック"_s);
        EXPECT_EQ(test::control<QLabel>(drill, u"Label3"_s)->font().pointSizeF(), 18);
        EXPECT_EQ(test::control<QLabel>(drill, u"Label3"_s)->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_EQ(test::control<QLabel>(drill, u"Label3"_s)->palette().color(QPalette::Window), pale_yellow);
        EXPECT_TRUE(test::control<QPushButton>(drill, u"dr_end"_s)->isVisible());
        EXPECT_EQ(test::control<QPushButton>(drill, u"dr_end"_s)->text(), u"おわり(&E)"_s);
        EXPECT_TRUE(test::control<QPushButton>(drill, u"dr_next"_s)->isVisible());
        EXPECT_EQ(test::control<QPushButton>(drill, u"dr_next"_s)->text(), u"再挑戦(&N)"_s);
        EXPECT_TRUE(test::control<QLabel>(drill, u"Label1"_s)->isVisible());
        EXPECT_EQ(test::control<QLabel>(drill, u"Label1"_s)->text().replace(u'\n', u"  "_s), u"○･･･ %1コ  ×･･･ %2コでした。"_s.arg(right).arg(wrong));
    }

    int right = 0;
    int wrong = 0;
};

TEST_F(DrillWindow, IsCentredOverTheMainWindowAsDesigned)
{
    PRG* drill = begin(5, false, 10, true, {8, 3, test::spread_wrongs(8, 5)});
    ASSERT_NE(drill, nullptr);
    EXPECT_EQ(drill->windowTitle(), u"ドリル"_s);
    EXPECT_EQ(drill->back_color(), pale_yellow);
    EXPECT_FALSE(drill->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_NE(drill->minimumSize(), drill->maximumSize());
    EXPECT_EQ(drill->Width(), 6150);
    EXPECT_GT(drill->Height(), 5685);
    EXPECT_EQ(drill->Left(), (9600 - 6150) / 2.0);
    // Centred down the main window, but no higher than below its menu bar,
    // which stays in sight.
    const int below_bar = main->mapToGlobal(QPoint(0, menu_bar_px)).y();
    EXPECT_EQ(drill->Top(), std::max((7200 - drill->Height()) / 2, to_twips(border_px(Border::Sizable) + caption_px + menu_bar_px)));
    EXPECT_GE(drill->frameGeometry().top(), below_bar);
    EXPECT_EQ(test::control<QAction>(drill, u"mnuFileNo"_s, 0)->text(), u"使い方(&H)"_s);
    EXPECT_EQ(test::control<QAction>(drill, u"mnuFileNo"_s, 1)->text(), u"もどる(&B)"_s);


    // The longest status line a drill can reach still shows whole.
    test::control<QLabel>(drill, u"Label1"_s)->setText(u"はずれ!(○･･･ 46コ ×･･･ 999コ)"_s + QString(19, u' ') + u"あと 1コ"_s);
    EXPECT_LE(test::control<QLabel>(drill, u"Label1"_s)->heightForWidth(test::control<QLabel>(drill, u"Label1"_s)->width()), test::control<QLabel>(drill, u"Label1"_s)->height());
    EXPECT_EQ(test::control<QLabel>(drill, u"Label1"_s)->font().family(), u"System"_s);
    EXPECT_EQ(test::control<QLabel>(drill, u"Label1"_s)->font().pointSizeF(), 13.5);
    EXPECT_EQ(test::control<QLabel>(drill, u"Label1"_s)->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(test::control<QLabel>(drill, u"Label1"_s)->palette().color(QPalette::Window), pale_yellow);
    EXPECT_EQ(test::control<QLabel>(drill, u"Label2"_s)->palette().color(QPalette::Window), pale_yellow);
    EXPECT_EQ(test::control<ShapeControl>(drill, u"Shape3"_s)->kind(), ShapeControl::Kind::RoundedRectangle);
    EXPECT_EQ(test::control<ShapeControl>(drill, u"Shape3"_s)->color(), QColor(Qt::red));
    for (ShapeControl* circle : test::controls<ShapeControl>(drill, u"Shape1"_s)) {
        EXPECT_EQ(circle->kind(), ShapeControl::Kind::Circle);
        EXPECT_EQ(circle->color(), QColor(Qt::red));
    }
    for (ImageControl* image : test::controls<ImageControl>(drill, u"Image1"_s))
        EXPECT_TRUE(image->stretch() && image->border());

    const std::vector<QPushButton*> names = test::controls<QPushButton>(drill, u"Command1"_s);
    std::vector<QWidget*> tabs(names.begin(), names.end());
    tabs.push_back(test::control<QPushButton>(drill, u"dr_end"_s));
    tabs.push_back(test::control<QPushButton>(drill, u"dr_next"_s));
    for (std::size_t i = 0; i + 1 < tabs.size(); ++i) {
        QWidget* next = tabs[i]->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        EXPECT_EQ(next, tabs[i + 1]) << i;
    }
}

TEST_F(DrillWindow, OpensOnTheFirstQuestionWithNothingElseShowing)
{
    PRG* drill = begin(3, false, 10, true, {0, 1, {46, 23}, {}});
    ASSERT_NE(drill, nullptr);
    EXPECT_TRUE(drill->isVisible());
    EXPECT_FALSE(test::control<QLabel>(drill, u"Label1"_s)->isVisible());
    EXPECT_FALSE(test::control<QPushButton>(drill, u"dr_end"_s)->isVisible() || test::control<QPushButton>(drill, u"dr_next"_s)->isVisible());
    EXPECT_FALSE(test::control<PictureBox>(drill, u"Picture2"_s)->isVisible() || test::control<QLabel>(drill, u"Label3"_s)->isVisible() || test::control<ShapeControl>(drill, u"Shape3"_s)->isVisible());
    expect_question(drill, {0, 1, {46, 23}});
    EXPECT_EQ(random.remaining(), 0u);
}

struct Look {
    int choices;
    bool swapped;
    bool kana;
};

class Presentation : public DrillWindow, public ::testing::WithParamInterface<Look> {};

TEST_P(Presentation, ShowsTheQuestionAndOnlyTheChoicesInUse)
{
    const Look look = GetParam();
    settings().kana_mode = look.kana;
    const Question q{12, look.choices, test::spread_wrongs(12, look.choices)};
    PRG* drill = begin(look.choices, look.swapped, 10, true, q);
    ASSERT_NE(drill, nullptr);
    expect_question(drill, q);
    const QFont question = test::control<QLabel>(drill, u"Label2"_s)->font();
    EXPECT_EQ(question.family(), u"ＭＳ ゴシック"_s);
    EXPECT_EQ(question.pointSizeF(), look.swapped ? 14 : 18);
    EXPECT_EQ(question.bold(), look.swapped);
    if (look.swapped) {
        EXPECT_EQ(test::control<QLabel>(drill, u"Label2"_s)->text(), look.kana ? u"とうきょうとのマークはどれですか"_s : u"東京都のマークはどれですか"_s);
        return;
    }
    for (int i = 0; i < look.choices; ++i) {
        const QFont font = test::control<QPushButton>(drill, u"Command1"_s, i)->font();
        EXPECT_EQ(font.family(), look.kana ? u"ＭＳ ゴシック"_s : u"system"_s) << i;
        EXPECT_EQ(font.pointSizeF(), look.kana ? 9.75 : 13.5) << i;
    }
    EXPECT_EQ(test::control<QPushButton>(drill, u"Command1"_s, look.choices - 1)->text(), look.kana ? u"とうきょうと"_s : u"東京都"_s);
}

INSTANTIATE_TEST_SUITE_P(Looks, Presentation,
                         ::testing::Values(Look{3, false, false}, Look{4, false, true}, Look{5, false, false},
                                           Look{3, true, false}, Look{4, true, true}, Look{5, true, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.choices) + (info.param.swapped ? "marks" : "names")
                                 + (info.param.kana ? "Kana" : "Kanji");
                         });

struct Miss {
    bool swapped;
    bool kana;
    bool shown;
    const char16_t* message;
};

class WrongAnswer : public DrillWindow, public ::testing::WithParamInterface<Miss> {};

TEST_P(WrongAnswer, BeepsTellsTheAnswerIfAskedAndAsksItAgainAtOnce)
{
    const Miss miss = GetParam();
    settings().kana_mode = miss.kana;
    PRG* drill = begin(3, miss.swapped, 10, miss.shown, {1, 2, {5, 9}});
    ASSERT_NE(drill, nullptr);
    bool status_during_box = true;
    std::vector<bool> circles;
    // What the box must leave in sight: the question, every answer shown and the circle.
    std::vector<QRect> in_sight;
    messages.on_show = [&] {
        status_during_box = test::control<QLabel>(drill, u"Label1"_s)->isVisible();
        for (ShapeControl* circle : test::controls<ShapeControl>(drill, u"Shape1"_s))
            circles.push_back(circle->isVisible());
        for (const QString& name : {u"Label2"_s, u"Picture1"_s, u"Command1_0"_s, u"Command1_1"_s, u"Command1_2"_s,
                                    u"Image1_0"_s, u"Image1_1"_s, u"Image1_2"_s, u"Shape1_1"_s}) {
            const QWidget* w = test::control(drill, name);
            if (w->isVisible())
                in_sight.push_back(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
        }
    };
    script({1, 1, {20, 30}}, 3);
    answer(drill, 3);

    EXPECT_EQ(beeps.count, 1);
    if (miss.message) {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf16(miss.message));
        EXPECT_EQ(messages.shown[0].title, u"メッセージ"_s);
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Question);
        EXPECT_FALSE(status_during_box);
        EXPECT_EQ(circles, (std::vector<bool>{false, miss.swapped, false, false, false}));
        EXPECT_EQ(in_sight.size(), 5u);
        for (const QRect& r : in_sight)
            EXPECT_TRUE(messages.shown[0].clear_of.contains(r)) << r.x() << "," << r.y();
        EXPECT_EQ(pauses.waits, (std::vector<std::chrono::milliseconds>{answer_hold}));
    } else {
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(pauses.waits.empty());
    }
    EXPECT_TRUE(test::control<QLabel>(drill, u"Label1"_s)->isVisible());
    EXPECT_EQ(test::control<QLabel>(drill, u"Label1"_s)->text(), u"はずれ!(○･･･ 0コ ×･･･ 1コ)"_s + QString(19, u' ') + u"あと 10コ"_s);
    // Still to be cleared: asked again at once.
    expect_question(drill, {1, 1, {20, 30}});
}

INSTANTIATE_TEST_SUITE_P(Misses, WrongAnswer,
                         ::testing::Values(Miss{false, false, true, u"正解は青森県ですよ"},
                                           Miss{false, true, true, u"せいかいはあおもりけんですよ"},
                                           Miss{true, false, true, u"正解は○印ですよ"},
                                           Miss{true, true, true, u"正解は○印ですよ"},
                                           Miss{false, false, false, nullptr}, Miss{true, false, false, nullptr}),
                         [](const auto& info) {
                             return std::string(info.param.swapped ? "marks" : "names") + (info.param.kana ? "Kana" : "Kanji")
                                 + (info.param.shown ? "Shown" : "Silent");
                         });

// After the box has closed the right answer stays in sight, circled or
// picked out, and a press meanwhile answers nothing; then the next question.
TEST_F(DrillWindow, KeepsTheRightAnswerInSightAMomentAfterTheBox)
{
    for (const bool swapped : {false, true}) {
        PRG* drill = begin(3, swapped, 10, true, {1, 2, {5, 9}});
        ASSERT_NE(drill, nullptr);
        pauses.hold = true;
        script({1, 2, {20, 30}}, 3);
        answer(drill, 3);
        ASSERT_EQ(messages.shown.size(), 1u);
        // Still the question missed, with its answer shown.
        EXPECT_EQ(test::right_choice(drill), 1);
        if (swapped) {
            EXPECT_TRUE(test::control(drill, u"Shape1"_s, 1)->isVisible());
        } else {
            const auto* right = test::control<QPushButton>(drill, u"Command1"_s, 1);
            EXPECT_EQ(right->palette().color(QPalette::ButtonText), QColor(style::red));
            EXPECT_TRUE(right->font().bold());
        }
        answer(drill, 1);
        EXPECT_EQ(beeps.count, 1);
        EXPECT_EQ(test::control<QLabel>(drill, u"Label1"_s)->text().left(3), u"はずれ"_s);
        pauses.finish();
        expect_question(drill, {1, 2, {20, 30}});
        EXPECT_FALSE(test::control(drill, u"Shape1"_s, 1)->isVisible());
        EXPECT_FALSE(test::control<QPushButton>(drill, u"Command1"_s, 1)->font().bold());
        EXPECT_NE(test::control<QPushButton>(drill, u"Command1"_s, 1)->palette().color(QPalette::ButtonText), QColor(style::red));
        // The next press is judged again.
        script({3, 1, {4, 6}}, 3);
        answer(drill, 2);
        EXPECT_EQ(test::control<QLabel>(drill, u"Label1"_s)->text().left(3), u"当たり"_s);
        pauses.hold = false;
        messages.shown.clear();
        beeps.count = 0;
        test::windows().close(WindowId::PRG);
        flush();
    }
}

struct Course {
    int choices;
    bool swapped;
};

class WholeDrill : public DrillWindow, public ::testing::WithParamInterface<Course> {};

TEST_P(WholeDrill, EndsAfterExactlyTheTargetOfRightAnswersWithItsGrade)
{
    const Course run = GetParam();
    PRG* drill = begin_unscripted(run.choices, run.swapped, 10, true);
    ASSERT_NE(drill, nullptr);
    play(drill, 10, {1, 4, 7});
    EXPECT_EQ(right, 10);
    EXPECT_EQ(wrong, 3);
    EXPECT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(beeps.count, 3);
    expect_end_screen(drill, u"○○よくできました○○"_s);
    EXPECT_EQ(test::control<QLabel>(drill, u"Label1"_s)->text(), u"○･･･ 10コ  ×･･･ 3コでした。"_s);
}

INSTANTIATE_TEST_SUITE_P(Runs, WholeDrill,
                         ::testing::Values(Course{3, false}, Course{4, false}, Course{5, false}, Course{3, true},
                                           Course{4, true}, Course{5, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.choices) + (info.param.swapped ? "marks" : "names");
                         });

TEST_F(DrillWindow, WithATargetOf47AsksEveryPrefectureUntilItIsRightOnce)
{
    PRG* drill = begin_unscripted(3, false, 47, true);
    ASSERT_NE(drill, nullptr);
    play(drill, 47, {10, 46});
    EXPECT_EQ(right, 47);
    expect_end_screen(drill, u"たいへんよくできました"_s);
    EXPECT_EQ(test::control<QLabel>(drill, u"Label1"_s)->text(), u"○･･･ 47コ  ×･･･ 2コでした。"_s);
}

TEST_F(DrillWindow, WithTheRealClockEveryPrefectureIsAskedOnceAndNoDrawStalls)
{
    op_drill* settings = open_settings();
    ASSERT_NE(settings, nullptr);
    test::control<QScrollBar>(settings, u"HScroll1"_s)->setValue(47);
    test::control<QRadioButton>(settings, u"Option4"_s)->click();
    test::set_random_source(nullptr);
    QTest::mouseClick(test::control<QPushButton>(settings, u"Command1"_s), Qt::LeftButton);
    auto* drill = test::windows().find<PRG>();
    ASSERT_NE(drill, nullptr);

    std::set<int> asked;
    for (int n = 0; n < 47 && test::control<PictureBox>(drill, u"Picture1"_s)->isVisible(); ++n) {
        const int k = test::asked_in_drill(drill);
        EXPECT_TRUE(asked.insert(k).second) << k << " asked twice";
        std::set<QString> names;
        QPushButton* right_one = nullptr;
        for (QPushButton* button : test::controls<QPushButton>(drill, u"Command1"_s)) {
            names.insert(button->text());
            if (button->text() == ken_tables().ken_fullname[k])
                right_one = button;
        }
        EXPECT_EQ(names.size(), 5u);
        ASSERT_NE(right_one, nullptr);
        QTest::mouseClick(right_one, Qt::LeftButton);
    }
    EXPECT_EQ(asked.size(), 47u);
    EXPECT_TRUE(test::control<QPushButton>(drill, u"dr_end"_s)->isVisible());
    EXPECT_EQ(test::control<QLabel>(drill, u"Label3"_s)->text(), u"◎◎すばらしいです◎◎"_s);
}

TEST_F(DrillWindow, BackInTheMiddleDropsTheDrillAndTheNextStartsFromZero)
{
    PRG* drill = begin(3, false, 10, true, {5, 1, {6, 7}});
    ASSERT_NE(drill, nullptr);
    script({8, 2, {5, 9}}, 3);
    answer(drill, 1);
    script({9, 3, {1, 2}}, 3);
    answer(drill, 1);
    ASSERT_EQ(test::control<QLabel>(drill, u"Label1"_s)->text(), u"はずれ!(○･･･ 1コ ×･･･ 1コ)"_s + QString(19, u' ') + u"あと 9コ"_s);

    test::control<QAction>(drill, u"mnuFileNo"_s, 1)->trigger();
    EXPECT_FALSE(test::windows().is_loaded(WindowId::PRG));
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(test::windows().is_loaded(WindowId::op_drill));
    flush();

    // 5 was cleared in the dropped drill: the new one takes it at the first draw.
    op_drill* settings = open_settings();
    ASSERT_NE(settings, nullptr);
    script({5, 2, {6, 7}}, 3);
    QTest::mouseClick(test::control<QPushButton>(settings, u"Command1"_s), Qt::LeftButton);
    auto* again = test::windows().find<PRG>();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(test::control<QLabel>(again, u"Label1"_s)->isVisible());
    expect_question(again, {5, 2, {6, 7}});
    EXPECT_EQ(random.remaining(), 0u);
}

TEST_F(DrillWindow, RetryGoesBackToTheSettingsAsTheyWereAndStartsWithThem)
{
    PRG* drill = begin_unscripted(4, true, 10, false);
    ASSERT_NE(drill, nullptr);
    play(drill, 10);
    expect_end_screen(drill, u"◎◎すばらしいです◎◎"_s);

    QTest::mouseClick(test::control<QPushButton>(drill, u"dr_next"_s), Qt::LeftButton);
    EXPECT_FALSE(test::windows().is_loaded(WindowId::PRG));
    auto* settings = test::windows().find<op_drill>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_TRUE(test::control<QRadioButton>(settings, u"Option3"_s)->isChecked());
    EXPECT_FALSE(test::control<QCheckBox>(settings, u"Check1"_s)->isChecked());
    EXPECT_TRUE(test::control<QCheckBox>(settings, u"Check2"_s)->isChecked());
    EXPECT_EQ(test::control<QScrollBar>(settings, u"HScroll1"_s)->value(), 10);
    flush();

    test::set_random_source(&random);
    script({30, 4, {0, 1, 2}}, 4);
    QTest::mouseClick(test::control<QPushButton>(settings, u"Command1"_s), Qt::LeftButton);
    auto* again = test::windows().find<PRG>();
    ASSERT_NE(again, nullptr);
    expect_question(again, {30, 4, {0, 1, 2}});
}

TEST_F(DrillWindow, EndGoesBackToTheMainWindow)
{
    PRG* drill = begin_unscripted(3, false, 10, false);
    ASSERT_NE(drill, nullptr);
    play(drill, 10, {0});
    expect_end_screen(drill, u"たいへんよくできました"_s);
    QTest::mouseClick(test::control<QPushButton>(drill, u"dr_end"_s), Qt::LeftButton);
    EXPECT_FALSE(test::windows().is_loaded(WindowId::PRG));
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(test::windows().find(WindowId::op_drill)->isVisible());
}

TEST_F(DrillWindow, EachQuestionFollowsTheSettingsInForce)
{
    PRG* drill = begin(5, false, 20, true, {2, 5, {3, 4, 5, 6}});
    ASSERT_NE(drill, nullptr);
    op_drill* settings = open_settings();
    test::control<QRadioButton>(settings, u"Option2"_s)->click();
    script({10, 3, {11, 12}}, 3);
    QTest::mouseClick(test::control<QPushButton>(drill, u"Command1"_s, 0), Qt::LeftButton);
    EXPECT_EQ(messages.shown.back().text, u"正解は岩手県ですよ"_s);
    expect_question(drill, {10, 3, {11, 12}});

    test::control<QRadioButton>(settings, u"Option4"_s)->click();
    test::control<QCheckBox>(settings, u"Check2"_s)->click();
    script({20, 1, {21, 22, 23, 24}}, 5);
    QTest::mouseClick(test::control<QPushButton>(drill, u"Command1"_s, 2), Qt::LeftButton);
    expect_question(drill, {20, 1, {21, 22, 23, 24}});

    test::control<QRadioButton>(settings, u"Option3"_s)->click();
    test::control<QCheckBox>(settings, u"Check2"_s)->click();
    script({30, 2, {31, 32, 33}}, 4);
    QTest::mouseClick(test::control<ImageControl>(drill, u"Image1"_s, 0), Qt::LeftButton);
    expect_question(drill, {30, 2, {31, 32, 33}});
    EXPECT_EQ(test::control<QLabel>(drill, u"Label2"_s)->font().pointSizeF(), 18);
    EXPECT_FALSE(test::control<QLabel>(drill, u"Label2"_s)->font().bold());
    EXPECT_TRUE(test::control<QLabel>(drill, u"Label1"_s)->text().startsWith(u"当たり!(○･･･ 2コ "_s));
}

// The kana setting changed in the middle of a drill: the next question's
// choices are in its font, and back.
TEST_F(DrillWindow, ChoicesTakeTheKanaSettingOfEachQuestion)
{
    PRG* drill = begin(5, false, 20, true, {2, 5, {3, 4, 5, 6}});
    ASSERT_NE(drill, nullptr);
    for (const auto& [kana, next] : {std::pair{true, Question{10, 3, {11, 12, 13, 14}}},
                                     std::pair{false, Question{20, 1, {21, 22, 23, 24}}},
                                     std::pair{true, Question{30, 4, {31, 32, 33, 34}}}}) {
        SCOPED_TRACE(kana ? "kana" : "kanji");
        settings().kana_mode = kana;
        script(next, 5);
        answer(drill, test::right_choice(drill) + 1);
        expect_question(drill, next);
        for (int i = 0; i < 5; ++i) {
            const QFont font = test::control<QPushButton>(drill, u"Command1"_s, i)->font();
            EXPECT_EQ(font.family(), kana ? u"ＭＳ ゴシック"_s : u"system"_s) << i;
            EXPECT_EQ(font.pointSizeF(), 9.75) << i;
        }
    }
}

TEST_F(DrillWindow, ATargetLoweredBelowTheRightAnswersEndsTheDrillAtTheNextAnswer)
{
    PRG* drill = begin_unscripted(3, false, 20, true);
    ASSERT_NE(drill, nullptr);
    play(drill, 11);
    ASSERT_TRUE(test::control<QLabel>(drill, u"Label1"_s)->text().startsWith(u"当たり!(○･･･ 11コ "_s));
    test::control<QScrollBar>(open_settings(), u"HScroll1"_s)->setValue(10);
    answer(drill, test::right_choice(drill) + 1);
    ++right;
    expect_end_screen(drill, u"◎◎すばらしいです◎◎"_s);
    EXPECT_EQ(test::control<QLabel>(drill, u"Label1"_s)->text(), u"○･･･ 12コ  ×･･･ 0コでした。"_s);
}

// However many were wrong, the closing line shows whole, on one line or
// broken between its two counts, never inside a word.
TEST_F(DrillWindow, TheClosingLineBreaksOnlyBetweenItsCounts)
{
    for (const int misses : {0, 10, 47, 100}) {
        SCOPED_TRACE(testing::Message() << misses << " wrong");
        PRG* drill = begin_unscripted(3, false, 10, true);
        ASSERT_NE(drill, nullptr);
        for (int i = 0; i < misses; ++i)
            answer(drill, (test::right_choice(drill) + 1) % 3 + 1);
        while (!test::control(drill, u"dr_end"_s)->isVisible())
            answer(drill, test::right_choice(drill) + 1);
        const QLabel* line = test::control<QLabel>(drill, u"Label1"_s);
        const QString counts = u"○･･･ 10コ"_s;
        const QString wrongs = u"×･･･ %1コでした。"_s.arg(misses);
        const QStringList lines = line->text().split(u'\n');
        EXPECT_TRUE(lines == QStringList({counts + u"  "_s + wrongs}) || lines == QStringList({counts, wrongs}))
            << line->text().toStdString();
        EXPECT_FALSE(line->wordWrap());
        for (const QString& l : lines)
            EXPECT_LE(line->fontMetrics().horizontalAdvance(l), line->width()) << l.toStdString();
        EXPECT_LE(line->sizeHint().height(), line->height());
        test::windows().close(WindowId::PRG);
        flush();
    }
}

TEST_F(DrillWindow, HowToUseLeavesTheDrillAsItIs)
{
    PRG* drill = begin(3, true, 10, true, {44, 2, {45, 46}});
    ASSERT_NE(drill, nullptr);
    test::control<QAction>(drill, u"mnuFileNo"_s, 0)->trigger();
    EXPECT_TRUE(test::windows().is_loaded(WindowId::help));
    EXPECT_TRUE(test::windows().is_loaded(WindowId::PRG));
    expect_question(drill, {44, 2, {45, 46}});
    EXPECT_EQ(random.remaining(), 0u);
}

// The end screen's own controls, which the marks to practise leave uncovered.
std::vector<QWidget*> end_screen_controls(PRG* drill)
{
    return {test::control<PictureBox>(drill, u"Picture2"_s), test::control<ShapeControl>(drill, u"Shape3"_s), test::control<QLabel>(drill, u"Label3"_s), test::control<QLabel>(drill, u"Label1"_s), test::control<QPushButton>(drill, u"dr_next"_s), test::control<QPushButton>(drill, u"dr_end"_s)};
}

// The controls of the marks to practise on show: the heading, the marks and
// their names, the page buttons, the note.
std::vector<QWidget*> practice_controls(PRG* drill)
{
    std::vector<QWidget*> all = {test::control<QLabel>(drill, u"Label4"_s), test::control<QLabel>(drill, u"Label7"_s), test::control(drill, u"Command2"_s, 0), test::control(drill, u"Command2"_s, 1)};
    for (QWidget* w : test::controls<ImageControl>(drill, u"Image2"_s))
        all.push_back(w);
    for (QWidget* w : test::controls<QLabel>(drill, u"Label5"_s))
        all.push_back(w);
    std::erase_if(all, [](QWidget* w) { return !w || !w->isVisible(); });
    return all;
}

struct Practice {
    const char* name;
    bool swapped;
    bool kana;
    int target;
    // Indexes into the drill's order: those answered wrong, as often as listed,
    // and all of them as the list gives them.
    std::multiset<std::size_t> misses;
    std::vector<std::size_t> listed;
    // More are missed than a page has room for.
    bool more;
};

void PrintTo(const Practice& row, std::ostream* out) { *out << row.name; }

// 0, 1 … n − 1.
std::multiset<std::size_t> first(std::size_t n)
{
    std::multiset<std::size_t> all;
    for (std::size_t i = 0; i < n; ++i)
        all.insert(i);
    return all;
}

std::vector<std::size_t> in_order(std::size_t n)
{
    std::vector<std::size_t> all(n);
    std::iota(all.begin(), all.end(), 0);
    return all;
}

class MarksToPractise : public DrillWindow, public ::testing::WithParamInterface<Practice> {};

TEST_P(MarksToPractise, ShowEveryMarkMissedMostMissedFirstWithItsNameAPageAtATime)
{
    const Practice& row = GetParam();
    settings().kana_mode = row.kana;
    const std::vector<int> order = stepping(5, 11, row.target);
    PRG* drill = begin_order(3, row.swapped, row.target, true, order);
    ASSERT_NE(drill, nullptr);
    play_order(drill, row.misses);
    expect_end_screen(drill, grade());

    std::vector<int> listed;
    for (std::size_t i : row.listed)
        listed.push_back(order[i]);
    if (listed.empty()) {
        std::vector<QWidget*> visible;
        for (QWidget* control : drill->client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isVisible())
                visible.push_back(control);
        }
        std::vector<QWidget*> own = end_screen_controls(drill);
        std::sort(visible.begin(), visible.end());
        std::sort(own.begin(), own.end());
        EXPECT_EQ(visible, own);
        return;
    }

    ASSERT_NE(test::control<QLabel>(drill, u"Label4"_s), nullptr);
    EXPECT_TRUE(test::control<QLabel>(drill, u"Label4"_s)->isVisible());
    EXPECT_EQ(test::control<QLabel>(drill, u"Label4"_s)->text(), u"まちがえたマーク"_s);
    // Every one missed has its mark and its name, a page at a time.
    const std::size_t n = test::controls<ImageControl>(drill, u"Image2"_s).size();
    ASSERT_EQ(n, listed.size());
    ASSERT_EQ(test::controls<QLabel>(drill, u"Label5"_s).size(), n);
    auto* back = test::control<QPushButton>(drill, u"Command2"_s, 0);
    auto* on = test::control<QPushButton>(drill, u"Command2"_s, 1);
    ASSERT_EQ(back != nullptr, row.more);
    ASSERT_EQ(on != nullptr, row.more);
    if (row.more) {
        EXPECT_EQ(back->text(), u"まえへ"_s);
        EXPECT_EQ(on->text(), u"つぎへ"_s);
        EXPECT_FALSE(back->isEnabled());
    }
    std::vector<std::size_t> seen;
    for (int page = 0; page < 47; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        std::vector<std::size_t> here;
        for (std::size_t i = 0; i < n; ++i) {
            ImageControl* mark = test::control<ImageControl>(drill, u"Image2"_s, i);
            QLabel* name = test::control<QLabel>(drill, u"Label5"_s, i);
            EXPECT_EQ(mark->isVisible(), name->isVisible()) << i;
            if (!mark->isVisible())
                continue;
            here.push_back(i);
            SCOPED_TRACE(testing::Message() << "mark " << i << ", prefecture " << listed[i]);
            const QString& expected = row.kana ? ken_tables().ken_kana[listed[i]] : ken_tables().ken_fullname[listed[i]];
            EXPECT_EQ(mark->picture(), mark_picture(listed[i]));
            EXPECT_TRUE(mark->stretch());
            EXPECT_EQ(mark->width(), mark->height());
            EXPECT_EQ(mark->accessibleName(), expected);
            EXPECT_EQ(name->text(), expected);
            // Under its mark, whole.
            EXPECT_GE(name->y(), mark->geometry().bottom());
            EXPECT_LE(name->x(), mark->geometry().center().x());
            EXPECT_GE(name->geometry().right(), mark->geometry().center().x());
            EXPECT_LE(name->sizeHint().width(), name->width());
            if (here.size() > 1) {
                // Reading order: on the same row further right, or on a row below.
                const QRect before = test::control<ImageControl>(drill, u"Image2"_s, here[here.size() - 2])->geometry();
                EXPECT_TRUE(mark->y() == before.y() ? mark->x() > before.right() : mark->y() > before.bottom());
            }
        }
        ASSERT_FALSE(here.empty());
        seen.insert(seen.end(), here.begin(), here.end());

        const std::vector<QWidget*> extras = practice_controls(drill);
        for (std::size_t i = 0; i < extras.size(); ++i) {
            const QRect box = extras[i]->geometry();
            EXPECT_TRUE(drill->client()->rect().contains(box)) << extras[i]->objectName().toStdString();
            for (QWidget* own : end_screen_controls(drill)) {
                if (own->isVisible()) {
                    EXPECT_FALSE(box.intersects(own->geometry())) << extras[i]->objectName().toStdString() << " covers " << own->objectName().toStdString();
                }
            }
            for (std::size_t j = i + 1; j < extras.size(); ++j)
                EXPECT_FALSE(box.intersects(extras[j]->geometry())) << extras[i]->objectName().toStdString() << " and " << extras[j]->objectName().toStdString();
        }
        if (!on || !on->isEnabled())
            break;
        QTest::mouseClick(on, Qt::LeftButton);
        EXPECT_TRUE(back->isEnabled());
    }
    // Each page shows the next of the list, and the pages show all of it.
    EXPECT_EQ(seen, in_order(n));
    if (row.more) {
        // まえへ goes back to the first page.
        while (back->isEnabled())
            QTest::mouseClick(back, Qt::LeftButton);
        EXPECT_TRUE(test::control(drill, u"Image2"_s, 0)->isVisible());
        EXPECT_TRUE(on->isEnabled());
    }

    QTest::mouseClick(test::control<ImageControl>(drill, u"Image2"_s, 0), Qt::LeftButton);
    EXPECT_TRUE(test::control<QLabel>(drill, u"Label7"_s)->isVisible());
    EXPECT_EQ(test::control<QLabel>(drill, u"Label7"_s)->text(), (row.kana ? ken_tables().mark_note_kana : ken_tables().mark_note)[listed[0]]);
    EXPECT_EQ(messages.shown.size(), std::size_t(wrong));
    expect_end_screen(drill, grade());
}

INSTANTIATE_TEST_SUITE_P(
    Drills, MarksToPractise,
    ::testing::Values(Practice{"none", false, false, 10, {}, {}, false},
                      Practice{"oneMarksKana", true, true, 10, {3}, {3}, false},
                      Practice{"severalNamesKana", false, true, 10, {1, 4, 4, 7}, {4, 1, 7}, false},
                      Practice{"severalMarksKanji", true, false, 10, {0, 2, 2, 5, 5, 5, 9}, {5, 2, 0, 9}, false},
                      Practice{"aPageNamesKanji", false, false, 20, {0, 1, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 11, 12, 12, 13},
                               {6, 12, 0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13}, false},
                      Practice{"everyOneMissedNamesKanji", false, false, 47, first(47), in_order(47), true},
                      Practice{"everyOneMissedNamesKana", false, true, 47, first(47), in_order(47), true},
                      Practice{"moreThanFitMarksKana", true, true, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15},
                               {15, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrillWindow, MarksToPractiseAreNamedWithTheKanaSettingInForceWhenTheDrillEnded)
{
    PRG* drill = begin_order(3, false, 10, true, stepping(20, 3, 10));
    ASSERT_NE(drill, nullptr);
    play_order(drill, {2}, 10);
    settings().kana_mode = true;
    answer(drill, ask(9).pos);
    ASSERT_EQ(test::controls<ImageControl>(drill, u"Image2"_s).size(), 1u);
    EXPECT_EQ(test::control<QLabel>(drill, u"Label5"_s, 0)->text(), u"おおさかふ"_s);
    EXPECT_EQ(test::control<ImageControl>(drill, u"Image2"_s, 0)->accessibleName(), u"おおさかふ"_s);
    EXPECT_EQ(test::control<QLabel>(drill, u"Label7"_s)->text(), u"マークをクリックすると、せつめいがでます。"_s);

    // A change after the end leaves the names and the notes as they are.
    settings().kana_mode = false;
    QTest::mouseClick(test::control<ImageControl>(drill, u"Image2"_s, 0), Qt::LeftButton);
    EXPECT_EQ(test::control<QLabel>(drill, u"Label7"_s)->text(), ken_tables().mark_note_kana[26]);
    EXPECT_EQ(test::control<QLabel>(drill, u"Label5"_s, 0)->text(), u"おおさかふ"_s);
}

TEST_F(DrillWindow, EveryNoteFitsTheRoomUnderTheTile)
{
    PRG* drill = begin_order(3, false, 10, true, stepping(0, 1, 10));
    ASSERT_NE(drill, nullptr);
    play_order(drill, {0});
    ASSERT_NE(test::control<QLabel>(drill, u"Label7"_s), nullptr);
    EXPECT_EQ(test::control<QLabel>(drill, u"Label7"_s)->text(), u"マークをクリックすると、説明が出ます。"_s);
    for (bool kana : {false, true}) {
        for (int k = 0; k <= ken_last; ++k) {
            test::control<QLabel>(drill, u"Label7"_s)->setText((kana ? ken_tables().mark_note_kana : ken_tables().mark_note)[k]);
            EXPECT_LE(test::control<QLabel>(drill, u"Label7"_s)->heightForWidth(test::control<QLabel>(drill, u"Label7"_s)->width()), test::control<QLabel>(drill, u"Label7"_s)->height()) << k << (kana ? " kana" : "");
        }
    }
}

TEST_F(DrillWindow, RetryAfterMissesStartsWithNothingMissed)
{
    PRG* drill = begin_order(3, true, 10, false, stepping(1, 4, 10));
    ASSERT_NE(drill, nullptr);
    play_order(drill, {0, 5});
    ASSERT_EQ(test::controls<ImageControl>(drill, u"Image2"_s).size(), 2u);
    QTest::mouseClick(test::control<QPushButton>(drill, u"dr_next"_s), Qt::LeftButton);
    EXPECT_FALSE(test::windows().is_loaded(WindowId::PRG));
    flush();
    auto* settings_window = test::windows().find<op_drill>();
    ASSERT_NE(settings_window, nullptr);
    script({1, 2, {7, 8}}, 3);
    QTest::mouseClick(test::control<QPushButton>(settings_window, u"Command1"_s), Qt::LeftButton);
    auto* again = test::windows().find<PRG>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(practice_controls(again).empty());
    EXPECT_TRUE(test::controls<ImageControl>(again, u"Image2"_s).empty());
}

}  // namespace
}  // namespace portna

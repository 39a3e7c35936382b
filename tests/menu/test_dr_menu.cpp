// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/controls.h"
#include "core/style.h"
#include "core/pictures.h"
#include "core/registry.h"
#include "core/tables.h"
#include "menu/dr_menu.h"
#include "app/startup.h"
#include "support/cycling_random.h"
#include "support/recorders.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace portna {
namespace {

class MainMenu : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        form = static_cast<dr_menu*>(start());
        ASSERT_NE(form, nullptr);
    }

    Twips marker(int i) const { return twips_of(test::control<ImageControl>(form, u"Image1"_s, i)); }
    void press(int i, Qt::MouseButton button, int times = 1)
    {
        for (int n = 0; n < times; ++n)
            QTest::mouseClick(test::control<ImageControl>(form, u"Image1"_s, i), button);
    }

    dr_menu* form = nullptr;
};

TEST_F(MainMenu, StartsAloneAtTheTopLeftWithTheTablesLoaded)
{
    EXPECT_EQ(form->frame(), (Twips{0, 0, 9600, 7200}));
    EXPECT_EQ(form->pos(), QPoint(0, 0));
    EXPECT_EQ(form->windowTitle(), u"ポルテナ"_s);
    EXPECT_EQ(form->back_color(), style::light_green);
    EXPECT_EQ(form->font().family(), u"ＭＳ ゴシック"_s);
    EXPECT_EQ(form->font().pointSizeF(), 13.5);
    EXPECT_FALSE(form->font().bold());
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_TRUE(form->isVisible());
    for (WindowId other : {WindowId::sum, WindowId::op_drill, WindowId::PRG, WindowId::op_menu, WindowId::help,
                           WindowId::about})
        EXPECT_FALSE(test::windows().is_loaded(other)) << window_name(other).toStdString();

    EXPECT_FALSE(settings().kana_mode);
    EXPECT_EQ(settings().study_mode, StudyMode::lookup);
    EXPECT_FALSE(settings().drill.show_answer || settings().drill.swap_qa || settings().drill_opt_ready);
    EXPECT_EQ(settings().drill.choice_count, 0);
    EXPECT_EQ(settings().drill.clear_target, 0);
}

TEST_F(MainMenu, MapAndMarkersSitWhereTheyWereDesigned)
{
    // 9600 × 7200 outer: 4 px borders, 20 px caption, 20 px menu bar.
    EXPECT_EQ(form->client()->size(), QSize(632, 432));
    EXPECT_EQ(twips_of(test::control<PictureBox>(form, u"Picture1"_s)), (Twips{1680, -240, 6180, 6855}));
    EXPECT_EQ(test::control<PictureBox>(form, u"Picture1"_s)->geometry(), QRect(112, -16, 412, 457));
    EXPECT_EQ(test::control<PictureBox>(form, u"Picture1"_s)->picture().size(), QSize(410, 455));
    EXPECT_TRUE(test::control<QLabel>(form, u"Label1"_s)->isVisible());
    EXPECT_TRUE(test::control<QLabel>(form, u"Label1"_s)->text().isEmpty());
    EXPECT_EQ(test::control<QLabel>(form, u"Label1"_s)->font().family(), u"System"_s);
    EXPECT_TRUE(test::control<QLabel>(form, u"Label1"_s)->font().bold());
    EXPECT_EQ(marker(0), (Twips{5040, 720, 135, 135}));
    EXPECT_EQ(marker(46), (Twips{600, 6480, 135, 135}));
    for (ImageControl* image : test::controls<ImageControl>(form, u"Image1"_s)) {
        EXPECT_TRUE(image->isVisible());
        EXPECT_TRUE(image->stretch());
        EXPECT_TRUE(image->border());
        EXPECT_EQ(image->parentWidget(), test::control<PictureBox>(form, u"Picture1"_s)->inside());
        EXPECT_EQ(image->size(), QSize(9, 9));
    }
}

TEST_F(MainMenu, MarkersCarryTheMarksInPrefectureOrder)
{
    for (int i = 0; i <= ken_last; ++i)
        EXPECT_EQ(test::control<ImageControl>(form, u"Image1"_s, i)->picture(), mark_picture(i)) << i;
}

struct Naming {
    int index;
    bool kana;
    const char16_t* label;
};

class MarkerNames : public MainMenu, public ::testing::WithParamInterface<Naming> {};

TEST_P(MarkerNames, ClickNamesThePrefectureAndBringsItForward)
{
    settings().kana_mode = GetParam().kana;
    const int i = GetParam().index;
    press(i, Qt::LeftButton);
    EXPECT_EQ(test::control<QLabel>(form, u"Label1"_s)->text(), QString::fromUtf16(GetParam().label));
    EXPECT_TRUE(test::control<QLabel>(form, u"Label1"_s)->isVisible());
    EXPECT_EQ(test::control<PictureBox>(form, u"Picture1"_s)->inside()->children().last(), test::control<ImageControl>(form, u"Image1"_s, i));
}

INSTANTIATE_TEST_SUITE_P(Names, MarkerNames,
                         ::testing::Values(Naming{0, false, u"「北海道」です"}, Naming{0, true, u"「ほっかいどう」です"},
                                           Naming{12, false, u"「東京都」です"}, Naming{12, true, u"「とうきょうと」です"},
                                           Naming{46, false, u"「沖縄県」です"}),
                         [](const auto& info) {
                             return "index" + std::to_string(info.param.index) + (info.param.kana ? "kana" : "kanji");
                         });

TEST_F(MainMenu, LeftPressesGrowAboutTheCentreAndRightPressesShrinkBack)
{
    const Twips start = marker(7);
    press(7, Qt::LeftButton, 3);
    EXPECT_EQ(marker(7), (Twips{start.left - 150, start.top - 150, 435, 435}));
    press(7, Qt::RightButton, 3);
    EXPECT_EQ(marker(7), start);
    EXPECT_EQ(beeps.count, 0);
    press(7, Qt::RightButton);
    EXPECT_EQ(marker(7), start);
    EXPECT_EQ(beeps.count, 1);
}

TEST_F(MainMenu, RightPressOnAMarkerNeverEnlargedOnlyBeeps)
{
    press(3, Qt::RightButton);
    EXPECT_EQ(marker(3), (Twips{4680, 2520, 135, 135}));
    EXPECT_EQ(beeps.count, 1);
    EXPECT_TRUE(test::control<QLabel>(form, u"Label1"_s)->text().isEmpty());
    press(3, Qt::MiddleButton);
    EXPECT_EQ(beeps.count, 1);
}

class MarkerReset : public MainMenu, public ::testing::WithParamInterface<int> {};

TEST_P(MarkerReset, KeepsTheCornerOfAnEnlargedMarker)
{
    const int k = GetParam();
    press(13, Qt::LeftButton, k);
    // Choosing a study mode puts the markers back.
    test::control<QAction>(form, u"mnuFileNo"_s, 1)->trigger();
    EXPECT_EQ(marker(13), (Twips{4200 - 50.0 * k, 3600 - 50.0 * k, 135, 135}));
    EXPECT_EQ(test::control<ImageControl>(form, u"Image1"_s, 13)->size(), QSize(9, 9));
    EXPECT_FALSE(test::control<QLabel>(form, u"Label1"_s)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Steps, MarkerReset, ::testing::Values(0, 1, 3, 7));

TEST_F(MainMenu, MenuCaptionsAreExact)
{
    const std::array<QString, 4> top = {u"メニュー (&M)"_s, u"使い方(&H)"_s, u"オプション(&O)"_s,
                                        u"PORTNA/Winについて(&A)"_s};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(test::control<QAction>(form, u"menu"_s, i)->text(), top[i]);
    // In the order the drop-down shows them, the map drill above おわり.
    const std::array<QString, 5> modes = {u"マーク調べ"_s, u"ドリル(&1)  "_s, u"ドリル(&2)"_s, u"地図ドリル(&3)"_s,
                                          u"おわり(&E)"_s};
    const QList<QAction*> shown = test::control<QAction>(form, u"menu"_s, 0)->menu()->actions();
    ASSERT_EQ(shown.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(shown[i]->text(), modes[i]);
    EXPECT_EQ(shown[3], test::control<QAction>(form, u"mnuFileNo"_s, 4));
    EXPECT_EQ(shown[4], test::control<QAction>(form, u"mnuFileNo"_s, 3));
}

TEST_F(MainMenu, ChoosingAModeHidesTheNameUntilTheNextClick)
{
    press(0, Qt::LeftButton);
    ASSERT_TRUE(test::control<QLabel>(form, u"Label1"_s)->isVisible());
    test::control<QAction>(form, u"mnuFileNo"_s, 1)->trigger();
    EXPECT_EQ(settings().study_mode, StudyMode::drill1);
    EXPECT_FALSE(test::control<QLabel>(form, u"Label1"_s)->isVisible());
    EXPECT_EQ(marker(0), (Twips{4990, 670, 135, 135}));
    press(1, Qt::LeftButton);
    EXPECT_TRUE(test::control<QLabel>(form, u"Label1"_s)->isVisible());
    EXPECT_EQ(test::control<QLabel>(form, u"Label1"_s)->text(), u"「青森県」です"_s);
}

// Every way of ending from the main window: its close button (or Alt+F4),
// "おわり(&E)" and Escape.
void end_from(dr_menu* form, int how)
{
    if (how == 0) {
        QCloseEvent close;
        QCoreApplication::sendEvent(form, &close);
    } else if (how == 1) {
        test::control<QAction>(form, u"mnuFileNo"_s, 3)->trigger();
    } else {
        QTest::keyClick(form, Qt::Key_Escape);
    }
}

TEST_F(MainMenu, EndsAtOnceWithNothingOpen)
{
    for (int how = 0; how < 3; ++how) {
        test::windows().reset();
        register_windows(test::windows());
        auto* main = static_cast<dr_menu*>(start());
        test::control<QAction>(main, u"menu"_s, 2)->trigger();
        end_from(main, how);
        EXPECT_TRUE(messages.asked.empty()) << how;
        EXPECT_EQ(settings().study_mode, StudyMode::end) << how;
        EXPECT_TRUE(test::windows().program_ended()) << how;
        for (WindowId id : {WindowId::dr_menu, WindowId::op_menu})
            EXPECT_FALSE(test::windows().is_loaded(id)) << window_name(id).toStdString() << how;
        flush();
    }
}

// With the board or a drill open the child is asked first; いいえ keeps it all.
TEST_F(MainMenu, AsksBeforeThrowingAwayTheBoardOrADrill)
{
    test::CyclingRandom cycling;
    test::set_random_source(&cycling);
    for (const int item : {0, 1, 2}) {
        for (const bool yes : {false, true}) {
            for (int how = 0; how < 3; ++how) {
                test::windows().reset();
                register_windows(test::windows());
                auto* main = static_cast<dr_menu*>(start());
                messages.asked.clear();
                messages.answer_yes = yes;
                test::control<QAction>(main, u"mnuFileNo"_s, item)->trigger();
                WindowId open = WindowId::sum;
                if (item == 1) {
                    test::control<QAbstractButton>(test::windows().find(WindowId::op_drill), u"Command1"_s)->click();
                    open = WindowId::PRG;
                }
                ASSERT_TRUE(test::windows().find(open) && test::windows().find(open)->isVisible());
                end_from(main, how);
                ASSERT_EQ(messages.asked.size(), 1u) << item << how;
                EXPECT_EQ(messages.asked[0].text, u"ドリルのとちゅうです。おわりますか？"_s);
                EXPECT_EQ(test::windows().program_ended(), yes) << item << how;
                EXPECT_EQ(test::windows().is_loaded(open), !yes) << item << how;
                EXPECT_EQ(test::windows().is_loaded(WindowId::dr_menu), !yes) << item << how;
                flush();
            }
        }
    }
}

}  // namespace
}  // namespace portna

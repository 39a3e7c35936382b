// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/sum.h"
#include "core/style.h"
#include "core/controls.h"
#include "core/pictures.h"
#include "core/registry.h"
#include "core/tables.h"
#include "support/cycling_random.h"
#include "support/on_screen.h"
#include "support/recorders.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

using namespace Qt::StringLiterals;

namespace portna {

void PrintTo(const Twips& t, std::ostream* os)
{
    *os << "{" << t.left << ", " << t.top << ", " << t.width << ", " << t.height << "}";
}

namespace {

std::string mode_name(StudyMode mode) { return mode == StudyMode::lookup ? "lookup" : "drill"; }

using style::light_cyan;
const QColor light_yellow = style::pale_yellow;

class Board : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        main = start();
        ASSERT_NE(main, nullptr);
    }

    QAction* main_item(const QString& name) const
    {
        QAction* item = main->findChild<QAction*>(name);
        EXPECT_NE(item, nullptr) << name.toStdString();
        return item;
    }

    // Opens the board from the main menu, as the user does.
    sum* open(StudyMode mode)
    {
        main_item(mode == StudyMode::lookup ? u"mnuFileNo_0"_s : u"mnuFileNo_2"_s)->trigger();
        flush();
        board = test::windows().find<sum>();
        EXPECT_NE(board, nullptr);
        return board;
    }

    void press(int i) const { QTest::mouseClick(test::control<QPushButton>(board, u"Command1"_s, i), Qt::LeftButton); }
    void click_picture() const { QTest::mouseClick(test::control<PictureBox>(board, u"Picture1"_s), Qt::LeftButton); }
    bool shows(const Picture& picture) const { return test::control<PictureBox>(board, u"Picture1"_s)->picture() == picture; }
    QString caption(int i) const { return settings().kana_mode ? ken_tables().ken_kana[i] : ken_tables().ken_fullname[i]; }

    void expect_lookup_layout() const
    {
        EXPECT_EQ(board->windowTitle(), u"マーク調べ"_s);
        EXPECT_EQ(board->back_color(), light_cyan);
        EXPECT_TRUE(test::control<QPlainTextEdit>(board, u"Text1"_s)->isVisible());
        EXPECT_TRUE(test::control<QPlainTextEdit>(board, u"Text1"_s)->toPlainText().isEmpty());
        EXPECT_FALSE(test::control<QLabel>(board, u"Label1"_s)->isVisible());
        EXPECT_TRUE(test::control<PictureBox>(board, u"Picture1"_s)->isVisible());
        EXPECT_EQ(twips_of(test::control<PictureBox>(board, u"Picture1"_s)), (Twips{960, 120, 1560, 1560}));
        EXPECT_TRUE(shows(tile_picture()));
        for (QPushButton* button : test::controls<QPushButton>(board, u"Command1"_s)) {
            EXPECT_TRUE(button->isVisible());
            EXPECT_FALSE(button->font().bold());
        }
    }

    void expect_drill_start(int first_mark) const
    {
        EXPECT_EQ(board->windowTitle(), u"これはどこのマークですか"_s);
        EXPECT_EQ(board->back_color(), light_yellow);
        EXPECT_FALSE(test::control<QPlainTextEdit>(board, u"Text1"_s)->isVisible());
        EXPECT_FALSE(test::control<QLabel>(board, u"Label1"_s)->isVisible());
        EXPECT_TRUE(test::control<PictureBox>(board, u"Picture1"_s)->isVisible());
        EXPECT_EQ(twips_of(test::control<PictureBox>(board, u"Picture1"_s)), (Twips{3240, 120, 1470, 1470}));
        EXPECT_TRUE(shows(mark_picture(first_mark)));
        for (int i = 0; i <= ken_last; ++i) {
            EXPECT_TRUE(test::control<QPushButton>(board, u"Command1"_s, i)->isVisible());
            EXPECT_TRUE(test::control<QPushButton>(board, u"Command1"_s, i)->font().bold()) << i;
            EXPECT_EQ(test::control<QPushButton>(board, u"Command1"_s, i)->text(), caption(i));
        }
    }

    Form* main = nullptr;
    sum* board = nullptr;
};

struct Centring {
    double main_left;
    double main_width;
    double left;
};

void PrintTo(const Centring& c, std::ostream* os)
{
    *os << "main at " << c.main_left << ", " << c.main_width << " wide";
}

class BoardPlacement : public Board, public ::testing::WithParamInterface<Centring> {};

TEST_P(BoardPlacement, CentresItsDesignedWidthOverTheMainMenuThenTakesItsSize)
{
    main->set_Left(GetParam().main_left);
    main->set_Width(GetParam().main_width);
    open(StudyMode::lookup);
    EXPECT_EQ(board->frame(), (Twips{GetParam().left, 375, 8400, 6900}));
}

INSTANTIATE_TEST_SUITE_P(MainMenuPlaces, BoardPlacement,
                         ::testing::Values(Centring{0, 9600, 675}, Centring{1500, 9600, 2175},
                                           Centring{300, 10000, 1175}, Centring{0, 8000, -125}),
                         [](const auto& info) { return "left" + std::to_string(int(info.param.left) + 1000); });

TEST_F(Board, FrameLeavesRoomForEveryControl)
{
    open(StudyMode::lookup);
    // 560 × 460 outer: 4 px borders, 20 px caption, 20 px menu bar.
    EXPECT_EQ(board->client()->size(), QSize(552, 412));
    EXPECT_FALSE(board->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(board->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(board->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(test::control<QPlainTextEdit>(board, u"Text1"_s)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(test::control<QPlainTextEdit>(board, u"Text1"_s)->isReadOnly());
    EXPECT_EQ(test::control<QLabel>(board, u"Label1"_s)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(test::control<QLabel>(board, u"Label1"_s)->font().family(), u"ＭＳ 明朝"_s);
    EXPECT_EQ(test::control<QLabel>(board, u"Label1"_s)->font().pointSizeF(), 13.5);
    EXPECT_TRUE(test::control<QLabel>(board, u"Label1"_s)->font().bold());
    ASSERT_EQ(board->menu_bar()->actions().size(), 2);
    EXPECT_EQ(test::control<QAction>(board, u"mnuFileNo"_s, 0)->text(), u"使い方(&H)"_s);
    EXPECT_EQ(test::control<QAction>(board, u"mnuFileNo"_s, 1)->text(), u"もどる(&B)"_s);
    EXPECT_EQ(test::control<QAction>(board, u"mnuFileNo"_s, 0)->menu(), nullptr);
    EXPECT_EQ(test::control<QAction>(board, u"mnuFileNo"_s, 1)->menu(), nullptr);
}

struct Place {
    int index;
    double left;
    double top;
};

void PrintTo(const Place& p, std::ostream* os) { *os << "button " << p.index; }

class ButtonPlace : public Board, public ::testing::WithParamInterface<Place> {};

TEST_P(ButtonPlace, FollowsTheColumns)
{
    open(StudyMode::lookup);
    const Place& p = GetParam();
    QPushButton* button = test::control<QPushButton>(board, u"Command1"_s, p.index);
    EXPECT_EQ(twips_of(button), (Twips{p.left, p.top, 1215, 375}));
    EXPECT_EQ(button->geometry(), (Twips{p.left, p.top, 1215, 375}).to_pixels());
    EXPECT_EQ(button->objectName(), u"Command1_%1"_s.arg(p.index));
}

// The first and last button of every column, and the lone ones.
INSTANTIATE_TEST_SUITE_P(Columns, ButtonPlace,
                         ::testing::Values(Place{0, 6960, 360}, Place{1, 6840, 960}, Place{6, 6840, 2760},
                                           Place{7, 5520, 1080}, Place{13, 5520, 3240}, Place{14, 4200, 1800},
                                           Place{22, 4200, 4680}, Place{23, 2880, 2040}, Place{29, 2880, 4200},
                                           Place{30, 1560, 1800}, Place{34, 1560, 3240}, Place{35, 1560, 3720},
                                           Place{38, 1560, 4800}, Place{39, 240, 2160}, Place{45, 240, 4320},
                                           Place{46, 120, 4920}),
                         [](const auto& info) { return "index" + std::to_string(info.param.index); });

TEST_F(Board, TabOrderFollowsThePrefectureIndex)
{
    open(StudyMode::lookup);
    for (int i = 0; i < ken_last; ++i)
        EXPECT_EQ(test::control<QPushButton>(board, u"Command1"_s, i)->nextInFocusChain(), test::control<QPushButton>(board, u"Command1"_s, i + 1)) << i;
}

class Captions : public Board, public ::testing::WithParamInterface<bool> {};

TEST_P(Captions, FollowTheKanaSwitchAtOpening)
{
    settings().kana_mode = GetParam();
    open(StudyMode::lookup);
    const QFont standard = QApplication::font(test::control<QPushButton>(board, u"Command1"_s, 0));
    for (int i = 0; i <= ken_last; ++i) {
        const QFont font = test::control<QPushButton>(board, u"Command1"_s, i)->font();
        EXPECT_EQ(test::control<QPushButton>(board, u"Command1"_s, i)->text(), settings().kana_mode ? ken_tables().ken_kana[i] : ken_tables().ken_fullname[i]) << i;
        if (settings().kana_mode) {
            EXPECT_EQ(font.family(), u"ＭＳ ゴシック"_s) << i;
            EXPECT_EQ(font.pointSizeF(), 8.25) << i;
        } else if (i == 41) {
            EXPECT_EQ(font.family(), u"標準明朝"_s);
            EXPECT_EQ(font.pointSizeF(), 13.5);
        } else {
            EXPECT_EQ(font.family(), standard.family()) << i;
            EXPECT_EQ(font.pointSizeF(), standard.pointSizeF()) << i;
        }
    }
    EXPECT_EQ(test::control<QPushButton>(board, u"Command1"_s, 1)->text(), settings().kana_mode ? u"あおもりけん"_s : u"青森県"_s);
    EXPECT_EQ(test::control<QPushButton>(board, u"Command1"_s, 41)->text(), settings().kana_mode ? u"ながさきけん"_s : u"長崎県"_s);
}

INSTANTIATE_TEST_SUITE_P(KanaSwitch, Captions, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "kana" : "kanji"; });

TEST_F(Board, LookupOpensWithTheTileAndAnEmptyNote)
{
    open(StudyMode::lookup);
    expect_lookup_layout();
    EXPECT_EQ(random.reseeds, 0);
    EXPECT_EQ(beeps.count, 0);
}

TEST_F(Board, FinishingDrillOpensOnItsFirstMark)
{
    random.push_index(12);
    open(StudyMode::drill2);
    expect_drill_start(12);
    // The status line stands on the drill's pale yellow, as seen on the window.
    const QLabel* status = test::control<QLabel>(board, u"Label1"_s);
    const QPoint corner = status->mapTo(board, QPoint(status->width() - 1, status->height() - 1));
    EXPECT_EQ(board->grab(QRect(corner, QSize(1, 1))).toImage().pixelColor(0, 0), light_yellow);
    EXPECT_EQ(random.remaining(), 0u);
    EXPECT_EQ(beeps.count, 0);
}

struct Lookup {
    int index;
    bool kana;
    double width;
    double height;
};

void PrintTo(const Lookup& l, std::ostream* os) { *os << "mark " << l.index << (l.kana ? " kana" : " kanji"); }

class MarkLookup : public Board, public ::testing::WithParamInterface<Lookup> {};

TEST_P(MarkLookup, PressShowsTheMarkAtNaturalSizeAndItsNote)
{
    const Lookup& l = GetParam();
    settings().kana_mode = l.kana;
    open(StudyMode::lookup);
    const QString note = l.kana ? ken_tables().mark_note_kana[l.index] : ken_tables().mark_note[l.index];
    ASSERT_TRUE(note.startsWith(ken_tables().ken_fullname[l.index]));
    for (int n = 0; n < 2; ++n) {
        press(l.index);
        EXPECT_TRUE(shows(mark_picture(l.index)));
        EXPECT_FALSE(test::control<PictureBox>(board, u"Picture1"_s)->stretch());
        EXPECT_EQ(twips_of(test::control<PictureBox>(board, u"Picture1"_s)), (Twips{960, 120, l.width, l.height}));
        EXPECT_EQ(test::control<QPlainTextEdit>(board, u"Text1"_s)->toPlainText(), note);
    }
    EXPECT_EQ(beeps.count, 0);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(test::control<QLabel>(board, u"Label1"_s)->isVisible());
    for (int i = 0; i <= ken_last; ++i)
        EXPECT_EQ(test::control<QPushButton>(board, u"Command1"_s, i)->text(), caption(i));
}

INSTANTIATE_TEST_SUITE_P(Marks, MarkLookup,
                         ::testing::Values(Lookup{0, false, 1470, 1470}, Lookup{0, true, 1470, 1470},
                                           Lookup{9, false, 1440, 1455}, Lookup{44, true, 1470, 1455},
                                           Lookup{26, true, 1470, 1470}, Lookup{46, false, 1470, 1470}),
                         [](const auto& info) {
                             return "index" + std::to_string(info.param.index) + (info.param.kana ? "kana" : "kanji");
                         });

TEST_F(Board, LookupReadsTheKanaSwitchAtEveryPressButKeepsItsCaptions)
{
    open(StudyMode::lookup);
    settings().kana_mode = true;
    press(1);
    EXPECT_EQ(test::control<QPlainTextEdit>(board, u"Text1"_s)->toPlainText(), ken_tables().mark_note_kana[1]);
    settings().kana_mode = false;
    press(1);
    EXPECT_EQ(test::control<QPlainTextEdit>(board, u"Text1"_s)->toPlainText(), ken_tables().mark_note[1]);
    settings().kana_mode = true;
    for (int i = 0; i <= ken_last; ++i)
        EXPECT_EQ(test::control<QPushButton>(board, u"Command1"_s, i)->text(), ken_tables().ken_fullname[i]) << i;
}

TEST_F(Board, TypedTextGivesWayToTheNextNote)
{
    open(StudyMode::lookup);
    test::control<QPlainTextEdit>(board, u"Text1"_s)->setFocus();
    QTest::keyClicks(test::control<QPlainTextEdit>(board, u"Text1"_s), u"memo"_s);
    ASSERT_EQ(test::control<QPlainTextEdit>(board, u"Text1"_s)->toPlainText(), u"memo"_s);
    press(13);
    EXPECT_EQ(test::control<QPlainTextEdit>(board, u"Text1"_s)->toPlainText(), ken_tables().mark_note[13]);
}

TEST_F(Board, PictureClickInLookupOnlyBeeps)
{
    open(StudyMode::lookup);
    click_picture();
    EXPECT_EQ(beeps.count, 1);
    EXPECT_TRUE(shows(tile_picture()));
    press(4);
    click_picture();
    EXPECT_EQ(beeps.count, 2);
    EXPECT_TRUE(shows(mark_picture(4)));
    EXPECT_EQ(test::control<QPlainTextEdit>(board, u"Text1"_s)->toPlainText(), ken_tables().mark_note[4]);
}

TEST_F(Board, PictureClickInTheDrillDoesNothing)
{
    random.push_index(8);
    open(StudyMode::drill2);
    click_picture();
    EXPECT_EQ(beeps.count, 0);
    EXPECT_FALSE(test::control<QLabel>(board, u"Label1"_s)->isVisible());
    EXPECT_TRUE(shows(mark_picture(8)));
}

struct ModeChange {
    StudyMode board_mode;
    const char16_t* main_item;
    StudyMode mode_after;
};

void PrintTo(const ModeChange& c, std::ostream* os) { *os << "mode " << int(c.board_mode) << " to " << int(c.mode_after); }

class ModeChangedFromTheMainMenu : public Board, public ::testing::WithParamInterface<ModeChange> {};

TEST_P(ModeChangedFromTheMainMenu, BoardStopsTakingPresses)
{
    const ModeChange& c = GetParam();
    random.push_index(20);
    open(c.board_mode);
    if (c.board_mode == StudyMode::lookup)
        press(20);
    main_item(QString::fromUtf16(c.main_item))->trigger();
    ASSERT_EQ(settings().study_mode, c.mode_after);
    ASSERT_EQ(test::windows().find(WindowId::sum), board);
    const int beeps_before = beeps.count;
    for (int i = 0; i <= ken_last; ++i) {
        press(i);
        click_picture();
    }
    EXPECT_EQ(beeps.count, beeps_before);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(shows(mark_picture(20)));
    if (c.board_mode == StudyMode::lookup) {
        EXPECT_EQ(test::control<QPlainTextEdit>(board, u"Text1"_s)->toPlainText(), ken_tables().mark_note[20]);
    } else {
        EXPECT_FALSE(test::control<QLabel>(board, u"Label1"_s)->isVisible());
        for (QPushButton* button : test::controls<QPushButton>(board, u"Command1"_s))
            EXPECT_TRUE(button->font().bold());
    }
}

INSTANTIATE_TEST_SUITE_P(Items, ModeChangedFromTheMainMenu,
                         ::testing::Values(ModeChange{StudyMode::lookup, u"menu_1", StudyMode::menu},
                                           ModeChange{StudyMode::lookup, u"mnuFileNo_1", StudyMode::drill1},
                                           ModeChange{StudyMode::drill2, u"menu_1", StudyMode::menu},
                                           ModeChange{StudyMode::drill2, u"mnuFileNo_1", StudyMode::drill1}),
                         [](const auto& info) {
                             return mode_name(info.param.board_mode) + "To" + std::to_string(int(info.param.mode_after));
                         });

class HowToUse : public Board, public ::testing::WithParamInterface<StudyMode> {};

TEST_P(HowToUse, OpensTheGuideOnceAndBringsItForwardAfterwards)
{
    random.push_index(0);
    open(GetParam());
    test::control<QAction>(board, u"mnuFileNo"_s, 0)->trigger();
    Form* guide = test::windows().find(WindowId::help);
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    test::control<QAction>(board, u"mnuFileNo"_s, 0)->trigger();
    test::control<QAction>(board, u"mnuFileNo"_s, 0)->trigger();
    EXPECT_EQ(test::windows().find(WindowId::help), guide);
    EXPECT_EQ(settings().study_mode, GetParam());
    EXPECT_EQ(test::windows().find(WindowId::sum), board);
}

INSTANTIATE_TEST_SUITE_P(Modes, HowToUse, ::testing::Values(StudyMode::lookup, StudyMode::drill2),
                         [](const auto& info) { return mode_name(info.param); });

TEST_F(Board, BackClosesTheBoardAndShowsTheMainMenu)
{
    open(StudyMode::lookup);
    test::control<QAction>(board, u"mnuFileNo"_s, 1)->trigger();
    EXPECT_FALSE(test::windows().is_loaded(WindowId::sum));
    flush();
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(test::windows().is_loaded(WindowId::dr_menu));
}

struct Reopening {
    StudyMode first;
    StudyMode second;
};

void PrintTo(const Reopening& r, std::ostream* os) { *os << "mode " << int(r.first) << " then " << int(r.second); }

class Reopen : public Board, public ::testing::WithParamInterface<Reopening> {};

TEST_P(Reopen, ShowsTheLayoutOfTheNewModeOnly)
{
    const Reopening& r = GetParam();
    if (r.first == StudyMode::drill2)
        random.push_index(3);
    open(r.first);
    if (r.first == StudyMode::drill2) {
        random.push_index(3);
        press(3);
        random.push_index(5);
        press(7);
        ASSERT_EQ(test::control<QLabel>(board, u"Label1"_s)->text(), u"はずれ!(○･･･ 1コ ×･･･ 1コ)"_s);
    } else {
        press(3);
    }
    random.push_index(30);
    open(r.second);
    if (r.second == StudyMode::lookup)
        expect_lookup_layout();
    else
        expect_drill_start(30);
}

INSTANTIATE_TEST_SUITE_P(Modes, Reopen,
                         ::testing::Values(Reopening{StudyMode::drill2, StudyMode::lookup}, Reopening{StudyMode::lookup, StudyMode::drill2},
                                           Reopening{StudyMode::drill2, StudyMode::drill2}, Reopening{StudyMode::lookup, StudyMode::lookup}),
                         [](const auto& info) {
                             return mode_name(info.param.first) + "Then" + mode_name(info.param.second);
                         });

TEST_F(Board, BackDuringTheDrillDropsIt)
{
    random.push_index(3);
    open(StudyMode::drill2);
    random.push_index(4);
    press(3);
    test::control<QAction>(board, u"mnuFileNo"_s, 1)->trigger();
    flush();
    random.push_index(10);
    open(StudyMode::drill2);
    expect_drill_start(10);
}

// A whole finishing drill, played by a script: the marks come up in `order`,
// each prefecture twice; every so often the user misses first.
struct DrillRun {
    bool show_answer;
    bool kana;
    int miss_every;
};

void PrintTo(const DrillRun& r, std::ostream* os)
{
    *os << (r.show_answer ? "answer shown" : "silent") << (r.kana ? ", kana" : ", kanji") << ", miss every "
        << r.miss_every;
}

class WholeDrill : public Board, public ::testing::WithParamInterface<DrillRun> {
protected:
    // The line after an answer starts with the verdict and the counts.
    static QString counts(const QString& verdict, int right, int wrong)
    {
        return verdict + u"!(○･･･ %1コ ×･･･ %2コ)"_s.arg(right).arg(wrong);
    }

    // Plays one round from its first mark, already shown, to the closing
    // message: each mark as the board shows it, with a miss before every
    // miss_every-th right answer, on a button already emptied when there is one.
    void play_round()
    {
        const DrillRun& run = GetParam();
        int right = 0;
        int wrong = 0;
        std::array<int, 47> hit_count{};
        for (int n = 0; n < 94; ++n) {
            if (run.miss_every > 0 && n % run.miss_every == 0) {
                const int k = test::asked_on_board(board);
                int miss = (k + 1) % 47;
                for (int i = 0; i <= ken_last; ++i) {
                    if (test::control<QPushButton>(board, u"Command1"_s, i)->text().isEmpty())
                        miss = i;
                }
                const QString miss_caption = test::control<QPushButton>(board, u"Command1"_s, miss)->text();
                const int beeps_before = beeps.count;
                const std::size_t shown_before = messages.shown.size();
                const QString line_before = test::control<QLabel>(board, u"Label1"_s)->text();
                messages.on_show = [&] {
                    EXPECT_EQ(beeps.count, beeps_before + 1);
                    EXPECT_TRUE(shows(mark_picture(k)));
                    EXPECT_EQ(test::control<QLabel>(board, u"Label1"_s)->text(), line_before);
                };
                press(miss);
                messages.on_show = nullptr;
                ++wrong;
                EXPECT_EQ(beeps.count, beeps_before + 1);
                if (run.show_answer) {
                    ASSERT_EQ(messages.shown.size(), shown_before + 1);
                    EXPECT_EQ(messages.shown.back().text, u"正解は"_s + ken_tables().ken_name[k] + u"ですよ"_s);
                    EXPECT_EQ(messages.shown.back().title, u"PORTNA"_s);
                    EXPECT_EQ(messages.shown.back().icon, MessageIcon::None);
                } else {
                    EXPECT_EQ(messages.shown.size(), shown_before);
                }
                EXPECT_EQ(test::control<QPushButton>(board, u"Command1"_s, miss)->text(), miss_caption);
                EXPECT_TRUE(test::control<QLabel>(board, u"Label1"_s)->text().startsWith(counts(u"はずれ"_s, right, wrong)));
            }
            const int k = test::asked_on_board(board);
            ASSERT_GE(k, 0) << n;
            ASSERT_LT(hit_count[std::size_t(k)], 2) << n;
            const int beeps_before = beeps.count;
            const int hits = ++hit_count[std::size_t(k)];
            press(k);
            ++right;
            const QString& name = run.kana ? ken_tables().ken_kana[k] : ken_tables().ken_fullname[k];
            EXPECT_EQ(test::control<QPushButton>(board, u"Command1"_s, k)->text(), hits == 1 ? name : QString());
            if (hits == 1) {
                EXPECT_FALSE(test::control<QPushButton>(board, u"Command1"_s, k)->font().bold());
            }
            if (n == 0) {
                EXPECT_EQ(test::control<QLabel>(board, u"Label1"_s)->font().family(), u"ＭＳ 明朝"_s);
            }
            if (n < 93) {
                EXPECT_EQ(beeps.count, beeps_before);
                EXPECT_TRUE(test::control<QLabel>(board, u"Label1"_s)->text().startsWith(counts(u"当たり"_s, right, wrong)));
            }
            // What is left shows from the 47th right answer on.
            if (n == 45) {
                EXPECT_TRUE(test::control<QLabel>(board, u"Label1"_s)->text().endsWith(u"×･･･ %1コ)"_s.arg(wrong)));
            }
            if (n == 46) {
                EXPECT_TRUE(test::control<QLabel>(board, u"Label1"_s)->text().endsWith(u"コ)･･･あと 47コ"_s));
            }
            if (n == 92) {
                EXPECT_TRUE(test::control<QLabel>(board, u"Label1"_s)->text().endsWith(u"コ)･･･あと 1コ"_s));
            }
        }
        EXPECT_EQ(beeps.count - wrong, 1);
        EXPECT_EQ(test::control<QLabel>(board, u"Label1"_s)->text(), u"おめでとう。たいへんよくできました。"_s);
        EXPECT_EQ(test::control<QLabel>(board, u"Label1"_s)->font().family(), u"ＭＳ ゴシック"_s);
        EXPECT_EQ(test::control<QLabel>(board, u"Label1"_s)->font().pointSizeF(), 18);
        EXPECT_EQ(test::control<QLabel>(board, u"Label1"_s)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(test::control<QLabel>(board, u"Label1"_s)->palette().color(QPalette::Window), light_yellow);
        EXPECT_TRUE(test::control<QLabel>(board, u"Label1"_s)->isVisible());
        EXPECT_GE(test::asked_on_board(board), 0);
        for (int i = 0; i <= ken_last; ++i) {
            EXPECT_TRUE(test::control<QPushButton>(board, u"Command1"_s, i)->text().isEmpty()) << i;
            EXPECT_TRUE(test::control<QPushButton>(board, u"Command1"_s, i)->isVisible()) << i;
        }
    }

    test::CyclingRandom cycling;
};

TEST_P(WholeDrill, PassesAfterExactly94RightAnswersAndGoesOnWithANewRound)
{
    settings().drill.show_answer = GetParam().show_answer;
    settings().kana_mode = GetParam().kana;
    test::set_random_source(&cycling);
    open(StudyMode::drill2);
    play_round();
    beeps.count = 0;
    messages.shown.clear();
    // The switch only counts at the next opening; the new round keeps the captions.
    settings().kana_mode = !settings().kana_mode;
    // A press on the emptied buttons only opens the new round.
    press(0);
    EXPECT_EQ(beeps.count, 0);
    EXPECT_FALSE(test::control<QLabel>(board, u"Label1"_s)->isVisible());
    play_round();
}

INSTANTIATE_TEST_SUITE_P(Runs, WholeDrill,
                         ::testing::Values(DrillRun{false, false, 0}, DrillRun{true, false, 3}, DrillRun{false, false, 1},
                                           DrillRun{true, true, 2}, DrillRun{false, true, 5}),
                         [](const auto& info) {
                             return std::string(info.param.show_answer ? "answer" : "silent") +
                                    (info.param.kana ? "Kana" : "Kanji") + "Miss" +
                                    std::to_string(info.param.miss_every);
                         });

TEST_F(Board, FirstPressAfterTheClosingMessageOnlyStartsTheNewRound)
{
    settings().drill.show_answer = true;
    settings().kana_mode = true;
    random.push_index(0);
    open(StudyMode::drill2);
    settings().kana_mode = false;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i <= ken_last; ++i) {
            random.push_index(i == ken_last ? (pass == 0 ? 0 : 5) : i + 1);
            press(i);
        }
    }
    ASSERT_EQ(test::control<QLabel>(board, u"Label1"_s)->text(), u"おめでとう。たいへんよくできました。"_s);
    ASSERT_TRUE(shows(mark_picture(5)));
    const int beeps_before = beeps.count;
    const std::size_t told_before = messages.shown.size();
    // Nothing is judged: no beep, no message, the mark on show stays the question.
    press(6);
    EXPECT_EQ(beeps.count, beeps_before);
    EXPECT_EQ(messages.shown.size(), told_before);
    EXPECT_TRUE(shows(mark_picture(5)));
    EXPECT_FALSE(test::control<QLabel>(board, u"Label1"_s)->isVisible());
    EXPECT_EQ(test::control<QLabel>(board, u"Label1"_s)->font().family(), u"ＭＳ 明朝"_s);
    EXPECT_EQ(test::control<QLabel>(board, u"Label1"_s)->font().pointSizeF(), 13.5);
    EXPECT_TRUE(test::control<QLabel>(board, u"Label1"_s)->font().bold());
    for (int i = 0; i <= ken_last; ++i) {
        EXPECT_EQ(test::control<QPushButton>(board, u"Command1"_s, i)->text(), ken_tables().ken_kana[i]) << i;
        EXPECT_TRUE(test::control<QPushButton>(board, u"Command1"_s, i)->font().bold()) << i;
    }
    random.push_index(5);
    press(5);
    EXPECT_EQ(test::control<QLabel>(board, u"Label1"_s)->text(), u"当たり!(○･･･ 1コ ×･･･ 0コ)"_s);
    EXPECT_FALSE(test::control<QPushButton>(board, u"Command1"_s, 5)->font().bold());
    EXPECT_EQ(random.remaining(), 0u);
}

}  // namespace
}  // namespace portna

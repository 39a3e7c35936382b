// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/controls.h"
#include "core/form.h"
#include "core/registry.h"
#include "core/style.h"
#include "support/images.h"
#include "support/recorders.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPaintEvent>
#include <QProxyStyle>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

#include <array>

using namespace Qt::StringLiterals;

namespace portna {
namespace {

// A window of its own in a registry of its own, in the slot of the guide window.
class Probe final : public Form {
public:
    static constexpr WindowId id = WindowId::help;
    explicit Probe(WindowRegistry& registry) : Form(registry, id, FrameStyle{Border::Sizable, false, false, false, true}) {}
    void Form_Load() override
    {
        ++loads;
        set_frame({1000, 500, 7200, 9600});
        label = new QLabel(client());
    }
    static inline int loads = 0;
    QLabel* label = nullptr;
};

class WindowRule : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        Probe::loads = 0;
        own.add(Probe::id, [](WindowRegistry& r) { return new Probe(r); });
    }
    void TearDown() override
    {
        own.reset();
        ProgramTest::TearDown();
    }

    WindowRegistry own{{&random, &beeps, &messages, &clock, &pauses}};
};

TEST_F(WindowRule, ShowingTwiceLoadsOnce)
{
    Form* first = own.show(Probe::id);
    Form* second = own.show(Probe::id);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Probe::loads, 1);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(WindowRule, HidingKeepsTheWindowAndItsState)
{
    auto* probe = static_cast<Probe*>(own.show(Probe::id));
    probe->label->setText(u"kept"_s);
    own.hide(Probe::id);
    EXPECT_FALSE(probe->isVisible());
    EXPECT_EQ(own.show(Probe::id), probe);
    EXPECT_EQ(probe->label->text(), u"kept"_s);
    EXPECT_EQ(Probe::loads, 1);
}

TEST_F(WindowRule, ClosingDestroysAndTheNextShowingLoadsAfresh)
{
    QPointer<Form> probe = own.show(Probe::id);
    own.close(Probe::id);
    EXPECT_FALSE(own.is_loaded(Probe::id));
    flush();
    EXPECT_TRUE(probe.isNull());
    Form* again = own.show(Probe::id);
    EXPECT_EQ(Probe::loads, 2);
    EXPECT_EQ(static_cast<Probe*>(again)->label->text(), QString());
}

TEST_F(WindowRule, EndOfProgramClosesEveryWindow)
{
    own.show(Probe::id);
    own.end_program();
    EXPECT_TRUE(own.program_ended());
    EXPECT_FALSE(own.is_loaded(Probe::id));
}

TEST_F(WindowRule, FrameKeepsExactTwipsAndDerivesTheClientArea)
{
    Form* probe = own.show(Probe::id);
    probe->set_Left(2417.5);
    EXPECT_EQ(probe->Left(), 2417.5);
    EXPECT_EQ(probe->pos().x(), 161);
    // Sizable border 4 px each side, caption 20 px, menu bar 20 px.
    EXPECT_EQ(probe->client_width(), 7200 - 8 * 15);
    EXPECT_EQ(probe->client_height(), 9600 - 48 * 15);
    EXPECT_EQ(probe->client()->size(), QSize(472, 592));
    EXPECT_EQ(probe->client()->y(), menu_bar_px);
}

TEST(Twips, StepsAccumulateExactlyAndRoundOnlyWhenApplied)
{
    QWidget parent;
    QWidget control(&parent);
    place(&control, 4990, 3310, 135, 135);
    for (int step = 0; step < 3; ++step) {
        Twips g = twips_of(&control);
        place(&control, g.left - 50, g.top - 50, g.width + 100, g.height + 100);
    }
    EXPECT_EQ(twips_of(&control), (Twips{4840, 3160, 435, 435}));
    EXPECT_EQ(control.geometry(), QRect(323, 211, 29, 29));
}

TEST_F(WindowRule, AUserMoveBecomesTheFrame)
{
    Form* probe = own.show(Probe::id);
    const Twips before = probe->frame();
    // As a window manager moves the window, not the program.
    probe->windowHandle()->setPosition(300, 200);
    QCoreApplication::processEvents();
    ASSERT_NE(probe->pos(), QPoint(to_px(before.left), to_px(before.top)));
    EXPECT_EQ(probe->Left(), to_twips(probe->x()));
    EXPECT_EQ(probe->Top(), to_twips(probe->y()));
    EXPECT_EQ(probe->Width(), before.width);
    // The program's own exact values are not rounded by the events they cause.
    probe->set_Left(4507.5);
    QCoreApplication::processEvents();
    EXPECT_EQ(probe->Left(), 4507.5);
}

TEST_F(WindowRule, OtherWindowsCentreOverTheMainOne)
{
    registry().show(WindowId::dr_menu)->set_frame({300, 600, 9600, 7200});
    auto* probe = new Probe(registry());
    probe->set_frame({0, 0, 4000, 3000});
    probe->centre_over_main(false);
    EXPECT_EQ(probe->frame(), (Twips{300 + 2800, 0, 4000, 3000}));
    probe->centre_over_main(true);
    EXPECT_EQ(probe->frame(), (Twips{3100, 600 + 2100, 4000, 3000}));
    delete probe;
}

TEST_F(WindowRule, HelpAndBackMenuPair)
{
    // In the guide's slot: its help item shows it, its back item goes its way back and closes it.
    Form* probe = own.show(Probe::id);
    ASSERT_NE(probe, nullptr);
    const auto items = probe->add_help_back_menu(u"mnuFileNo"_s);
    EXPECT_EQ(items[0]->text(), u"使い方(&H)"_s);
    EXPECT_EQ(items[1]->text(), u"もどる(&B)"_s);
    EXPECT_EQ(items[1]->objectName(), u"mnuFileNo_1"_s);
    items[0]->trigger();
    EXPECT_EQ(own.find(Probe::id), probe);
    EXPECT_EQ(Probe::loads, 1);
    items[1]->trigger();
    EXPECT_FALSE(own.is_loaded(Probe::id));
    flush();
}

TEST(Style, ColoursAreTheDesignedOnes)
{
    EXPECT_EQ(style::pale_yellow, QColor(255, 255, 128));
    EXPECT_EQ(style::light_cyan, QColor(192, 255, 255));
    EXPECT_EQ(style::light_green, QColor(128, 255, 128));
    EXPECT_EQ(style::red, QColor(255, 0, 0));
    EXPECT_EQ(style::white, QColor(255, 255, 255));
}

// The menu bar's button for the menus that do not fit keeps the toolkit's
// icon, though it is read only once the button is shown.
TEST(Style, MenuBarOverflowButtonShowsTheToolkitsIcon)
{
    std::array<QMenuBar, 2> bars;
    std::array<QToolButton*, 2> more{};
    for (int b = 0; b < 2; ++b) {
        for (int i = 0; i < 6; ++i)
            bars[b].addMenu(u"メニュー (&%1)"_s.arg(i));
        bars[b].resize(80, 24);
        bars[b].show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bars[b]));
        more[b] = bars[b].findChild<QToolButton*>(u"qt_menubar_ext_button"_s);
        ASSERT_NE(more[b], nullptr);
        EXPECT_TRUE(more[b]->isVisible());
    }
    const QStyle* base = qobject_cast<QProxyStyle*>(QApplication::style())->baseStyle();
    const QIcon toolkits = base->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    more[1]->setIcon(toolkits);
    EXPECT_FALSE(more[0]->icon().isNull());
    EXPECT_EQ(more[0]->icon().availableSizes(), toolkits.availableSizes());
    EXPECT_TRUE(more[0]->grab().toImage() == more[1]->grab().toImage());
}

TEST(Fonts, WindowFontNamesResolveToInstalledJapaneseFaces)
{
    using style::Face;
    style::install_font_substitutions();
    for (Face face : {Face::Gothic, Face::System, Face::SystemLower})
        EXPECT_EQ(QFontInfo(style::font(face, 13.5)).family(), u"IPAGothic"_s) << int(face);
    for (Face face : {Face::Mincho, Face::StandardMincho})
        EXPECT_EQ(QFontInfo(style::font(face, 13.5)).family(), u"IPAMincho"_s) << int(face);
    EXPECT_EQ(style::font(Face::Gothic, 8.25).pointSizeF(), 8.25);
    EXPECT_EQ(style::font(Face::Gothic, 8.25).family(), u"ＭＳ ゴシック"_s);
}

TEST(Controls, ImageTakesEveryButtonPressAndClicksOnTheLeft)
{
    ImageControl image;
    image.resize(9, 9);
    std::vector<Qt::MouseButton> downs;
    int clicks = 0;
    QObject::connect(&image, &ImageControl::mouse_down, [&](Qt::MouseButton b) { downs.push_back(b); });
    QObject::connect(&image, &ImageControl::clicked, [&] { ++clicks; });
    QTest::mouseClick(&image, Qt::LeftButton);
    QTest::mouseClick(&image, Qt::RightButton);
    EXPECT_EQ(downs, (std::vector<Qt::MouseButton>{Qt::LeftButton, Qt::RightButton}));
    EXPECT_EQ(clicks, 1);
}

TEST(Controls, PictureBoxTakesThePictureSizeAndKeepsItsCorner)
{
    QWidget parent;
    PictureBox box(&parent);
    place(&box, 960, 120, 1560, 1560);
    box.set_picture(mark_picture(0));
    EXPECT_EQ(twips_of(&box), (Twips{960, 120, 1470, 1470}));
    // Also when given its picture as any image control.
    static_cast<ImageControl&>(box).set_picture(mark_picture(9));
    EXPECT_EQ(twips_of(&box), (Twips{960, 120, 1440, 1455}));
}

// Counts the paint events a widget receives.
class Paints final : public QObject {
public:
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

// A label with a picture over part of it gives that part to the picture: a
// new picture no longer repaints the label, and the label is whole again once
// the picture is hidden.
TEST(Controls, KeepClearOfGivesTheCoveredPartToTheControlAbove)
{
    QWidget window;
    window.resize(200, 200);
    auto* below = new QLabel(u"ほっかいどう"_s, &window);
    below->setGeometry(10, 10, 150, 60);
    auto* above = new PictureBox(&window);
    above->move(40, 40);
    above->set_picture(mark_picture(3));
    keep_clear_of(below, above);
    EXPECT_EQ(below->mask(), QRegion(0, 0, 150, 60) - QRegion(QRect(30, 30, above->width(), 30)));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Paints paints(below);
    above->set_picture(mark_picture(3));
    QTest::qWait(50);
    EXPECT_EQ(paints.count, 0);

    above->hide();
    keep_clear_of(below, above);
    EXPECT_TRUE(below->mask().isEmpty());
    // Apart, nothing is given away.
    above->setGeometry(10, 100, 50, 50);
    above->show();
    keep_clear_of(below, above);
    EXPECT_TRUE(below->mask().isEmpty());
}

// A label's new text repaints only round the glyphs that differ, and the
// window then shows what it shows with the new text painted whole.
TEST(Controls, SetTextRepaintsWhereTheGlyphsDiffer)
{
    QWidget window;
    window.resize(300, 100);
    style::set_back(&window, style::pale_yellow);
    auto* status = new QLabel(u"当たり!(○･･･ 1コ ×･･･ 0コ)                   あと 46コ"_s, &window);
    status->setGeometry(10, 10, 265, 60);
    status->setFont(style::status_font());
    status->setWordWrap(true);
    status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    style::set_text_color(status, style::red);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto shown = [&] { return test::on_screen(&window); };

    for (const QString& next : {u"当たり!(○･･･ 2コ ×･･･ 0コ)                   あと 45コ"_s,
                                u"はずれ!(○･･･ 2コ ×･･･ 1コ)                   あと 45コ"_s,
                                u"はずれ!(○･･･ 2コ ×･･･ 10コ)                   あと 45コ"_s}) {
        SCOPED_TRACE(next.toStdString());
        test::PaintedArea area(status);
        set_text(status, next);
        QTest::qWait(20);
        EXPECT_EQ(status->text(), next);
        EXPECT_FALSE(area.painted.isEmpty());
        EXPECT_FALSE(area.painted.contains(QRect(0, 40, 30, 18))) << "the line that stays is not repainted";
        const QImage partly = shown();
        status->repaint();
        EXPECT_EQ(partly, shown());
    }
    // Hidden, or in rich text, the label is repainted whole when shown.
    test::PaintedArea area(status);
    set_text(status, u"<b>正解</b>"_s);
    QTest::qWait(20);
    EXPECT_TRUE(area.painted.contains(status->rect()));
}

// So does an answer button's caption: the face round it is left as it is.
TEST(Controls, SetCaptionRepaintsWhereTheGlyphsDiffer)
{
    QWidget window;
    window.resize(200, 100);
    AnswerButton button(u"和歌山県"_s, &window);
    button.setGeometry(20, 20, 97, 33);
    button.setFont(style::choice_font());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto shown = [&] { return test::on_screen(&window); };
    for (const QString& next : {u"東京都"_s, u"北海道"_s, u"かながわ"_s, u"鹿児島県鹿児島県"_s, u"京都"_s}) {
        SCOPED_TRACE(next.toStdString());
        test::PaintedArea area(&button);
        button.set_caption(next);
        QTest::qWait(20);
        EXPECT_EQ(button.text(), next);
        EXPECT_FALSE(area.painted.isEmpty());
        EXPECT_FALSE(area.painted.contains(QPoint(2, 2))) << "the face's corner is not repainted";
        const QImage partly = shown();
        button.repaint();
        EXPECT_EQ(partly, shown());
    }
}

class Seams : public test::ProgramTest {};

TEST_F(Seams, MessageBoxWithoutTitleShowsTheProgramName)
{
    registry().message_box(nullptr, u"x"_s);
    registry().message_box(nullptr, u"y"_s, u"メッセージ"_s, MessageIcon::Question);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, u"PORTNA"_s);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::None);
    EXPECT_EQ(messages.shown[1].title, u"メッセージ"_s);
    EXPECT_EQ(messages.shown[1].icon, MessageIcon::Question);
}



}  // namespace
}  // namespace portna

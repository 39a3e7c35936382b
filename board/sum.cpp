// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/sum.h"

#include "core/controls.h"
#include "core/drill_texts.h"
#include "core/pictures.h"
#include "core/style.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace portna {
namespace {

constexpr double designed_width = 8250;

// A column of prefecture buttons, first to last from the top.
constexpr ControlRow column(int first, int last, double left, double top)
{
    // Neighbours in a column overlap by one pixel and share a border line.
    return {u"Command1", Kind::answer_button, {left, top, 1215, 375}, u"", nullptr, last - first + 1, 0, 360, first};
}

// The buttons in columns, north-east at the right to south-west at the left;
// the mark, the message line and the note.
constexpr std::array<ControlRow, 12> control_rows = {{
    column(0, 0, 6960, 360),
    column(1, 6, 6840, 960),
    column(7, 13, 5520, 1080),
    column(14, 22, 4200, 1800),
    column(23, 29, 2880, 2040),
    column(30, 34, 1560, 1800),
    column(35, 38, 1560, 3720),
    column(39, 45, 240, 2160),
    column(46, 46, 120, 4920),
    {u"Picture1", Kind::picture_box, {3600, 120, 1560, 1560}},
    {u"Label1", Kind::label, {360, 5520, 7095, 495}},
    {u"Text1", Kind::text_box, {5520, 3960, 2655, 1815}},
}};

constexpr int nagasaki = 41;
constexpr double lookup_picture_left = 960;
constexpr double drill_picture_left = 3240;


}  // namespace

sum::sum(WindowRegistry& registry)
    : Form(registry, id, FrameStyle{Border::Sizable, false, false, false, true}),
      drill_(registry.settings(), registry.random())
{
    setWindowTitle(drill_texts::ask_mark());
    set_back_color(style::light_cyan);
    set_frame({0, 375, designed_width, 6060});

    lay_out(control_rows);
    Command1 = controls<AnswerButton, ken_count>(u"Command1"_s);
    Picture1 = control<PictureBox>(u"Picture1"_s);
    Label1 = control<QLabel>(u"Label1"_s);
    Text1 = control<QPlainTextEdit>(u"Text1"_s);
    for (int i = 0; i < ken_count; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    Command1[nagasaki]->setFont(style::standard_caption_font());

    Picture1->set_picture(tile_picture());
    Picture1->setAccessibleName(u"マーク"_s);
    connect(Picture1, &PictureBox::clicked, this, [this] { Picture1_Click(); });

    Label1->setFont(style::board_status_font());
    style::set_text_color(Label1, style::red);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setTabChangesFocus(true);
    Text1->setAccessibleName(u"マークのせつめい"_s);

    for (int i = 1; i < int(Command1.size()); ++i)
        setTabOrder(Command1[i - 1], Command1[i]);
    setTabOrder(Command1.back(), Text1);

    mnuFileNo = add_help_back_menu(u"mnuFileNo"_s);
}

void sum::Form_Load()
{
    centre_over_main(false);
    set_Top(375);
    set_Height(460 * twips_per_pixel);
    set_Width(560 * twips_per_pixel);
    // The captions keep the form kana_mode had when the window was loaded.
    const bool kana = settings().kana_mode;
    for (int i = 0; i < ken_count; ++i) {
        Command1[i]->hide();
        if (kana)
            Command1[i]->setFont(style::kana_caption_font());
        Command1[i]->setText(ken_display_name(i, kana));
    }
    Label1->hide();

    if (settings().study_mode == StudyMode::lookup) {
        setWindowTitle(u"マーク調べ"_s);
        set_left(Picture1, lookup_picture_left);
        for (int i = 0; i < ken_count; ++i)
            Command1[i]->show();
        prepare_question_marks();
    } else if (settings().study_mode == StudyMode::drill2) {
        setWindowTitle(drill_texts::ask_mark());
        set_left(Picture1, drill_picture_left);
        Picture1->hide();
        Text1->hide();
        set_back_color(style::pale_yellow);
        prepare_question_marks();
        show(drill_.start());
    }
}

void sum::prepare_question_marks()
{
    // Every click shows a new mark: all are made for the picture box once.
    ImageControl* const box = Picture1;
    prepare_marks(std::span(&box, 1));
}

void sum::Command1_Click(int index)
{
    if (settings().study_mode == StudyMode::lookup)
        show_mark(index);
    else if (settings().study_mode == StudyMode::drill2)
        show(drill_.answer(index));
}

void sum::Picture1_Click()
{
    if (settings().study_mode == StudyMode::lookup)
        beep();
}

void sum::show_mark(int index)
{
    Picture1->set_picture(mark_picture(index));
    Text1->setPlainText(ken_note(index, settings().kana_mode));
}

void sum::show(const FinalDrill::Outcome& outcome)
{
    // A click changes a caption or two: the others are left alone, unpainted.
    for (int i = 0; i < ken_count; ++i) {
        const BoardCaption& caption = outcome.captions[std::size_t(i)];
        AnswerButton* button = Command1[i];
        button->set_caption(caption.text);
        if (button->font().bold() != caption.bold) {
            QFont font = button->font();
            font.setBold(caption.bold);
            button->setFont(font);
        }
    }
    if (outcome.beep)
        beep();
    if (!outcome.tell.isEmpty())
        message_box(outcome.tell);
    Label1->setFont(outcome.closing ? style::board_closing_font() : style::board_status_font());
    Label1->setVisible(outcome.status.has_value());
    if (outcome.status)
        set_text(Label1, *outcome.status);
    expect_texts(Label1, outcome.next_status);
    Picture1->show();
    Picture1->set_picture(mark_picture(outcome.mark));
    if (Command1[0]->isHidden()) {
        for (int i = 0; i < ken_count; ++i)
            Command1[i]->show();
    }
}

}  // namespace portna

// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/PRG.h"

#include "core/controls.h"
#include "core/drill_texts.h"
#include "core/pictures.h"
#include "core/style.h"
#include "drill/missed_grid.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace portna {
namespace {

QLabel* label(QWidget* parent, const QString& name, const QString& caption)
{
    auto* control = new QLabel(caption, parent);
    control->setObjectName(name);
    control->setWordWrap(true);
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return control;
}

// A label of one line in the font given, shown.
QLabel* line(QWidget* parent, const QString& name, const QString& caption, const QFont& font)
{
    QLabel* control = label(parent, name, caption);
    control->setWordWrap(false);
    control->setFont(font);
    control->show();
    return control;
}

constexpr Twips tile_box{2280, 600, 1575, 1575};

// The question above, the choices (names below the mark, or marks in a row)
// with their circles above them, the grade in its rounded box, the buttons of
// the end screen, and the status line.
constexpr std::array<ControlRow, 11> control_rows = {{
    {u"Label2", Kind::label, {720, 120, 5055, 855}},
    {u"Picture1", Kind::picture_box, {2280, 600, 1560, 1560}},
    {u"Picture2", Kind::picture_box, tile_box},
    // Wide enough for a name of six kana with the focus frame clear of it.
    {u"Command1", Kind::answer_button, {2280, 2280, 1455, 495}, u"", nullptr, max_choices, 0, 480},
    {u"Image1", Kind::image, {720, 2880, 975, 975}, u"", nullptr, max_choices, 960, 0},
    {u"Shape1", Kind::circle, {840, 3000, 735, 735}, u"", nullptr, max_choices, 960, 0},
    {u"Label3", Kind::label, {1320, 3360, 4095, 735}},
    // Above the grade, so that its bottom edge is not painted over.
    {u"Shape3", Kind::rounded_box, {840, 3000, 4815, 1095}},
    {u"Label1", Kind::label, {1320, 5040, 3975, 495}},
    {u"dr_next", Kind::button, {1680, 4320, 1215, 495}},
    {u"dr_end", Kind::button, {3360, 4320, 1215, 495}},
}};

// The smallest a mark to practise is made: still large enough to tell one from another.
constexpr double smallest_missed_mark = 32 * twips_per_pixel;

}  // namespace

PRG::PRG(WindowRegistry& registry)
    : Form(registry, id, FrameStyle{Border::Sizable, false, false, false, true}),
      engine_(registry.settings(), registry.random())
{
    setWindowTitle(u"ドリル"_s);
    set_back_color(style::pale_yellow);
    set_frame({0, 0, 6150, 5685});
    lay_out(control_rows);

    Label1 = control<QLabel>(u"Label1"_s);
    Label2 = control<QLabel>(u"Label2"_s);
    // The names asked for marks come again and again.
    style::keep_texts(Label2);
    Label3 = control<QLabel>(u"Label3"_s);
    Picture1 = control<PictureBox>(u"Picture1"_s);
    Picture2 = control<PictureBox>(u"Picture2"_s);
    Command1 = controls<AnswerButton, max_choices>(u"Command1"_s);
    Image1 = controls<ImageControl, max_choices>(u"Image1"_s);
    Shape1 = controls<ShapeControl, max_choices>(u"Shape1"_s);
    Shape3 = control<ShapeControl>(u"Shape3"_s);
    dr_next = control<QPushButton>(u"dr_next"_s);
    dr_end = control<QPushButton>(u"dr_end"_s);
    for (QLabel* text : {Label1, Label2, Label3}) {
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    Picture1->set_picture(tile_picture());
    Picture1->setAccessibleName(u"もんだいのマーク"_s);
    Picture2->setAccessibleName(u"ドリル"_s);
    Picture2->set_picture(tile_picture());
    // Keeps its designed box rather than the picture's size.
    place(Picture2, tile_box);

    for (int i = 0; i < max_choices; ++i) {
        Command1[i]->setFont(style::choice_font());
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });

        ImageControl* image = Image1[i];
        image->set_stretch(true);
        image->set_border(true);
        image->set_picture(mark_picture(i));
        // The answers a child chooses from the keyboard; named by place, never by answer.
        image->set_focusable(true);
        image->setAccessibleName(u"こたえ %1"_s.arg(i + 1));
        connect(image, &ImageControl::clicked, this, [this, i] { Image1_Click(i); });

        Shape1[i]->set_color(style::red);
        // Thick enough for a child to see over a busy mark.
        Shape1[i]->set_line_width(3);
    }

    // The labels stand on the window's own colour and fill nothing of their own.
    style::set_text_color(Label3, style::red);
    Shape3->set_color(style::red);

    Label1->setFont(style::status_font());
    style::set_text_color(Label1, style::red);
    // At this width the verdict and the counts can take two lines, and the
    // blanks put the remaining count on a line of its own: room for three.
    const double status_height = to_twips(3 * QFontMetrics(Label1->font()).lineSpacing());
    Twips status = twips_of(Label1);
    status.height = qMax(status.height, status_height);
    place(Label1, status);

    connect(dr_next, &QPushButton::clicked, this, [this] { dr_next_Click(); });
    connect(dr_end, &QPushButton::clicked, this, [this] { dr_end_Click(); });
    // After the choices have taken the focus policy they are given.
    set_tab_order({u"Command1_0", u"Command1_1", u"Command1_2", u"Command1_3", u"Command1_4", u"dr_end", u"dr_next"});

    mnuFileNo = add_help_back_menu(u"mnuFileNo"_s);

    // The designed height ends above the status line; the window is made tall
    // enough to show all of it, with the margin the question text has above it.
    set_Height(Height() - client_height() + twips_of(Label1).bottom() + twips_of(Label2).top);
}

void PRG::Form_Load()
{
    centre_over_main(true);
    keep_main_menu_in_sight();
    dr_end->hide();
    dr_next->hide();
    Picture2->hide();
    for (int i = 0; i < max_choices; ++i) {
        Command1[i]->hide();
        Image1[i]->hide();
        Shape1[i]->hide();
    }
    Picture1->hide();
    Label1->hide();
    Label3->hide();
    Shape3->hide();
    show(engine_.start());
}

void PRG::Command1_Click(int index)
{
    if (!holding_)
        show(engine_.answer(index));
}

void PRG::Image1_Click(int index)
{
    if (!holding_)
        show(engine_.answer(index));
}

QRect PRG::question_in_sight() const
{
    QRect sight;
    for (const QWidget* w : client()->findChildren<QWidget*>()) {
        const bool part = w == Label2 || w == Picture1 || w->objectName().startsWith(u"Command1_"_s)
                       || w->objectName().startsWith(u"Image1_"_s) || w->objectName().startsWith(u"Shape1_"_s);
        if (part && w->isVisible())
            sight |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    }
    return sight;
}

void PRG::show(const DrillEngine::Outcome& outcome)
{
    if (outcome.beep)
        beep();
    if (outcome.circle)
        Shape1[*outcome.circle]->show();
    if (outcome.picked) {
        style::pick_out(Command1[*outcome.picked], true);
        picked_ = *outcome.picked;
    }
    if (!outcome.tell.isEmpty())
        message_box(outcome.tell, u"メッセージ"_s, MessageIcon::Question, question_in_sight());
    if (outcome.status) {
        Label1->show();
        set_text(Label1, *outcome.status);
    }
    if (outcome.hold.count() > 0) {
        // The answer stays in sight a moment; presses meanwhile would answer
        // a question not yet shown.
        holding_ = true;
        registry().pause(this, outcome.hold, [this, outcome] {
            holding_ = false;
            show_next(outcome);
        });
    } else {
        show_next(outcome);
    }
}

void PRG::show_next(const DrillEngine::Outcome& outcome)
{
    expect_texts(Label1, outcome.next_status);
    if (outcome.question)
        show_question(*outcome.question);
    else if (outcome.end)
        show_end(*outcome.end);
}

void PRG::show_question(const DrillQuestion& q)
{
    Label2->setFont(q.marks ? style::name_question_font() : style::question_font());
    Label2->show();
    set_text(Label2, q.prompt);
    Picture1->setVisible(!q.marks);
    if (!q.marks)
        Picture1->set_picture(mark_picture(q.ken));
    // The question's text ends above the mark: a new mark leaves it as it is.
    keep_clear_of(Label2, Picture1);
    const int shown = int(q.choices.size());
    if (!marks_made_) {
        // Every click shows new marks: all are made for their places once.
        if (q.marks)
            prepare_marks(std::span(Image1).first(std::size_t(shown)));
        else if (ImageControl* const box = Picture1)
            prepare_marks(std::span(&box, 1));
        marks_made_ = true;
    }
    if (picked_) {
        style::pick_out(Command1[*picked_], false);
        picked_.reset();
    }
    if (!q.marks && kana_choices_ != q.kana) {
        for (AnswerButton* button : Command1) {
            if (q.kana)
                button->setFont(style::kana_choice_font());
            else
                style::set_face(button, style::Face::SystemLower);
        }
        kana_choices_ = q.kana;
    }
    for (int p = 0; p < max_choices; ++p) {
        Shape1[p]->hide();
        AnswerButton* button = Command1[p];
        ImageControl* image = Image1[p];
        button->setVisible(!q.marks && p < shown);
        image->setVisible(q.marks && p < shown);
        if (p >= shown)
            continue;
        if (q.marks)
            image->set_picture(mark_picture(q.choices[p]));
        else
            button->set_caption(q.names[p]);
    }
    (q.marks ? static_cast<QWidget*>(Image1[0]) : Command1[0])->setFocus(Qt::OtherFocusReason);
}

void PRG::show_end(const DrillEnd& end)
{
    for (int i = 0; i < max_choices; ++i) {
        Command1[i]->hide();
        Image1[i]->hide();
    }
    // The closing line breaks, where it must, only between its two counts.
    Label1->setWordWrap(false);
    if (QFontMetrics(Label1->font()).horizontalAdvance(Label1->text()) > Label1->width())
        Label1->setText(Label1->text().replace(u"  "_s, u"\n"_s));
    dr_end->setText(u"おわり(&E)"_s);
    dr_end->show();
    dr_next->setText(u"再挑戦(&N)"_s);
    dr_next->show();
    Shape3->show();
    Label2->hide();
    Picture1->hide();
    Picture2->show();
    Label3->show();
    Label3->setFont(style::grade_font());
    Label3->setText(end.grade_message);
    show_missed(end);
}

void PRG::show_missed(const DrillEnd& end)
{
    if (end.missed.empty())
        return;
    // The tile would stand among the marks and pass for one of them.
    Picture2->hide();
    const double edge = 4 * twips_per_pixel;
    const double right_edge = client_width() - edge;
    const Twips tile = twips_of(Picture2);
    const Twips grade = twips_of(Shape3);

    Label4 = line(client(), u"Label4"_s, drill_texts::missed_heading(), style::missed_heading_font());
    const QFontMetrics heading(Label4->font());
    place(Label4, edge, edge, to_twips(heading.horizontalAdvance(Label4->text()) + 1), to_twips(heading.height()));

    const QFont name_font = style::missed_name_font(end.kana);
    const QFontMetrics names(name_font);
    int name_width = 0;
    for (int k = 0; k < ken_count; ++k)
        name_width = qMax(name_width, names.horizontalAdvance(ken_display_name(k, end.kana)));

    // Across the window, from under the heading down to where the tile ends;
    // the marks at most as large as the answer pictures. What does not fit
    // goes on further pages, turned with the buttons beside the heading.
    const int count = int(end.missed.size());
    const auto grid_from = [&](double top) {
        return lay_out_missed(count, {top, tile.bottom(), {{edge, right_edge}}}, to_twips(name_width),
                              to_twips(names.height()), twips_of(Image1[0]).width, smallest_missed_mark);
    };
    MissedGrid grid = grid_from(twips_of(Label4).bottom() + edge);
    if (missed_pages(count, int(grid.marks.size())) > 1) {
        add_page_buttons(right_edge, edge);
        grid = grid_from(qMax(twips_of(Label4).bottom(), twips_of(missed_page_[0]).bottom()) + edge);
    }
    missed_per_page_ = int(grid.marks.size());
    missed_page_count_ = missed_pages(count, missed_per_page_);
    for (int i = 0; i < count && missed_per_page_ > 0; ++i) {
        const std::size_t cell = std::size_t(i % missed_per_page_);
        add_missed(i, end.missed[std::size_t(i)], grid.marks[cell], grid.names[cell], name_font);
    }
    show_missed_page(0);

    // The note of the mark clicked, in the band between the tile and the
    // grade; until then, a word that the marks can be clicked.
    Label7 = label(client(), u"Label7"_s, drill_texts::missed_hint(end.kana));
    Label7->setFont(style::note_font());
    style::set_text_color(Label7, style::dark_grey);
    place(Label7, edge, tile.bottom() + edge, right_edge - edge, grade.top - edge - tile.bottom() - edge);
    Label7->show();
}

void PRG::add_page_buttons(double right_edge, double top)
{
    double left = right_edge;
    for (int i = 1; i >= 0; --i) {
        auto* button = new QPushButton(drill_texts::missed_page(i == 1), client());
        button->setObjectName(u"Command2_%1"_s.arg(i));
        button->setFont(style::note_font());
        // The caption with room for the focus frame on either side.
        const QFontMetrics metrics(button->font());
        const double width = to_twips(metrics.horizontalAdvance(button->text()) + 2 * (style::focus_width + 6));
        const double height = to_twips(metrics.height() + 2 * (style::focus_width + 2));
        left -= width;
        place(button, left, top, width, height);
        left -= 4 * twips_per_pixel;
        connect(button, &QPushButton::clicked, this, [this, i] { show_missed_page(missed_shown_page_ + (i == 0 ? -1 : 1)); });
        button->show();
        missed_page_[std::size_t(i)] = button;
    }
}

void PRG::show_missed_page(int page)
{
    missed_shown_page_ = qBound(0, page, qMax(0, missed_page_count_ - 1));
    for (int i = 0; i < int(Image2.size()); ++i) {
        const bool on_page = i / missed_per_page_ == missed_shown_page_;
        Image2[std::size_t(i)]->setVisible(on_page);
        Label5[std::size_t(i)]->setVisible(on_page);
    }
    if (missed_page_[0]) {
        missed_page_[0]->setEnabled(missed_shown_page_ > 0);
        missed_page_[1]->setEnabled(missed_shown_page_ < missed_page_count_ - 1);
    }
}

void PRG::add_missed(int i, const MissedMark& missed, const Twips& mark_at, const Twips& name_at, const QFont& name_font)
{
    auto* mark = new ImageControl(client());
    mark->setObjectName(u"Image2_%1"_s.arg(i));
    mark->set_stretch(true);
    mark->set_border(true);
    mark->set_picture(mark_picture(missed.missed.ken));
    mark->setAccessibleName(missed.name);
    mark->setCursor(Qt::PointingHandCursor);
    // Reached with Tab and the arrow keys too; Enter or Space shows the note.
    mark->set_focusable(true);
    place(mark, mark_at);
    connect(mark, &ImageControl::clicked, this, [this, i] { Image2_Click(i); });
    mark->show();
    Image2.push_back(mark);

    QLabel* caption = line(client(), u"Label5_%1"_s.arg(i), missed.name, name_font);
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    place(caption, name_at);
    Label5.push_back(caption);
    missed_notes_.push_back(missed.note);
}

void PRG::Image2_Click(int index)
{
    style::set_text_color(Label7, Qt::black);
    Label7->setText(missed_notes_.at(std::size_t(index)));
}

void PRG::dr_end_Click() { go_back(); }

void PRG::dr_next_Click()
{
    go(WindowId::op_drill);
}

}  // namespace portna

// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/map_drill.h"

#include "core/controls.h"
#include "core/drill_texts.h"
#include "core/line_breaks.h"
#include "core/map_control.h"
#include "core/pictures.h"
#include "core/style.h"
#include "drill/missed_grid.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionGroupBox>

using namespace Qt::StringLiterals;

namespace portna {
namespace {

// The map at the main window's place; the question on its left; on its
// right the settings, or the status line and what a miss tells, or the end.
constexpr Twips map_box{1680, -240, 6180, 6855};
constexpr double right_column = 7980;
constexpr double column_width = 3240;
// The two columns of the prefectures missed; the page buttons under them
// when there are more than the columns hold, the columns then shorter.
constexpr Twips missed_columns{right_column, 3060, column_width / 2, 2460};
constexpr Twips page_buttons{right_column, 5085, 1500, 435};
constexpr double page_gap = 60;

constexpr std::array<ControlRow, 22> control_rows = {{
    {u"Map1", Kind::map, map_box},
    {u"Label2", Kind::label, {120, 120, 1500, 1560}},
    {u"Picture1", Kind::image, {240, 1800, 1200, 1200}},
    {u"Label3", Kind::label, {120, 1800, 1500, 1440}},
    {u"Frame1", Kind::frame, {right_column, 120, column_width, 855}},
    {u"Option1", Kind::option_button, {240, 360, 1320, 330}, u"", u"Frame1", 2, 1440, 0},
    {u"Frame2", Kind::frame, {right_column, 1080, column_width, 2760}},
    {u"Option2", Kind::option_button, {240, 330, 2760, 300}, u"", u"Frame2", area_count, 0, 330},
    {u"Command1", Kind::button, {8760, 4080, 1680, 495}, u"はじめる(&S)"},
    {u"Label1", Kind::label, {right_column, 120, column_width, 1200}},
    {u"Label4", Kind::label, {right_column, 1440, column_width, 720}},
    {u"Label5", Kind::label, {right_column, 2220, column_width, 720}},
    {u"Label6", Kind::label, {right_column, 1020, column_width, 495}},
    {u"Label7", Kind::label, {right_column, 1620, column_width, 330}},
    {u"Label8", Kind::label, {right_column, 1980, column_width, 660}},
    {u"Label9", Kind::label, {right_column, 2700, column_width, 330}},
    {u"Label10", Kind::label, missed_columns},
    {u"Label11", Kind::label, {right_column + column_width / 2, missed_columns.top, missed_columns.width, missed_columns.height}},
    {u"Command4", Kind::button, page_buttons, u"", nullptr, 2, 1740, 0},
    {u"Command2", Kind::button, {right_column, 5640, 1500, 495}, u"再挑戦(&N)"},
    {u"Command3", Kind::button, {right_column + 1740, 5640, 1500, 495}, u"おわり(&E)"},
    {u"Shape1", Kind::rounded_box, {right_column - 60, 960, column_width + 120, 615}},
}};

// Where a line of the narrow columns may break, never inside a word or a
// name: after each particle of the question; between the status line's two
// counts and before what is left; after the 「は」 of 「正解は」 and 「そこは」;
// between 「タイム」 and the time.
QStringList question_words(const QString& prompt)
{
    static const QRegularExpression after_particle(u"(?<=[のは])"_s);
    return prompt.split(after_particle);
}

QStringList status_words(const QString& status)
{
    static const QRegularExpression before_count(u"(?=×|あと)"_s);
    return status.split(before_count);
}

QStringList time_words(const QString& line)
{
    const qsizetype after = line.indexOf(u' ') + 1;
    return {line.left(after), line.mid(after)};
}

QStringList named_words(const QString& line)
{
    const qsizetype after = line.indexOf(u'は') + 1;
    return {line.left(after), line.mid(after)};
}

// A frame's title stands on the window's own colour, above its white box.
class TitleOnWindow final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* frame = static_cast<QGroupBox*>(watched);
            QStyleOptionGroupBox option;
            option.initFrom(frame);
            option.text = frame->title();
            option.textAlignment = frame->alignment();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            // Down to the box's line, drawn just above its contents.
            const QRect inside = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, frame);
            QPainter(frame).fillRect(QRect(0, 0, frame->width(), inside.top() - 1), style::pale_yellow);
        }
        return false;
    }
};

QString broken(const QLabel* label, const QStringList& words)
{
    return break_between(words, label->fontMetrics(), label->contentsRect().width());
}

void set_broken(QLabel* label, const QStringList& words) { label->setText(broken(label, words)); }

// What a miss tells, as the label shows it.
TextShape named_shape(const QLabel* label)
{
    return [label](const QString& line) { return broken(label, named_words(line)); };
}

}  // namespace

map_drill::map_drill(WindowRegistry& registry)
    : Form(registry, id, FrameStyle{Border::FixedSingle, true, false, false, true}),
      engine_(registry.settings(), registry.random(), registry.clock())
{
    setWindowTitle(u"地図ドリル"_s);
    set_back_color(style::pale_yellow);
    set_frame({0, 0, 11400, 7200});
    lay_out(control_rows);

    Map1 = control<MapControl>(u"Map1"_s);
    Label1 = control<QLabel>(u"Label1"_s);
    Label2 = control<QLabel>(u"Label2"_s);
    Picture1 = control<ImageControl>(u"Picture1"_s);
    Label3 = control<QLabel>(u"Label3"_s);
    Label4 = control<QLabel>(u"Label4"_s);
    Label5 = control<QLabel>(u"Label5"_s);
    Label6 = control<QLabel>(u"Label6"_s);
    Label7 = control<QLabel>(u"Label7"_s);
    Label8 = control<QLabel>(u"Label8"_s);
    Label9 = control<QLabel>(u"Label9"_s);
    Label10 = control<QLabel>(u"Label10"_s);
    Label11 = control<QLabel>(u"Label11"_s);
    Frame1 = control<QGroupBox>(u"Frame1"_s);
    Frame2 = control<QGroupBox>(u"Frame2"_s);
    Option1 = controls<QRadioButton, 2>(u"Option1"_s);
    Option2 = controls<QRadioButton, area_count>(u"Option2"_s);
    Command1 = control<QPushButton>(u"Command1"_s);
    Command2 = control<QPushButton>(u"Command2"_s);
    Command3 = control<QPushButton>(u"Command3"_s);
    Command4 = controls<QPushButton, 2>(u"Command4"_s);

    for (QLabel* text : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10, Label11}) {
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        style::set_back(text, style::pale_yellow);
    }
    Label1->setFont(style::status_font());
    style::set_text_color(Label1, style::red);
    Label2->setFont(style::choice_font());
    for (QLabel* miss : {Label4, Label5}) {
        miss->setFont(style::status_font());
        style::set_text_color(miss, style::red);
    }
    // A size below drill (1)'s grade, so that the longest message keeps to one line in the column.
    Label6->setFont(style::status_font());
    style::set_text_color(Label6, style::red);
    Label6->setAlignment(Qt::AlignCenter);
    for (QLabel* line : {Label7, Label8, Label9})
        line->setFont(style::status_font());
    Label10->setFont(style::note_font());
    Label11->setFont(style::note_font());
    control<ShapeControl>(u"Shape1"_s)->set_color(style::red);

    // Never named by the prefecture it shows.
    Picture1->set_stretch(true);
    Picture1->set_border(true);
    Picture1->setAccessibleName(u"もんだいのマーク"_s);

    Option1[0]->setText(u"マーク"_s);
    Option1[1]->setText(u"県名"_s);
    for (int i = 0; i < area_count; ++i)
        Option2[i]->setText(area_name(Area(i)));
    for (QWidget* panel : std::initializer_list<QWidget*>{Frame1, Frame2, Option1[0], Option1[1]})
        style::make_panel(panel);
    auto* titles = new TitleOnWindow(this);
    Frame1->installEventFilter(titles);
    Frame2->installEventFilter(titles);
    for (int i = 0; i < 2; ++i)
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    for (int i = 0; i < area_count; ++i) {
        style::make_panel(Option2[i]);
        connect(Option2[i], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
    }
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    for (int i = 0; i < 2; ++i) {
        Command4[std::size_t(i)]->setText(drill_texts::missed_page(i == 1));
        Command4[std::size_t(i)]->setFont(style::note_font());
        connect(Command4[std::size_t(i)], &QPushButton::clicked, this, [this, i] { show_missed_page(missed_shown_page_ + (i == 0 ? -1 : 1)); });
    }
    connect(Map1, &MapControl::clicked, this, [this](int k) { Map1_Click(k); });
    set_tab_order({u"Option1_0", u"Option1_1", u"Option2_0", u"Option2_1", u"Option2_2", u"Option2_3", u"Option2_4",
                   u"Option2_5", u"Option2_6", u"Command1", u"Map1", u"Command4_0", u"Command4_1", u"Command2", u"Command3"});

    menu = add_help_back_menu(u"menu"_s);
}

void map_drill::Form_Load()
{
    centre_over_main(true);
    show_settings();
}

void map_drill::show_settings()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Picture1, Label3, Label4, Label5, Label6, Label7, Label8,
                                                      Label9, Label10, Label11, Command2, Command3, Command4[0], Command4[1],
                                                      control<QWidget>(u"Shape1"_s)})
        w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame2, Command1})
        w->show();
    Frame1->setTitle(drill_texts::map_kind_heading(settings().kana_mode));
    Frame2->setTitle(drill_texts::map_area_heading(settings().kana_mode));
    const MapDrillSettings& d = settings().map_drill;
    Option1[d.names ? 1 : 0]->setChecked(true);
    Option2[std::size_t(d.area)]->setChecked(true);
    MapFills fills;
    for (int k = 0; k < ken_count; ++k)
        fills[std::size_t(k)] = in_area(d.area, k) ? Fill::open : Fill::outside;
    show_map(d.area, fills);
    Option1[d.names ? 1 : 0]->setFocus(Qt::OtherFocusReason);
}

void map_drill::show_map(Area area, const MapFills& fills)
{
    // The part of the map's box the client area shows: the main window's map
    // reaches above it.
    const QRect inside = Map1->rect().adjusted(1, 1, -1, -1);
    const QRect shown = inside.intersected(QRect(Map1->mapFrom(client(), QPoint(0, 0)), client()->size()));
    Map1->set_view(view_of(JapanMap::built_in(), area, QRectF(shown.translated(-inside.topLeft()))));
    Map1->set_fills(fills);
}

void map_drill::Option1_Click(int index) { settings().map_drill.names = index == 1; }

void map_drill::Option2_Click(int index)
{
    settings().map_drill.area = Area(index);
    show_settings();
    Option2[std::size_t(index)]->setFocus(Qt::OtherFocusReason);
}

void map_drill::Command1_Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame2, Command1})
        w->hide();
    show(engine_.start());
    Map1->setFocus(Qt::OtherFocusReason);
}

void map_drill::Map1_Click(int prefecture) { show(engine_.answer(prefecture)); }

void map_drill::show(const MapDrillEngine::Outcome& outcome)
{
    if (outcome.beep)
        beep();
    // The status line the next answer brings is broken into its lines and
    // laid out ahead: a click repaints only the counts that change.
    const auto status_shape = [this](const QString& status) { return broken(Label1, status_words(status)); };
    if (outcome.status) {
        set_text(Label1, *outcome.status, status_shape);
        Label1->show();
    }
    // A click on nothing answerable keeps what was worked out for the question.
    if (outcome.question || outcome.end)
        expect_texts(Label1, outcome.next_status, status_shape);
    if (outcome.verdict != Verdict::none) {
        // A miss after a miss repaints only the names that change.
        for (const auto& [label, line] : {std::pair{Label4, &outcome.answer_line}, std::pair{Label5, &outcome.clicked_line}}) {
            if (!line->isEmpty())
                set_text(label, *line, named_shape(label));
            label->setVisible(!line->isEmpty());
        }
    }
    if (outcome.area) {
        // A new drill: nothing answered yet.
        for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label4, Label5})
            w->hide();
        show_map(*outcome.area, *outcome.fills);
    } else if (outcome.fills) {
        Map1->set_fills(*outcome.fills);
    }
    if (outcome.question)
        show_question(*outcome.question);
    else if (outcome.end)
        show_end(*outcome.end);
}

void map_drill::show_question(const MapQuestion& q)
{
    // The same question all through a drill: broken into its lines once.
    if (q.prompt != prompt_) {
        prompt_ = q.prompt;
        set_broken(Label2, question_words(q.prompt));
    }
    Label2->show();
    Map1->expect(q.ken);
    expect_texts(Label4, {q.miss_line}, named_shape(Label4));
    Picture1->setVisible(!q.names);
    Label3->setVisible(q.names);
    if (q.names) {
        Label3->setFont(q.kana ? style::map_kana_name_font() : style::name_question_font());
        Label3->setText(q.name);
    } else {
        if (!marks_made_) {
            // Every answer shows a new mark: all are made for the box once.
            ImageControl* const box = Picture1;
            prepare_marks(std::span(&box, 1));
            marks_made_ = true;
        }
        Picture1->set_picture(mark_picture(q.ken));
    }
}

void map_drill::show_end(const MapDrillEnd& end)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, Picture1, Label3, Label4, Label5})
        w->hide();
    Label6->setText(end.grade_message);
    set_broken(Label7, time_words(end.time));
    set_broken(Label8, time_words(end.best));
    for (QWidget* w : std::initializer_list<QWidget*>{Label6, Label7, Label8, Command2, Command3, control<QWidget>(u"Shape1"_s)})
        w->show();
    Label9->setVisible(!end.missed.empty());
    Label10->setVisible(!end.missed.empty());
    Label9->setText(end.missed_heading);
    // Down the first column and on down the second, a page at a time where
    // the columns do not hold them all; the page buttons then stand under
    // the columns, which are shorter by them.
    missed_lines_.clear();
    for (const MapMissed& m : end.missed)
        missed_lines_ << m.line;
    const int count = int(missed_lines_.size());
    const int line = QFontMetrics(Label10->font()).lineSpacing();
    const auto fit = [&](double height) { return qMax(1, to_px(height) / line); };
    double height = missed_columns.height;
    missed_per_column_ = fit(height);
    const bool paged = count > 2 * missed_per_column_;
    if (paged) {
        height = page_buttons.top - page_gap - missed_columns.top;
        missed_per_column_ = fit(height);
    }
    for (QLabel* column : {Label10, Label11})
        place(column, twips_of(column).left, missed_columns.top, missed_columns.width, height);
    missed_page_count_ = missed_pages(count, 2 * missed_per_column_);
    for (QPushButton* page : Command4)
        page->setVisible(paged);
    show_missed_page(0);
    Command2->setFocus(Qt::OtherFocusReason);
}

void map_drill::show_missed_page(int page)
{
    missed_shown_page_ = qBound(0, page, qMax(0, missed_page_count_ - 1));
    const int first = missed_shown_page_ * 2 * missed_per_column_;
    Label10->setText(missed_lines_.mid(first, missed_per_column_).join(u'\n'));
    Label11->setText(missed_lines_.mid(first + missed_per_column_, missed_per_column_).join(u'\n'));
    Label11->setVisible(missed_lines_.size() > first + missed_per_column_);
    Command4[0]->setEnabled(missed_shown_page_ > 0);
    Command4[1]->setEnabled(missed_shown_page_ < missed_page_count_ - 1);
}

void map_drill::Command2_Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Label6, Label7, Label8, Label9, Label10, Label11, Command2, Command3,
                                                      Command4[0], Command4[1], control<QWidget>(u"Shape1"_s)})
        w->hide();
    show(engine_.start());
    Map1->setFocus(Qt::OtherFocusReason);
}

void map_drill::Command3_Click() { show_settings(); }

}  // namespace portna

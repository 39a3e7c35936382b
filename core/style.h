// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QRegion>
#include <QSize>
#include <QString>

#include <optional>

class QApplication;
class QPainter;
class QRect;
class QWidget;

// The program's colours and faces, and the few ways the windows colour a control.
namespace portna::style {

inline constexpr QColor pale_yellow{255, 255, 128};
inline constexpr QColor light_cyan{192, 255, 255};
inline constexpr QColor light_green{128, 255, 128};
inline constexpr QColor red{255, 0, 0};
inline constexpr QColor white{255, 255, 255};
// The frame round the control that has the keyboard's focus.
inline constexpr QColor focus{0, 80, 255};
inline constexpr int focus_width = 3;
// The outline of a check box or an option button.
inline constexpr QColor indicator_line{64, 64, 64};
// A hint, quieter than the texts around it.
inline constexpr QColor dark_grey{96, 96, 96};
// The map drill's prefectures: found, the right one shown after a miss,
// missed on the end screen, and outside the area (quieter than the land).
inline constexpr QColor map_done{255, 200, 64};
inline constexpr QColor map_answer{255, 96, 96};
inline constexpr QColor map_missed{255, 176, 176};
inline constexpr QColor map_outside{222, 222, 222};

// The faces the windows ask for, by the names they give. "system" is the
// spelling some controls use for the same face as "System".
enum class Face { Gothic, Mincho, StandardMincho, System, SystemLower };

QString face_name(Face face);

// Maps the faces onto installed families, building the toolkit's font
// database to find them. Call once the QApplication exists, before the first
// window.
void install_font_substitutions();

// The toolkit's own style with the keyboard's focus drawn plainly.
void install_focus_style(QApplication& app);
void draw_focus(QPainter& painter, const QRect& rect);
// The part of `rect` that draw_focus paints: what a control that draws its
// own focus repaints when it gains or loses it.
QRegion focus_region(const QRect& rect);
// Where `control`'s text, drawn by this style in `rect` with `flags`, changes
// its pixels when `to` takes the place of `from`; nullopt where the toolkit
// draws either itself.
// Round the glyphs that differ; round all of both texts where `whole`.
std::optional<QRegion> text_change(const QWidget* control, const QRect& rect, int flags, const QString& from,
                                   const QString& to, bool whole = false);
// A control whose texts come again and again in the same place, as a
// drill's question does: each glyph painted there is kept and copied back
// where it is painted again on the same pixels.
void keep_texts(QWidget* control);
// How far in from a control's edges the focus frame reaches, for its size.
int focus_reach(QSize size);

// A font in a face, with its point size kept as given (13.5, 8.25 …).
QFont font(Face face, double point_size, bool bold = false);
// The control's own font in another face, its size and weight kept.
void set_face(QWidget* control, Face face);

// Every font the windows use, named by what it shows.
QFont menu_font();             // the menu bars
QFont main_font();             // the main menu window
QFont marker_name_font();      // the main menu's name of the marker clicked
QFont board_status_font();     // the board's message line
QFont board_closing_font();    // the board's closing message
QFont standard_caption_font(); // the one board caption in the standard face
QFont kana_caption_font();     // the board's captions in kana
QFont question_font();         // drill (1)'s question asked with a mark
QFont name_question_font();    // drill (1)'s question asked with a name
QFont map_kana_name_font();    // the map drill's name asked in kana, in its narrow column
QFont choice_font();           // drill (1)'s names to choose from
QFont kana_choice_font();      // the same in kana
QFont status_font();           // drill (1)'s status line
QFont grade_font();            // drill (1)'s grade message
QFont missed_heading_font();   // the heading of the marks to practise, and how many more
QFont missed_name_font(bool kana);  // their names, a size smaller in kana
QFont note_font();             // the note of the mark clicked
QFont document_font();         // the about document

// A filled ground, and the text colour where one is given.
void set_back(QWidget* control, const QColor& back);
void set_colors(QWidget* control, const QColor& back, const QColor& text);
void set_text_color(QWidget* control, const QColor& text);

// A name among the answers picked out as the right one, or back to plain.
void pick_out(QWidget* button, bool picked);

// A frame, or a control on one, as a white panel with black text.
void make_panel(QWidget* control);

}  // namespace portna::style

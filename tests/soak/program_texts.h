// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/registry.h"

#include "core/seams.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

// Every text the program may put on screen: window titles, captions of
// buttons, labels, frames and menu items, and the message boxes it shows.
// Built from the shared tables and the program's own literals; the score
// lines, whose numbers change, are patterns.
namespace portna::soak {

class ProgramTexts {
public:
    // Fills the prefecture tables and the guide messages to read them, then
    // puts the shared state back to a fresh start.
    ProgramTexts();

    bool is_title(const QString& title) const { return titles_.contains(title); }
    bool is_caption(const QString& caption) const;
    bool is_note(const QString& text) const { return notes_.contains(text); }
    bool is_message(const QString& text, const QString& title, MessageIcon icon) const;

private:
    QSet<QString> titles_;
    QSet<QString> captions_;
    QSet<QString> notes_;
    // Every prefecture's display name, in both wordings.
    QSet<QString> names_;
    QSet<QString> messages_;
};

// The names of the program's windows, the main menu first.
const std::array<WindowId, window_count>& window_ids();

// The drill (1) status line: verdict, right count, wrong count, what is left.
const QRegularExpression& drill_score_line();
// The drill (1) end screen's line: right count, wrong count.
// drill (1)'s status line with its spaces left out, as the map drill's
// narrow column may break it.
const QRegularExpression& drill_score_line_words();
const QRegularExpression& drill_closing_line();
// The finishing drill's line: verdict, right count, wrong count and, from the
// 47th right answer on, what is left.
const QRegularExpression& board_score_line();

// The finishing drill's closing message.
QString board_closing_message();

}  // namespace portna::soak

// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program_texts.h"

#include "core/areas.h"
#include "core/drill_texts.h"
#include "core/tables.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace portna::soak {
namespace {

QString message_key(const QString& text, const QString& title, MessageIcon icon)
{
    return text + u'\x1f' + title + u'\x1f' + QString::number(int(icon));
}

}  // namespace

ProgramTexts::ProgramTexts()
{
    titles_ = {u"ポルテナ"_s, u"マーク調べ"_s,   u"これはどこのマークですか"_s, u"ドリル・オプション"_s,
               u"ドリル"_s,   u"オプション"_s,   u"使い方"_s,                   u"ポルテナについて"_s,
               u"地図ドリル"_s};

    captions_ = {
        QString(),
        // Menu items.
        u"メニュー (&M)"_s, u"マーク調べ"_s, u"ドリル(&1)  "_s, u"ドリル(&2)"_s, u"地図ドリル(&3)"_s, u"おわり(&E)"_s, u"使い方(&H)"_s,
        u"オプション(&O)"_s, u"PORTNA/Winについて(&A)"_s, u"もどる(&B)"_s, u"もどる (&B)"_s,
        // Buttons, check boxes, option buttons and frames.
        u"ドリル始め(&B)"_s, u"再挑戦(&N)"_s, u"かな表示"_s, u"正解を示す"_s, u"する"_s, u"３たく"_s, u"４たく"_s,
        u"５たく"_s, u"クリア目標"_s, u"間違ったら"_s, u"ＱＡの交換を"_s, u"選択肢の数"_s,
        // Labels.
        u"ポルテナ/Win1.1b"_s, u"(C) ポルテナ開発チーム"_s, u"これはどこのマークですか"_s, board_closing_message(),
        // Grades.
        u"◎◎すばらしいです◎◎"_s, u"たいへんよくできました"_s, u"◎○よくできました○◎"_s, u"○○よくできました○○"_s,
        u"あとひといきでしたね！"_s, u"もう少しがんばってね！"_s,
        // The marks to practise.
        u"まちがえたマーク"_s, u"マークをクリックすると、説明が出ます。"_s, u"マークをクリックすると、せつめいがでます。"_s,
        // The map drill.
        u"マーク"_s, u"県名"_s, u"はじめる(&S)"_s, u"まちがえた県"_s, u"まちがえたけん"_s,
    };
    for (int a = 0; a < area_count; ++a)
        captions_ << area_name(Area(a));
    for (bool names : {false, true}) {
        for (bool kana : {false, true})
            captions_ << drill_texts::map_prompt(names, kana) << drill_texts::map_kind_heading(kana)
                      << drill_texts::map_area_heading(kana);
    }
    for (int i = 0; i <= ken_last; ++i) {
        for (const QString& name : {ken_tables().ken_fullname[i], ken_tables().ken_kana[i]})
            captions_ << name << u"「"_s + name + u"」です"_s << name + u"のマークはどれですか"_s;
        messages_ << message_key(u"正解は"_s + ken_tables().ken_fullname[i] + u"ですよ"_s, u"メッセージ"_s, MessageIcon::Question)
                  << message_key(u"せいかいは"_s + ken_tables().ken_kana[i] + u"ですよ"_s, u"メッセージ"_s, MessageIcon::Question)
                  << message_key(u"正解は"_s + ken_tables().ken_name[i] + u"ですよ"_s, app_title(), MessageIcon::None);
        notes_ << ken_tables().mark_note[i] << ken_tables().mark_note_kana[i];
        captions_ << ken_tables().mark_note[i] << ken_tables().mark_note_kana[i];
        captions_ << drill_texts::tell_name(ken_tables().ken_fullname[i], false)
                  << drill_texts::tell_name(ken_tables().ken_kana[i], true)
                  << drill_texts::there_is(ken_tables().ken_fullname[i]) << drill_texts::there_is(ken_tables().ken_kana[i]);
        names_ << ken_tables().ken_fullname[i] << ken_tables().ken_kana[i];
    }
    messages_ << message_key(u"正解は○印ですよ"_s, u"メッセージ"_s, MessageIcon::Question);
    for (StudyMode mode : {StudyMode::menu, StudyMode::lookup, StudyMode::drill1, StudyMode::drill2, StudyMode::end})
        captions_ << guide_text(mode);
    captions_ << guide_text(StudyMode::map_drill, false) << guide_text(StudyMode::map_drill, true);
    captions_ << u"まえへ"_s << u"つぎへ"_s;
    for (int target = 10; target <= 47; ++target)
        captions_ << QString::number(target) + u"問"_s;
    notes_ << QString();
}

bool ProgramTexts::is_caption(const QString& caption) const
{
    // The map drill's missed: a name and its count on each line of the list.
    static const QRegularExpression missed(u"^(.+) ×[0-9]+$"_s);
    const auto is_missed = [this](const QString& line) {
        const QRegularExpressionMatch m = missed.match(line);
        return m.hasMatch() && names_.contains(m.captured(1));
    };
    if (drill_closing_line().match(caption).hasMatch())
        return true;
    if (caption.contains(u'\n')) {
        const QStringList lines = caption.split(u'\n');
        if (std::all_of(lines.begin(), lines.end(), is_missed))
            return true;
        // A line of the map drill's narrow columns, broken between its words.
        static const QRegularExpression space(u"\\s"_s);
        const QString words = QString(caption).remove(space);
        static const QRegularExpression time_words(u"^(ベスト)?タイム([0-9]+(分|ふん))?[0-9]+(秒|びょう)$"_s);
        return std::any_of(captions_.begin(), captions_.end(), [&](QString c) { return c.remove(space) == words; })
            || drill_score_line_words().match(words).hasMatch() || time_words.match(words).hasMatch();
    }
    static const QRegularExpression time(u"^(ベスト)?タイム ([0-9]+(分|ふん))?[0-9]+(秒|びょう)$"_s);
    return captions_.contains(caption) || is_missed(caption) || time.match(caption).hasMatch() || drill_score_line().match(caption).hasMatch()
        || board_score_line().match(caption).hasMatch();
}

bool ProgramTexts::is_message(const QString& text, const QString& title, MessageIcon icon) const
{
    return messages_.contains(message_key(text, title, icon));
}

const std::array<WindowId, window_count>& window_ids()
{
    static constexpr std::array<WindowId, window_count> ids = {WindowId::dr_menu, WindowId::sum, WindowId::op_drill,
                                                               WindowId::PRG,     WindowId::op_menu, WindowId::help,
                                                               WindowId::about,   WindowId::map_drill};
    return ids;
}

const QRegularExpression& drill_score_line()
{
    static const QRegularExpression line(u"^(当たり|はずれ)!\\(○･･･ ([0-9]+)コ ×･･･ ([0-9]+)コ\\) {19}あと ([0-9]+)コ$"_s);
    return line;
}

const QRegularExpression& drill_score_line_words()
{
    static const QRegularExpression line(u"^(当たり|はずれ)!\\(○･･･([0-9]+)コ×･･･([0-9]+)コ\\)あと([0-9]+)コ$"_s);
    return line;
}

const QRegularExpression& drill_closing_line()
{
    // On one line, or on two between the counts where one is too narrow.
    static const QRegularExpression line(u"^○･･･ ([0-9]+)コ(?:  |\n)×･･･ ([0-9]+)コでした。$"_s);
    return line;
}

const QRegularExpression& board_score_line()
{
    static const QRegularExpression line(u"^(当たり|はずれ)!\\(○･･･ ([0-9]+)コ ×･･･ ([0-9]+)コ\\)(?:･･･あと ([0-9]+)コ)?$"_s);
    return line;
}

QString board_closing_message() { return u"おめでとう。たいへんよくできました。"_s; }

}  // namespace portna::soak

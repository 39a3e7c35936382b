// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/drill_texts.h"

using namespace Qt::StringLiterals;

namespace portna::drill_texts {

QString verdict(bool right) { return right ? u"当たり"_s : u"はずれ"_s; }

QString counts(bool right, int right_count, int wrong_count)
{
    // One pass over the pattern: a drill makes three of these at every answer.
    return u"%1!(○･･･ %2コ ×･･･ %3コ)"_s.arg(verdict(right), QString::number(right_count), QString::number(wrong_count));
}

QString score_line(bool right, int right_count, int wrong_count, int rest)
{
    return counts(right, right_count, wrong_count) + u"                   あと "_s + QString::number(rest) + u"コ"_s;
}

QString final_line(bool right, int right_count, int wrong_count, bool with_rest, int rest)
{
    QString line = counts(right, right_count, wrong_count);
    if (with_rest)
        line += u"･･･あと %1コ"_s.arg(rest);
    return line;
}

QString closing(int right_count, int wrong_count)
{
    return u"○･･･ %1コ  ×･･･ %2コでした。"_s.arg(right_count).arg(wrong_count);
}

QString answered_line(bool right, int right_count, int wrong_count, int rest)
{
    return rest <= 0 ? closing(right_count, wrong_count) : score_line(right, right_count, wrong_count, rest);
}

QString final_closing() { return u"おめでとう。たいへんよくできました。"_s; }

QString tell_name(const QString& name, bool kana)
{
    return (kana ? u"せいかいは%1ですよ"_s : u"正解は%1ですよ"_s).arg(name);
}

QString tell_circled() { return u"正解は○印ですよ"_s; }

QString ask_mark() { return u"これはどこのマークですか"_s; }

QString ask_name(const QString& name) { return u"%1のマークはどれですか"_s.arg(name); }

QString grade_message(int grade)
{
    if (grade >= 10)
        return u"◎◎すばらしいです◎◎"_s;
    if (grade == 9)
        return u"たいへんよくできました"_s;
    if (grade == 8)
        return u"◎○よくできました○◎"_s;
    if (grade == 7)
        return u"○○よくできました○○"_s;
    if (grade >= 3)
        return u"あとひといきでしたね！"_s;
    return u"もう少しがんばってね！"_s;
}

QString missed_heading() { return u"まちがえたマーク"_s; }

QString missed_page(bool on) { return on ? u"つぎへ"_s : u"まえへ"_s; }

QString missed_hint(bool kana)
{
    return kana ? u"マークをクリックすると、せつめいがでます。"_s : u"マークをクリックすると、説明が出ます。"_s;
}

QString map_prompt(bool names, bool kana)
{
    if (names)
        return kana ? u"このけんは ちずの どこですか"_s : u"この県は地図のどこですか"_s;
    return kana ? u"このマークのけんは ちずの どこですか"_s : u"このマークの県は地図のどこですか"_s;
}

QString there_is(const QString& name) { return u"そこは%1です"_s.arg(name); }

namespace {

// Whole seconds, as 「2分13秒」; under a minute the seconds alone.
QString minutes_seconds(std::int64_t ms, bool kana)
{
    const std::int64_t seconds = ms / 1000;
    const QString s = (kana ? u"%1びょう"_s : u"%1秒"_s).arg(seconds % 60);
    if (seconds < 60)
        return s;
    return (kana ? u"%1ふん"_s : u"%1分"_s).arg(seconds / 60) + s;
}

}  // namespace

QString drill_time(std::int64_t ms, bool kana) { return u"タイム "_s + minutes_seconds(ms, kana); }

QString best_time(std::int64_t ms, bool kana) { return u"ベストタイム "_s + minutes_seconds(ms, kana); }

QString map_kind_heading(bool kana) { return kana ? u"もんだい"_s : u"問題"_s; }

QString map_area_heading(bool kana) { return kana ? u"ちほう"_s : u"地方"_s; }

QString map_missed_heading(bool kana) { return kana ? u"まちがえたけん"_s : u"まちがえた県"_s; }

QString map_missed_line(const QString& name, int count) { return u"%1 ×%2"_s.arg(name).arg(count); }

}  // namespace portna::drill_texts

// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/style.h"

#include "core/button_faces.h"
#include "core/device_pixels.h"
#include "core/laid_out_text.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QStringList>
#include <QWidget>
#include <QtGui/private/qfontdatabase_p.h>
#include <QtGui/qpa/qplatformfontdatabase.h>
#include <algorithm>
#include <optional>
#include <span>
#include <vector>

using namespace Qt::StringLiterals;

namespace portna::style {

namespace {

// The property that marks a control whose texts are kept (keep_texts).
constexpr char kept_texts[] = "portna_kept_texts";

// One of the base style's icons, asked of it when it is first drawn or
// measured: reading the toolkit's own icon files looks through the image
// plugins, which no window needs otherwise.
class IconWhenDrawn final : public QIconEngine {
public:
    IconWhenDrawn(const QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QIconEngine* clone() const override { return new IconWhenDrawn(*this); }

private:
    const QIcon& icon()
    {
        if (!made_)
            made_ = style_ ? style_->standardIcon(which_) : QIcon();
        return *made_;
    }

    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    std::optional<QIcon> made_;
};

// A child looking for a button must see at once where the keyboard is.
class FocusStyle final : public QProxyStyle {
public:
    // The menu bar's button for the items that do not fit, made with every
    // menu bar and shown where a menu is too wide for its window: its icon is
    // read only if it is.
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which == SP_ToolBarHorizontalExtensionButton && !option)
            return QIcon(new IconWhenDrawn(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // The toolkit keeps a button's drawn face by its palette's identity,
        // and every control holds its own copy of its window's colours: the
        // same face would be drawn again for each of a board's 47 buttons
        // and kept 47 times. Drawn with one palette for all alike, it is
        // drawn once and shared.
        const auto* button = element == CE_PushButton ? qstyleoption_cast<const QStyleOptionButton*>(option) : nullptr;
        if (!button) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionButton alike = *button;
        alike.palette = palette_alike(button->palette);
        // The answers a child is given come again and again on the same faces.
        const bool answer = widget && widget->inherits("portna::AnswerButton");
        // Over the face and the caption: the toolkit's focus frame inside, ours round it.
        const auto frame = [&](QPainter& p) {
            QStyleOptionFocusRect inner;
            inner.QStyleOption::operator=(alike);
            inner.rect = subElementRect(SE_PushButtonFocusRect, &alike, widget);
            drawPrimitive(PE_FrameFocusRect, &inner, &p, widget);
            draw_focus(p, option->rect);
        };
        if (answer && insides_.paint(*painter, alike, faces_, frame))
            return;
        QProxyStyle::drawControl(element, &alike, painter, widget);
        if (option->state & State_HasFocus)
            draw_focus(*painter, option->rect);
        if (answer)
            insides_.keep(*painter, alike, faces_);
    }
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole role) const override
    {
        // Disabled text is drawn the toolkit's way, etched or dithered.
        if (!enabled || role == QPalette::NoRole) {
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
            return;
        }
        const QPen pen = painter->pen();
        painter->setPen(QPen(palette.brush(role), pen.widthF()));
        // The names a child answers with come again and again on the same faces.
        const QPaintDevice* device = painter->device();
        const auto* control = device && device->devType() == QInternal::Widget ? static_cast<const QWidget*>(device) : nullptr;
        const bool keep = control && (control->inherits("portna::AnswerButton") || control->property(kept_texts).toBool());
        const bool drawn = texts_.draw(*painter, rect, flags, text, keep);
        painter->setPen(pen);
        if (!drawn)
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_FrameFocusRect) {
            // Round a check box's or an option button's text with room to
            // spare, never across its letters.
            QRect r = option->rect;
            const bool check = widget && widget->inherits("QCheckBox");
            if (check || (widget && widget->inherits("QRadioButton"))) {
                const int m = focus_width + 1;
                QStyleOptionButton box;
                box.initFrom(widget);
                const QRect indicator = subElementRect(check ? SE_CheckBoxIndicator : SE_RadioButtonIndicator, &box, widget);
                r = r.adjusted(-m, -m, m, m) & widget->rect();
                r.setLeft(std::max(r.left(), indicator.right() + 1));
            }
            draw_focus(*painter, r);
            return;
        }
        if (element == PE_PanelButtonCommand
            && faces_.paint(*painter, *option, [&](QPainter& p, const QStyleOption& o) {
                   QProxyStyle::drawPrimitive(element, &o, &p, widget);
               }))
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // The toolkit draws the boxes light grey on white: a child must see them on the panels.
        if (element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing, element == PE_IndicatorRadioButton);
            painter->setPen(QPen(indicator_line, 1));
            painter->setBrush(Qt::NoBrush);
            const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
            if (element == PE_IndicatorCheckBox)
                painter->drawRect(box);
            else
                painter->drawEllipse(box);
            painter->restore();
        }
    }

    std::optional<QRegion> text_change(const QWidget* control, const QRect& rect, int flags, const QString& from,
                                       const QString& to, bool whole) const
    {
        return texts_.changed(control->font(), *control, rect, flags, control->layoutDirection(), from, to,
                              whole ? LaidOutTexts::Extent::whole : LaidOutTexts::Extent::glyphs);
    }

private:
    // The one palette kept for each set of colours the buttons are drawn
    // with (a few: each window's ground); the colour group stays the
    // control's own.
    QPalette palette_alike(const QPalette& palette) const
    {
        constexpr std::size_t most = 16;
        // Each control's copy keeps its key while its colours stay; comparing
        // every colour of two palettes is what a button's paint would cost.
        auto seen = std::ranges::find(seen_, palette.cacheKey(), &Seen::key);
        if (seen == seen_.end()) {
            auto kept = std::ranges::find(palettes_, palette);
            if (kept == palettes_.end()) {
                if (palettes_.size() == most)
                    return palette;
                kept = palettes_.insert(palettes_.end(), palette);
            }
            if (seen_.size() == 4 * most)
                seen_.clear();
            seen = seen_.insert(seen_.end(), Seen{palette.cacheKey(), std::size_t(kept - palettes_.begin())});
        }
        QPalette alike = palettes_[seen->kept];
        alike.setCurrentColorGroup(palette.currentColorGroup());
        return alike;
    }

    mutable LaidOutTexts texts_;
    mutable ButtonFaces faces_;
    mutable ButtonInsides insides_;
    mutable std::vector<QPalette> palettes_;
    struct Seen {
        qint64 key;
        std::size_t kept;
    };
    mutable std::vector<Seen> seen_;
};

}  // namespace

std::optional<QRegion> text_change(const QWidget* control, const QRect& rect, int flags, const QString& from,
                                   const QString& to, bool whole)
{
    const auto* focus_style = dynamic_cast<const FocusStyle*>(control->style());
    if (!focus_style)
        return std::nullopt;
    return focus_style->text_change(control, rect, flags, from, to, whole);
}

void keep_texts(QWidget* control) { control->setProperty(kept_texts, true); }

void install_focus_style(QApplication& app) { app.setStyle(new FocusStyle); }

int focus_reach(QSize size)
{
    // On a control as low as a board button or as small as a map marker the
    // frame takes the place of its border and leaves the text or the picture in sight.
    return std::min(size.width(), size.height()) < 28 ? 2 : focus_width + 1;
}

namespace {

// The rectangle the focus frame runs round, and how wide it is.
struct FocusFrame {
    QRect r;
    int w;
};

FocusFrame focus_frame(const QRect& rect)
{
    const bool small = focus_reach(rect.size()) < focus_width + 1;
    return {small ? rect : rect.adjusted(1, 1, -1, -1), small ? 2 : focus_width};
}

}  // namespace

QRegion focus_region(const QRect& rect)
{
    const auto [r, w] = focus_frame(rect);
    return QRegion(r) - QRegion(r.adjusted(w, w, -w, -w));
}

void draw_focus(QPainter& painter, const QRect& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto [r, w] = focus_frame(rect);
    fill_solid(painter, QRect(r.left(), r.top(), r.width(), w), focus);
    fill_solid(painter, QRect(r.left(), r.bottom() - w + 1, r.width(), w), focus);
    fill_solid(painter, QRect(r.left(), r.top(), w, r.height()), focus);
    fill_solid(painter, QRect(r.right() - w + 1, r.top(), w, r.height()), focus);
    painter.restore();
}

QString face_name(Face face)
{
    switch (face) {
    case Face::Gothic: return u"ＭＳ ゴシック"_s;
    case Face::Mincho: return u"ＭＳ 明朝"_s;
    case Face::StandardMincho: return u"標準明朝"_s;
    case Face::System: return u"System"_s;
    case Face::SystemLower: return u"system"_s;
    }
    return {};
}

namespace {

// The face becomes another name of the first installed family standing for
// it, as fontconfig's names in other languages are: the toolkit then finds
// the face at once, instead of first looking up fallback fonts for a name no
// font has. A family that really has the face's name keeps it.
void name_installed_family(const QString& face, const QStringList& substitutes)
{
    const QFontDatabasePrivate* fonts = QFontDatabasePrivate::ensureFontDatabase();
    const std::span families(fonts->families, fonts->count);
    const auto named = [&](const QString& name) {
        return std::ranges::find_if(families, [&](const QtFontFamily* f) { return f->matchesFamilyName(name); });
    };
    if (named(face) != families.end())
        return;
    for (const QString& substitute : substitutes) {
        if (const auto found = named(substitute); found != families.end()) {
            QPlatformFontDatabase::registerAliasToFontFamily((*found)->name, face);
            return;
        }
    }
}

}  // namespace

void install_font_substitutions()
{
    // The gothic stands for a fixed-pitch face, so that the document's columns line up.
    const QStringList gothic{u"IPAGothic"_s, u"Noto Sans Mono CJK JP"_s, u"VL Gothic"_s};
    const QStringList mincho{u"IPAMincho"_s, u"Noto Serif CJK JP"_s};
    const QStringList system{u"IPAGothic"_s, u"Noto Sans CJK JP"_s};
    const std::pair<Face, const QStringList&> table[] = {
        {Face::Gothic, gothic},       {Face::Mincho, mincho},        {Face::StandardMincho, mincho},
        {Face::System, system},       {Face::SystemLower, system},
    };
    for (const auto& [face, substitutes] : table) {
        QFont::insertSubstitutions(face_name(face), substitutes);
        name_installed_family(face_name(face), substitutes);
    }
}

QFont font(Face face, double point_size, bool bold)
{
    QFont f(face_name(face));
    f.setPointSizeF(point_size);
    f.setBold(bold);
    return f;
}

void set_face(QWidget* control, Face face)
{
    QFont f = control->font();
    f.setFamily(face_name(face));
    control->setFont(f);
}

QFont menu_font() { return font(Face::System, 9); }
QFont main_font() { return font(Face::Gothic, 13.5); }
QFont marker_name_font() { return font(Face::System, 13.5, true); }
QFont board_status_font() { return font(Face::Mincho, 13.5, true); }
QFont board_closing_font() { return font(Face::Gothic, 18, true); }
QFont standard_caption_font() { return font(Face::StandardMincho, 13.5); }
QFont kana_caption_font() { return font(Face::Gothic, 8.25); }
QFont question_font() { return font(Face::Gothic, 18); }
QFont name_question_font() { return font(Face::Gothic, 14, true); }
// The longest reading, six letters, on one line in the column beside the map.
QFont map_kana_name_font() { return font(Face::Gothic, 12, true); }
// One face for the whole array, so that no name stands out from the others.
QFont choice_font() { return font(Face::Gothic, 13.5); }
QFont kana_choice_font() { return font(Face::Gothic, 9.75); }
QFont status_font() { return font(Face::System, 13.5); }
QFont grade_font() { return font(Face::Gothic, 18); }
QFont missed_heading_font() { return font(Face::Gothic, 12, true); }
// A reading takes up to six letters: a size smaller lets two stand side by side.
QFont missed_name_font(bool kana) { return font(Face::Gothic, kana ? 8.25 : 9); }
QFont note_font() { return font(Face::Gothic, 9); }
QFont document_font() { return font(Face::Gothic, 9); }

void set_colors(QWidget* control, const QColor& back, const QColor& text)
{
    control->setAutoFillBackground(true);
    QPalette p = control->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, text);
    control->setPalette(p);
}

void set_back(QWidget* control, const QColor& back)
{
    set_colors(control, back, control->palette().color(QPalette::WindowText));
}

void set_text_color(QWidget* control, const QColor& text)
{
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, text);
    control->setPalette(p);
}

void pick_out(QWidget* button, bool picked)
{
    QPalette p = button->palette();
    p.setColor(QPalette::ButtonText, picked ? red : QApplication::palette(button).color(QPalette::ButtonText));
    button->setPalette(p);
    QFont f = button->font();
    f.setBold(picked);
    button->setFont(f);
}

void make_panel(QWidget* control)
{
    set_colors(control, white, Qt::black);
    QPalette p = control->palette();
    p.setColor(QPalette::Button, white);
    control->setPalette(p);
}

}  // namespace portna::style

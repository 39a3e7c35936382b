// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/controls.h"

#include "core/device_pixels.h"
#include "core/style.h"
#include "core/twips.h"
#include "core/work_ahead.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>

#include <vector>

namespace portna {

ImageControl::ImageControl(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::NoFocus); }

void ImageControl::set_picture(const Picture& picture)
{
    picture_ = picture;
    update();
}

QRectF on_device(const QRect& in_window, qreal ratio)
{
    return {QPointF(in_window.topLeft()) * ratio, QSizeF(in_window.size()) * ratio};
}

QRect ImageControl::picture_rect(const Picture& picture) const
{
    const QRect inside = border_ ? inside_border(rect()) : rect();
    return stretch_ ? inside : QRect(inside.topLeft(), picture.size());
}

PictureAt ImageControl::shown_at(const Picture& picture) const
{
    return {picture, on_device(picture_rect(picture).translated(mapTo(window(), QPoint())), devicePixelRatioF())};
}

void ImageControl::set_stretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

void ImageControl::set_focusable(bool focusable)
{
    setFocusPolicy(focusable ? Qt::TabFocus : Qt::NoFocus);
}

void ImageControl::set_border(bool border)
{
    border_ = border;
    update();
}

void draw_border(QPainter& painter, const QRect& r)
{
    // Filled rather than stroked: a pen's line straddles the edge and, at a
    // device pixel ratio of 2, would cover a row of the picture's pixels.
    const QColor black(Qt::black);
    fill_solid(painter, QRect(r.left(), r.top(), r.width(), 1), black);
    fill_solid(painter, QRect(r.left(), r.bottom(), r.width(), 1), black);
    fill_solid(painter, QRect(r.left(), r.top(), 1, r.height()), black);
    fill_solid(painter, QRect(r.right(), r.top(), 1, r.height()), black);
}

void ImageControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!picture_.isNull()) {
        // Copied one to one onto the device pixels, made for exactly this
        // place: nothing is scaled while painting.
        const QTransform to_device = painter.deviceTransform();
        painter.save();
        painter.setWorldTransform(to_device.inverted());
        picture_.paint(painter, to_device.mapRect(QRectF(picture_rect(picture_))),
                       to_device.mapRect(QRectF(event->rect())).toAlignedRect());
        painter.restore();
    }
    if (border_)
        draw_border(painter, rect());
    if (hasFocus())
        style::draw_focus(painter, rect());
}

void prepare_marks(std::span<ImageControl* const> controls)
{
    std::vector<PictureAt> shown;
    for (const ImageControl* control : controls) {
        for (int k = 0; k < mark_count; ++k)
            shown.push_back(control->shown_at(mark_picture(k)));
    }
    prepare_pictures(shown);
}

void keep_clear_of(QWidget* below, const QWidget* above)
{
    const QRect covered = above->isVisibleTo(above->parentWidget()) ? above->geometry().translated(-below->pos()) : QRect();
    const QRegion own = QRegion(below->rect()) - covered;
    if (own == QRegion(below->rect()))
        below->clearMask();
    else if (own != below->mask())
        below->setMask(own);
}

namespace {

// Does what would repaint all of a control for a new text, and leaves the
// repaint to the caller, which knows where the text changes.
template <typename Change>
void without_repaint(QWidget* control, Change change)
{
    control->setAttribute(Qt::WA_UpdatesDisabled);
    change();
    control->setAttribute(Qt::WA_UpdatesDisabled, false);
}

// Where the pixels of a label of plain text change from `before` to `text`;
// none where the label is to be repainted whole.
std::optional<QRegion> text_change(const QLabel* label, const QString& before, const QString& text)
{
    // The label's text as it paints it: plain, left to right, in its contents
    // rectangle (no frame, so no indent), aligned and wrapped as it is set.
    const bool plain = label->textFormat() == Qt::PlainText
                    || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(before) && !Qt::mightBeRichText(text));
    if (!plain || !label->isVisible() || !label->updatesEnabled() || label->frameWidth() != 0 || label->margin() != 0
        || label->indent() > 0 || label->buddy() || text.isRightToLeft() || before.isRightToLeft())
        return std::nullopt;
    const int flags = QStyle::visualAlignment(Qt::LeftToRight, label->alignment()) | Qt::TextExpandTabs
                    | (label->wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextForceLeftToRight;
    return style::text_change(label, label->contentsRect(), flags, before, text);
}

// The texts a label may show next, laid out, and where each would change
// the label worked out, once the window has been painted and the program is
// waiting again.
class TextsAhead final : public QObject {
public:
    explicit TextsAhead(QLabel* label) : QObject(label), label_(label), ahead_(this, [this] { work_out(); }) {}

    void expect(std::vector<QString> texts, TextShape shape)
    {
        texts_ = std::move(texts);
        shape_ = std::move(shape);
        changes_.clear();
        if (!texts_.empty())
            ahead_.ask();
    }

    // `text` as shaped ahead, while the label is as it was then; nullopt
    // where it was not.
    std::optional<QString> shaped(const QString& text) const
    {
        for (const Change& c : changes_) {
            if (c.given == text && unchanged(c))
                return c.to;
        }
        return std::nullopt;
    }

    // Where the label changes for `text`, as worked out ahead, while the
    // label is as it was then; nullopt where it was not.
    std::optional<std::optional<QRegion>> change_to(const QString& text) const
    {
        for (const Change& c : changes_) {
            if (c.to == text && c.from == label_->text() && unchanged(c) && c.alignment == label_->alignment()
                && c.wrap == label_->wordWrap())
                return c.region;
        }
        return std::nullopt;
    }

private:
    void work_out()
    {
        changes_.clear();
        for (const QString& text : texts_) {
            const QString to = shape_ ? shape_(text) : text;
            changes_.push_back({label_->text(), text, to, label_->font(), label_->contentsRect(), label_->devicePixelRatioF(),
                                label_->alignment(), label_->wordWrap(), text_change(label_, label_->text(), to)});
        }
        texts_.clear();
    }

    struct Change {
        QString from;
        QString given;
        QString to;
        QFont font;
        QRect rect;
        qreal ratio;
        Qt::Alignment alignment;
        bool wrap;
        std::optional<QRegion> region;
    };

    // What shaping a text and where it changes the label depend on.
    bool unchanged(const Change& c) const
    {
        return c.font == label_->font() && c.rect == label_->contentsRect() && c.ratio == label_->devicePixelRatioF();
    }

    QLabel* label_;
    std::vector<QString> texts_;
    TextShape shape_;
    std::vector<Change> changes_;
    WorkAhead ahead_;
};

TextsAhead* texts_ahead(const QLabel* label)
{
    for (QObject* child : label->children()) {
        if (auto* ahead = dynamic_cast<TextsAhead*>(child))
            return ahead;
    }
    return nullptr;
}

}  // namespace

void set_text(QLabel* label, const QString& text)
{
    const QString before = label->text();
    if (text == before)
        return;
    const TextsAhead* ahead = texts_ahead(label);
    const std::optional<std::optional<QRegion>> known = ahead ? ahead->change_to(text) : std::nullopt;
    const std::optional<QRegion> changed = known ? *known : text_change(label, before, text);
    if (!changed) {
        label->setText(text);
        return;
    }
    without_repaint(label, [&] { label->setText(text); });
    label->update(*changed);
}

void set_text(QLabel* label, const QString& text, const TextShape& shape)
{
    const TextsAhead* ahead = texts_ahead(label);
    const std::optional<QString> known = ahead ? ahead->shaped(text) : std::nullopt;
    set_text(label, known ? *known : shape(text));
}

void expect_texts(QLabel* label, std::vector<QString> texts, TextShape shape)
{
    TextsAhead* ahead = texts_ahead(label);
    if (!ahead)
        ahead = new TextsAhead(label);
    ahead->expect(std::move(texts), std::move(shape));
}

void ImageControl::mousePressEvent(QMouseEvent* event)
{
    emit mouse_down(event->button());
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ImageControl::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_) {
        event->ignore();
        return;
    }
    pressed_ = false;
    event->accept();
    if (hitButton(event->position().toPoint()))
        emit clicked();
}

AnswerButton::AnswerButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void AnswerButton::set_caption(const QString& caption)
{
    const QString before = text();
    if (caption == before)
        return;
    // Where and how the style draws the caption of a button that is up.
    QStyleOptionButton option;
    initStyleOption(&option);
    std::optional<QRegion> changed;
    if (isVisible() && updatesEnabled() && !isDown() && !isChecked() && option.icon.isNull() && !menu()) {
        const int flags = Qt::AlignCenter | Qt::TextShowMnemonic
                        | (style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this) ? 0 : Qt::TextHideMnemonic);
        // All of the new caption, so that it is painted from its kept pixels
        // where it was shown on this face before.
        changed = style::text_change(this, style()->subElementRect(QStyle::SE_PushButtonContents, &option, this), flags,
                                     before, caption, true);
    }
    if (!changed) {
        setText(caption);
        return;
    }
    without_repaint(this, [&] { setText(caption); });
    update(*changed);
}

void AnswerButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !hitButton(event->position().toPoint())) {
        QPushButton::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    // setDown only asks for a paint pass; the press QPushButton handles paints at once.
    setDown(true);
    event->accept();
}

void AnswerButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_) {
        QPushButton::mouseMoveEvent(event);
        return;
    }
    setDown(hitButton(event->position().toPoint()));
    event->accept();
}

void AnswerButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_) {
        QPushButton::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    const bool click = isDown();
    setDown(false);
    event->accept();
    if (click)
        emit clicked();
}

void ImageControl::press(Qt::MouseButton button)
{
    emit mouse_down(button);
    if (button == Qt::LeftButton)
        click();
}

void ImageControl::keyPressEvent(QKeyEvent* event)
{
    if (mouse_keys_ && !(event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))) {
        switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Plus: press(Qt::LeftButton); return;
        case Qt::Key_Minus: press(Qt::RightButton); return;
        default: break;
        }
    }
    QAbstractButton::keyPressEvent(event);
}

void ImageControl::focusInEvent(QFocusEvent* event)
{
    QAbstractButton::focusInEvent(event);
    emit focus_in();
}

PictureBox::PictureBox(QWidget* parent) : ImageControl(parent) { set_border(true); }

void PictureBox::set_picture(const Picture& picture)
{
    ImageControl::set_picture(picture);
    const QSize size = picture.size();
    Twips g = twips_of(this);
    g.width = to_twips(size.width() + 2);
    g.height = to_twips(size.height() + 2);
    place(this, g);
}

QWidget* PictureBox::inside()
{
    if (!inside_) {
        inside_ = new QWidget(this);
        inside_->setGeometry(inside_border(rect()));
    }
    return inside_;
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    if (inside_)
        inside_->setGeometry(inside_border(rect()));
    ImageControl::resizeEvent(event);
}

ShapeControl::ShapeControl(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void ShapeControl::set_color(const QColor& color)
{
    color_ = color;
    update();
}

void ShapeControl::set_line_width(int pixels)
{
    line_width_ = pixels;
    update();
}

void ShapeControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color_, line_width_));
    painter.setBrush(Qt::NoBrush);
    const qreal inset = line_width_ / 2.0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (kind_ == Kind::Circle) {
        const qreal d = qMin(box.width(), box.height());
        painter.drawEllipse(QRectF(box.center().x() - d / 2, box.center().y() - d / 2, d, d));
    } else {
        const qreal r = qMin(box.width(), box.height()) / 4;
        painter.drawRoundedRect(box, r, r);
    }
}

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

void ScrollBar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down: triggerAction(SliderSingleStepAdd); break;
    case Qt::Key_Left:
    case Qt::Key_Up: triggerAction(SliderSingleStepSub); break;
    default: QScrollBar::keyPressEvent(event); return;
    }
    event->accept();
}

void ScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        style::draw_focus(painter, rect());
    }
}

}  // namespace portna

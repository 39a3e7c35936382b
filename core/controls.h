// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/pictures.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include <functional>
#include <span>
#include <vector>
class QLabel;
class QPainter;

// The few controls Qt has no exact counterpart for.
namespace portna {

// What a picture with the one-pixel border round it (draw_border) leaves
// for the picture.
inline QRect inside_border(const QRect& box) { return box.adjusted(1, 1, -1, -1); }

// A rectangle of a window's own pixels on the window's device, as the window
// paints its controls: moved to its place, then scaled by the device's ratio.
QRectF on_device(const QRect& in_window, qreal ratio);

// A picture that takes clicks and mouse presses: stretched into its box, or
// shown at its size on screen from the top-left, copied one to one at the
// device pixels it covers. It looks the same pressed, so a click paints
// nothing but what it changes. It takes the focus only from the keyboard,
// where a child chooses it as an answer, and then shows the focus plainly.
class ImageControl : public QAbstractButton {
    Q_OBJECT

public:
    explicit ImageControl(QWidget* parent = nullptr);

    virtual void set_picture(const Picture& picture);
    const Picture& picture() const { return picture_; }
    // The device pixels this control would show `picture` with in its window,
    // for making it before it is shown (prepare_pictures).
    PictureAt shown_at(const Picture& picture) const;
    void set_stretch(bool stretch);
    bool stretch() const { return stretch_; }
    void set_border(bool border);
    bool border() const { return border_; }
    void set_focusable(bool focusable);
    // What a press of that mouse button does: mouse_down, and for the left
    // button the click after it.
    void press(Qt::MouseButton button);
    // The keyboard stands for the mouse: Space (and Enter, core/keyboard.h)
    // the left button, + the left button and - the right one.
    void set_mouse_keys(bool on) { mouse_keys_ = on; }

signals:
    // Any mouse button going down, before the click of a left button.
    void mouse_down(Qt::MouseButton button);
    void focus_in();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

    Picture picture_;

private:
    bool pressed_ = false;
    QRect picture_rect(const Picture& picture) const;

    bool stretch_ = false;
    bool border_ = false;
    bool mouse_keys_ = false;
};

// A button a child answers with: drawn pressed and released with the next
// paint pass rather than at once, so that a click and the question it brings
// are painted together; a click leaves the focus where the keyboard put it.
class AnswerButton final : public QPushButton {
    Q_OBJECT

public:
    explicit AnswerButton(const QString& caption, QWidget* parent = nullptr);
    // A new caption, repainting only round the glyphs that differ (set_text).
    void set_caption(const QString& caption);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// Every mark made at the size each of these controls shows marks with, for
// the controls that show a new mark on every click.
void prepare_marks(std::span<ImageControl* const> controls);

// Where `above`, shown, stands over part of `below`, its sibling, `below` gives
// that part up, so that a change of either no longer repaints the other. For
// a part where `below` draws nothing but the window's background: the screen
// stays the same. With `above` hidden or apart, `below` is whole again.
void keep_clear_of(QWidget* below, const QWidget* above);

// A new text for a label of plain text, repainting only where its glyphs
// differ from the old one's: a count that goes up repaints its digits.
void set_text(QLabel* label, const QString& text);
// How a label shows the texts it is given, where not as they stand: broken
// into its lines, say.
using TextShape = std::function<QString(const QString&)>;
// set_text with `text` as `shape` makes it, shaped ahead where it was expected.
void set_text(QLabel* label, const QString& text, const TextShape& shape);
// The texts a label may be given next with set_text, shaped and laid out once
// the window has been painted, while the child thinks: the change to one of
// them then finds its layout made.
void expect_texts(QLabel* label, std::vector<QString> texts, TextShape shape = {});

// A picture box that sizes itself to its picture's size on screen (its
// device-independent size) plus a one-pixel border; its top-left corner stays
// where it is.
// The one-pixel black border round a picture, just inside `rect`.
void draw_border(QPainter& painter, const QRect& rect);

class PictureBox : public ImageControl {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);
    void set_picture(const Picture& picture) override;
    // Parent for controls placed on the picture: positions are inside the border.
    QWidget* inside();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* inside_ = nullptr;
};

// An outline (circle or rounded rectangle); the mouse passes through it.
class ShapeControl : public QWidget {
    Q_OBJECT

public:
    enum class Kind { Circle, RoundedRectangle };
    ShapeControl(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    void set_color(const QColor& color);
    QColor color() const { return color_; }
    void set_line_width(int pixels);
    int line_width() const { return line_width_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    QColor color_ = Qt::black;
    int line_width_ = 1;
};

// A horizontal scroll bar that a child reads from the smallest at the left to
// the largest at the right: Right and Down raise it, Left and Up lower it.
class ScrollBar final : public QScrollBar {
    Q_OBJECT

public:
    explicit ScrollBar(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The toolkit draws no focus on a scroll bar.
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace portna

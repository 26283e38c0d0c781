#pragma once

#include <QKeySequence>
#include <QList>
#include <QWidget>

class QShortcut;

namespace controls {

// A control that clicks like the classic desktop's: a left press on it, then the
// release inside it. Whether the press that completes a double click counts as a
// press is the subclass's choice.
class ClickableControl : public QWidget {
    Q_OBJECT

public:
    explicit ClickableControl(QWidget* parent, bool doubleClickPresses);

    // Clicks the control: the one entry of a click by mouse, by key or by an assistive
    // tool's press action. What the click raises is reported here, in the error box.
    void click();

    // Keys that click the control from anywhere in its window, through click(). The
    // toolkit leaves them to the active window and to a shown, enabled control; a held
    // key clicks once.
    void setClickKeys(const QList<QKeySequence>& keys);
    // The first of them as assistive technology names it ("E", "1"); empty without keys.
    QString clickKeyName() const;

    // Called whenever a control is shown or hidden: the widgets it lies over came into
    // or out of view. Set once, by the accessibility layer; none by default.
    using VisibilityObserver = void (*)(QWidget* control);
    static void observeVisibility(VisibilityObserver observer);

signals:
    void clicked();

protected:
    bool isPressedDown() const { return pressed_ && underMouse_; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void press(QMouseEvent* event);

    bool doubleClickPresses_;
    QList<QShortcut*> shortcuts_;
    bool pressed_ = false;
    bool underMouse_ = false; // of a press still held: each press sets it
};

} // namespace controls

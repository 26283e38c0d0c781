#pragma once

#include "ClickableControl.h"

#include <QColor>

namespace controls {

// A door cover: a flat panel with a one-pixel raised bevel, filled with its colour
// and captioned in the middle. It looks the same enabled or disabled, and the
// second press of a double click does not click it.
class CoverPanel : public ClickableControl {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    explicit CoverPanel(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QColor color() const { return color_; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    QColor color_;
};

} // namespace controls

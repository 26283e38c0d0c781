#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

#include <functional>

namespace controls {

// A form: a top-level window built from a layout, as the game's main window is. It carries
// what its layout says of the window itself (its designed place on the screen and its
// colour), and it lets its labels put off fitting their texts while it is being built.
class Form : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPoint designedPosition READ designedPosition WRITE setDesignedPosition)
    Q_PROPERTY(QColor windowColor READ windowColor WRITE setWindowColor)

public:
    explicit Form(QWidget* parent = nullptr);

    QPoint designedPosition() const { return designedPosition_; }
    void setDesignedPosition(QPoint place) { designedPosition_ = place; }
    QColor windowColor() const { return windowColor_; }
    void setWindowColor(const QColor& color) { windowColor_ = color; }

    // Whether its labels put off fitting their texts now (see buildThenFitLabels).
    bool fittingDeferred() const { return fittingDeferrals_ > 0; }

private:
    friend void buildThenFitLabels(Form* form, const std::function<void()>& build);

    QPoint designedPosition_;
    QColor windowColor_;
    int fittingDeferrals_ = 0;
};

} // namespace controls

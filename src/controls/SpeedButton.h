#pragma once

#include "ClickableControl.h"

namespace controls {

// A classic raised push button that never takes the keyboard focus. An "&" in the
// caption underlines the next letter, and that letter clicks the button from
// anywhere in its window, with or without Alt or Shift.
class SpeedButton : public ClickableControl {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

public:
    explicit SpeedButton(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void bindAcceleratorKey();

    QString caption_;
};

} // namespace controls

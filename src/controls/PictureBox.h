#pragma once

#include "pictures/Graphic.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace controls {

using pictures::Graphic;

// A picture control: holds at most one graphic and draws it fitted and centred
// into its area. Without a graphic it draws nothing, so its parent shows through.
// The layout sets its Center, Proportional and Stretch settings, all on, and they are
// kept as the layout's record; the drawing reads none of them, as the door pictures'
// fit rule is the one for all three on. A graphic that waits for its decoding beside the
// window (pictures/GamePictures.h) draws nothing until it is ready, and the box draws the
// picture the moment it comes.
class PictureBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool center READ center WRITE setCenter)
    Q_PROPERTY(bool proportional READ proportional WRITE setProportional)
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)

public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;
    PictureBox(const PictureBox&) = delete;
    PictureBox& operator=(const PictureBox&) = delete;

    bool center() const { return center_; }
    void setCenter(bool on) { center_ = on; }
    bool proportional() const { return proportional_; }
    void setProportional(bool on) { proportional_ = on; }
    bool stretch() const { return stretch_; }
    void setStretch(bool on) { stretch_ = on; }

    Graphic* graphic() const { return graphic_.get(); }
    // Takes the new graphic, releases the old one (a decoding only it waited for stops) and
    // repaints later.
    void setGraphic(std::unique_ptr<Graphic> graphic);
    // Takes the new graphic with what it shows ("Goat", "Car"). The name is told to
    // assistive technology only while nothing covers the box: setting it sends no event,
    // so that a covered box gives nothing away. The cover tells of it when it goes.
    void setPicture(std::unique_ptr<Graphic> graphic, const QString& name);
    // Holds nothing: draws nothing and has no name.
    void clear();
    const QString& pictureName() const { return pictureName_; }
    // Whether it was drawn and waits for its graphic's decoding beside the window now.
    bool decoding() const { return graphic_ && graphic_->waiting(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<Graphic> graphic_;
    QString pictureName_;
    bool center_ = true;
    bool proportional_ = true;
    bool stretch_ = true;
};

} // namespace controls

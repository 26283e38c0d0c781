#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;

namespace controls {

// The classic message box without an icon: the text at the left margin, one "OK"
// button centred under it, the application title as caption, a size of its own that
// no drag changes. Modal for the whole application while it runs.
class PositionedMessageBox : public QDialog {
    Q_OBJECT
public:
    PositionedMessageBox(QWidget* owner, const QString& text);

    QString text() const;
    QLabel* textLabel() const { return label_; }
    QPushButton* okButton() const { return ok_; }

    // Runs the box with its frame's outer top-left corner at `corner` on the screen.
    int execAt(QPoint corner);

    // Its end, by "OK", a key, the frame's close button or an assistive tool, is taken
    // once, and only while the gate knows it as the box that is up.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    // Ctrl+C copies the box's caption, text and button, as the system's own boxes do.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void askForPlacesOfItsOwn();
    void correctPlaceOnceFramed();

    QLabel* label_;
    QPushButton* ok_;
    QPoint corner_;
    int looksForFrame_ = 0;
};

// Shows a modal box with the application title as caption, no icon, the text and
// one "OK" button (default and cancel), its outer top-left corner at `wanted` on
// the screen. Returns when the box has been dismissed, the owner active again.
void showPositionedMessage(QWidget* owner, const QString& text, QPoint wanted);

} // namespace controls

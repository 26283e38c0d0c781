#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace controls {

class Form;

// A one-line, left-aligned text that sizes itself to its text, keeping its left
// and top edges, and fills its whole rectangle with its colour (the window's
// colour when it has none of its own).
class OpaqueLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)

public:
    explicit OpaqueLabel(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& color);

    // The control this label names, for assistive technology ("Won games" for its number).
    QWidget* labelFor() const { return labelFor_; }
    void setLabelFor(QWidget* labelled) { labelFor_ = labelled; }

    QSize sizeHint() const override;
    // Sizes the label to its text now, unless its form is being built (buildThenFitLabels).
    void fitToText();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString caption_;
    QColor color_;
    QColor fontColor_;
    QPointer<QWidget> labelFor_;
};

// While a form is built, its labels' fonts and captions change several times over:
// first the layout's design fonts (names not installed, sizes in points), then the
// faces and pixel sizes they map to. Measuring text at each change would look up
// fonts that are never shown, fallbacks included. So `build` runs with the form's labels
// keeping their size (other forms' labels are not held back), and when the outermost
// build is over, every label of the form fits its text once. The fitting measures text,
// which takes memory: it runs after the build, never as a scope ends, so that an error
// it raises reaches the caller like any other instead of ending the program.
void buildThenFitLabels(Form* form, const std::function<void()>& build);

} // namespace controls

#include "Accessibility.h"

#include "Announcer.h"
#include "PropertiesGuard.h"
#include "Visibility.h"
#include "controls/CoverPanel.h"
#include "controls/Form.h"
#include "controls/OpaqueLabel.h"
#include "controls/PictureBox.h"
#include "controls/PositionedBox.h"
#include "controls/SpeedButton.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace accessibility {

using namespace controls;

namespace {

// A control pressed by a click: its press action clicks it as the mouse does, through
// the same entry, once the assistive tool's call has returned (a click may open a
// modal box, which the tool must be free to read and dismiss): a call from the tool must
// not wait on a box.
class AccessibleClickable : public QAccessibleWidget {
public:
    explicit AccessibleClickable(ClickableControl* control) : QAccessibleWidget(control, QAccessible::Button) {}

    ClickableControl* control() const { return static_cast<ClickableControl*>(object()); }

    QStringList actionNames() const override { return {pressAction()}; }

    // The press action as a screen reader names and describes it, in the player's language.
    QString localizedActionName(const QString& action) const override
    {
        if (action == pressAction())
            return QCoreApplication::translate("accessibility", "Press", "the action that clicks a door or a button");
        return QAccessibleWidget::localizedActionName(action);
    }
    QString localizedActionDescription(const QString& action) const override
    {
        if (action == pressAction())
            return QCoreApplication::translate("accessibility", "Triggers the action",
                                               "what the action that clicks a door or a button does");
        return QAccessibleWidget::localizedActionDescription(action);
    }

    // The key that clicks the control, where it has one.
    QStringList keyBindingsForAction(const QString& action) const override
    {
        const QString key = control()->clickKeyName();
        if (action == pressAction() && !key.isEmpty())
            return {key};
        return {};
    }

    // Whether the press is taken is the gate's to say when the click runs, as for a
    // mouse click: a tool can press a control that a box stands over, or one that is hidden.
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            QMetaObject::invokeMethod(control(), &ClickableControl::click, Qt::QueuedConnection);
    }
};

class AccessibleCover : public AccessibleClickable {
public:
    explicit AccessibleCover(CoverPanel* cover) : AccessibleClickable(cover) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<CoverPanel*>(object())->caption();
        return AccessibleClickable::text(t);
    }
};

class AccessibleSpeedButton : public AccessibleClickable {
public:
    explicit AccessibleSpeedButton(SpeedButton* button) : AccessibleClickable(button) {}

    QString text(QAccessible::Text t) const override
    {
        // Its name is the whole name the window gives it (its accessible name), whatever its
        // caption shows; its key, the one that clicks it.
        if (t == QAccessible::Accelerator)
            return control()->clickKeyName();
        return AccessibleClickable::text(t);
    }
};

// Static text whose name and text are its caption, tied to the text it labels.
class AccessibleLabel : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleLabel(OpaqueLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    OpaqueLabel* label() const { return static_cast<OpaqueLabel*>(object()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name || t == QAccessible::Value)
            return label()->caption();
        return QAccessibleWidget::text(t);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto related = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && label()->labelFor()) {
            if (QAccessibleInterface* labelled = QAccessible::queryAccessibleInterface(label()->labelFor()))
                related.append({labelled, QAccessible::Labelled});
        }
        if (match & QAccessible::Label) {
            for (auto* sibling : label()->parentWidget()->findChildren<OpaqueLabel*>(Qt::FindDirectChildrenOnly)) {
                if (sibling->labelFor() != label())
                    continue;
                if (QAccessibleInterface* labelling = QAccessible::queryAccessibleInterface(sibling))
                    related.append({labelling, QAccessible::Label});
            }
        }
        return related;
    }

    // Read-only text: no selection, no cursor.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        return label()->caption().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(label()->caption().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
};

// A door picture: an image that tells nothing while it is covered, so that no tool
// learns what stands behind a closed door.
class AccessiblePicture : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit AccessiblePicture(PictureBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    PictureBox* box() const { return static_cast<PictureBox*>(object()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (isCovered(box()))
            state.invisible = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (isCovered(box()))
            return {};
        if (t == QAccessible::Name)
            return box()->pictureName();
        return QAccessibleWidget::text(t);
    }

    QString imageDescription() const override { return text(QAccessible::Name); }
    QSize imageSize() const override { return drawnArea().size(); }
    QPoint imagePosition() const override { return box()->mapToGlobal(drawnArea().topLeft()); }

private:
    QRect drawnArea() const
    {
        if (isCovered(box()) || !box()->graphic())
            return {};
        return box()->graphic()->drawnArea(box()->rect());
    }
};

// A box of a message to be read: an alert, named by its caption, its text the description.
class AccessibleMessageBox : public QAccessibleWidget {
public:
    explicit AccessibleMessageBox(PositionedMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return static_cast<PositionedMessageBox*>(object())->text();
        return QAccessibleWidget::text(t);
    }
};

// A message for assistive technology alone: a notification named by it.
class AccessibleAnnouncer : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncer(Announcer* announcer) : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<Announcer*>(object())->message();
        return QAccessibleWidget::text(t);
    }
};

// Whether the toolkit asks for the interface of the class `Control` itself.
template <typename Control>
bool asks(const QString& className)
{
    return className == QLatin1String(Control::staticMetaObject.className());
}

QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    if (asks<CoverPanel>(className))
        return new AccessibleCover(static_cast<CoverPanel*>(object));
    if (asks<SpeedButton>(className))
        return new AccessibleSpeedButton(static_cast<SpeedButton*>(object));
    if (asks<OpaqueLabel>(className))
        return new AccessibleLabel(static_cast<OpaqueLabel*>(object));
    if (asks<PictureBox>(className))
        return new AccessiblePicture(static_cast<PictureBox*>(object));
    if (asks<Announcer>(className))
        return new AccessibleAnnouncer(static_cast<Announcer*>(object));
    if (asks<PositionedMessageBox>(className))
        return new AccessibleMessageBox(static_cast<PositionedMessageBox*>(object));
    // A form is a frame, named by its caption. Told by its type, which it has from the start:
    // the toolkit asks already while the form's controls are built, and keeps the answer.
    if (auto* form = qobject_cast<Form*>(object); form && form->isWindow())
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    QAccessible::installFactory(accessibleFor);
    installVisibilityEvents();
    guardPropertyRequests();
}

} // namespace accessibility

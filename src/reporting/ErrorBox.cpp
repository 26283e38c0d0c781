#include "ErrorBox.h"

#include "ApplicationTitle.h"
#include "errors/Exception.h"
#include "errors/MemoryReserve.h"
#include "intents/Gate.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>

#include <cstdio>
#include <new>

namespace reporting {

namespace {

// The system's message box, whose end passes the gate as every dismissal does. Its own
// buttons close it without done(): their dismissal is asked for as the box hides.
class GatedMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    void done(int result) override
    {
        if (dismissalTaken())
            QMessageBox::done(result);
    }

    void setVisible(bool visible) override
    {
        if (!visible && isVisible() && !dismissalTaken())
            return;
        QMessageBox::setVisible(visible);
    }

private:
    // One dismissal, by whichever path: once taken, the box is going, and goes all the way.
    static bool dismissalTaken()
    {
        return intents::openBox() == intents::Box::Going || intents::takeDismissal(intents::Box::Error);
    }
};

// One box at a time: an error met while the result box is up, or while a box goes, is shown
// once it is gone.
void showOnceTheBoxIsGone(const QString& message)
{
    QObject::connect(
        &intents::boxWatch(), &intents::BoxWatch::boxClosed, qApp, [message] { showErrorBox(message); },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

// The reasons the system gives that a picture file may meet, for the translations; any
// other stays as the system writes it.
[[maybe_unused]] const char* const systemReasons[] = {
    QT_TRANSLATE_NOOP("pictures", "No such file or directory"),
    QT_TRANSLATE_NOOP("pictures", "Permission denied"),
    QT_TRANSLATE_NOOP("pictures", "Is a directory"),
    QT_TRANSLATE_NOOP("pictures", "Not a directory"),
    QT_TRANSLATE_NOOP("pictures", "Too many levels of symbolic links"),
    QT_TRANSLATE_NOOP("pictures", "File name too long"),
    QT_TRANSLATE_NOOP("pictures", "Input/output error"),
    QT_TRANSLATE_NOOP("pictures", "Too many open files"),
    QT_TRANSLATE_NOOP("pictures", "No such device or address"),
};

// An error's text in the player's language: its paths and numbers as they are.
QString inPlayersLanguage(const errors::Exception& error)
{
    std::vector<std::string> arguments;
    for (const errors::Argument& argument : error.arguments())
        arguments.push_back(argument.translatable
                                ? QCoreApplication::translate("pictures", argument.text.c_str()).toStdString()
                                : argument.text);
    const QString text = QCoreApplication::translate("pictures", error.sourceText());
    return QString::fromStdString(errors::fillIn(text.toStdString(), arguments));
}

// Asked when memory has run out: a text that needs the least.
QString outOfMemoryText() noexcept
{
    try {
        return QCoreApplication::translate("pictures", "Out of memory");
    } catch (...) {
        return QStringLiteral("Out of memory");
    }
}

void writeToStandardError(const QString& message) noexcept
{
    try {
        std::fprintf(stderr, "%s\n", errorBoxText(message).toLocal8Bit().constData());
    } catch (...) {
        std::fputs("Out of memory.\n", stderr);
    }
}

} // namespace

QString errorBoxText(const QString& message)
{
    const QByteArray bytes = message.toUtf8();
    if (!bytes.isEmpty() && static_cast<unsigned char>(bytes.back()) > '.')
        return message + QLatin1Char('.');
    return message;
}

QString messageOf(const std::exception_ptr& error) noexcept
{
    try {
        std::rethrow_exception(error);
    } catch (const errors::Exception& known) {
        try {
            return inPlayersLanguage(known);
        } catch (...) {
            return outOfMemoryText();
        }
    } catch (const std::bad_alloc&) {
        return outOfMemoryText();
    } catch (...) {
        // A library's own text (a standard-library or toolkit exception) means nothing to a player.
        return QCoreApplication::translate("reporting", "The program met an unexpected error");
    }
}

void showErrorBox(const QString& message) noexcept
{
    // One box at a time: a second error while one is up is not stacked on top of it.
    if (intents::openBox() == intents::Box::Error) {
        writeToStandardError(message);
        return;
    }
    try {
        if (intents::openBox() == intents::Box::Result || intents::openBox() == intents::Box::Going) {
            showOnceTheBoxIsGone(message);
            return;
        }
    } catch (...) {
        writeToStandardError(message);
        return;
    }
    try {
        // Owned by the active window, so that a window manager keeps it on top of it.
        GatedMessageBox box(QMessageBox::Critical, applicationTitle(), errorBoxText(message), QMessageBox::Ok,
                        QApplication::activeWindow());
        box.setObjectName(QStringLiteral("errorBox"));
        box.setTextFormat(Qt::PlainText); // paths and file names are outside input, never markup
        const intents::BoxUp up(intents::Box::Error);
        box.exec();
    } catch (...) {
        writeToStandardError(message);
    }
    errors::holdReserve(); // for the next time, if memory allows
}

bool isOutOfMemory(const std::exception_ptr& error) noexcept
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}

void reportError(const std::exception_ptr& error, bool afterTheEvent) noexcept
{
    // Memory ran out: give the toolkit the room kept back for this moment.
    if (isOutOfMemory(error))
        errors::releaseReserve();
    const QString message = messageOf(error);
    if (!afterTheEvent) {
        showErrorBox(message);
        return;
    }
    try {
        QMetaObject::invokeMethod(qApp, [message] { showErrorBox(message); }, Qt::QueuedConnection);
    } catch (...) {
        writeToStandardError(message);
    }
}

bool guarded(const std::function<void()>& step)
{
    return runReporting(step, false);
}

bool guardedWithOneRetry(const std::function<void()>& step)
{
    if (guarded(step))
        return true;
    errors::releaseReserve();
    const bool succeeded = guarded(step);
    errors::holdReserve();
    return succeeded;
}

bool reportAfterwards(const std::function<void()>& step)
{
    return runReporting(step, true);
}

} // namespace reporting

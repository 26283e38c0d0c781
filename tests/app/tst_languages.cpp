#include "support/ApplicationTestMain.h"
// The game in the player's language: which language a locale chooses, whether each
// translation keeps what the program needs of its text (placeholders, the access key, the
// door's digit), and whether every translated text fits its control as the layout places it,
// at 96 and 144 dpi, in the design faces and in the face that stands in for them.
#include "controls/CoverPanel.h"
#include "controls/Form.h"
#include "controls/OpaqueLabel.h"
#include "controls/PositionedBox.h"
#include "controls/SpeedButton.h"
#include "app/DesignFonts.h"
#include "app/WindowFrame.h"
#include "app/Languages.h"
#include "pictures/LoadPicture.h"
#include "reporting/ErrorBox.h"
#include "ui_Varo_Unit.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QVersionNumber>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// The window's controls as the layout makes them, without the game behind them.
class LayoutOnly : public controls::Form {
    Q_OBJECT

public:
    using Form::Form;

    int exits = 0;

public slots:
    void SpeedButton1Click() { ++exits; }
    void resetClick() {}
    void door1Click() {}
    void door2Click() {}
    void door3Click() {}
};

struct Message {
    QString context, source, translation;
    bool finished = true;
};

// Every message of a catalogue source, read as it is kept in the repository.
QList<Message> messagesOf(const QString& path)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = Message();
            message.context = context;
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            message.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            message.translation = xml.readElementText();
            messages << message;
        }
    }
    return messages;
}

QString cataloguePath(const QString& language)
{
    return QStringLiteral(VELNARY_LANGUAGES_DIR "/velnary_%1.ts").arg(language);
}

QStringList placeholdersOf(const QString& text)
{
    QStringList found;
    for (const QRegularExpressionMatch& match : QRegularExpression(QStringLiteral("%[1-9]")).globalMatch(text))
        found << match.captured();
    found.sort();
    return found;
}

// A catalogue that makes every text longer: a translator who did not keep to the room a
// control has.
class LongTranslator : public QTranslator {
public:
    QString translate(const char*, const char* source, const char*, int) const override
    {
        return QString::fromUtf8(source) + QStringLiteral(" und noch etwas mehr");
    }
    bool isEmpty() const override { return false; }
};

// ---- what fits where ----

constexpr int designWidth = 523;

// The room each text may fill, in the layout's pixels: a caption inside its control's
// frame; a label, which grows to its text, up to the next thing to its right.
struct Room {
    const char* control;
    int right; // a label's text ends before this column
};

// The numbers of the tally stand at 112: a tally label ends before them. The prompts and
// the heading may grow to the window's right edge, less a margin.
const Room labelRooms[] = {
    {"Choose_text", 515}, {"change_text", 515}, {"Label1", 515},
    {"info_a", 112},      {"info_b", 112},      {"total", 112},
};

// A button's or a cover's caption inside its frame: the bevel and a margin on each side,
// and one pixel more for a pressed button's caption, which moves right.
constexpr int captionMargin = 4;

QStringList clipsOf(const LayoutOnly& form, const Ui::TZodov& ui)
{
    QStringList clips;
    const double scale = double(form.width()) / designWidth;
    for (const Room& room : labelRooms) {
        const auto* label = form.findChild<controls::OpaqueLabel*>(QLatin1String(room.control));
        const QFontMetrics metrics(label->font());
        const int drawnRight = label->x() + metrics.horizontalAdvance(label->caption());
        const int roomRight = int(room.right * scale);
        if (drawnRight > roomRight || label->geometry().right() >= roomRight)
            clips << QString("%1 \"%2\" reaches %3, its room ends at %4")
                         .arg(room.control, label->caption()).arg(drawnRight).arg(roomRight);
    }
    auto captionFits = [&](const QWidget* control, const QString& caption) {
        const QFontMetrics metrics(control->font());
        QString shown = caption;
        shown.remove(QRegularExpression(QStringLiteral("&(?=.)"))); // the access key's mark is not drawn
        const int room = control->width() - 2 * captionMargin - 1;
        if (metrics.horizontalAdvance(shown) > room || metrics.height() > control->height() - 2)
            clips << QString("%1 \"%2\" is %3 px wide in a room of %4")
                         .arg(control->objectName(), shown).arg(metrics.horizontalAdvance(shown)).arg(room);
    };
    captionFits(ui.SpeedButton1, ui.SpeedButton1->caption());
    captionFits(ui.reset, ui.reset->caption());
    for (controls::CoverPanel* cover : {ui.door1, ui.door2, ui.door3})
        captionFits(cover, cover->caption());
    return clips;
}

QStringList clipsFor(double pixelsPerInch)
{
    LayoutOnly form;
    Ui::TZodov ui;
    form::prepareForm(&form, [&] { ui.setupUi(&form); }, pixelsPerInch);
    return clipsOf(form, ui);
}

void useFaces(const QString& windowFace, const QString& promptFace)
{
    QFont::removeSubstitutions(QStringLiteral("MS Sans Serif"));
    QFont::removeSubstitutions(QStringLiteral("Calibri"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), windowFace);
    QFont::insertSubstitution(QStringLiteral("Calibri"), promptFace);
}

} // namespace

class TestLanguages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        app::setUpApplication();
        languages::installTranslationsFor({});
    }

    void cleanup()
    {
        languages::installTranslationsFor({});
        QFont::removeSubstitutions(QStringLiteral("MS Sans Serif"));
        QFont::removeSubstitutions(QStringLiteral("Calibri"));
        form::installFontSubstitutions();
    }

    void choosesFromThePlayersLanguages_data()
    {
        QTest::addColumn<QStringList>("players");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("a language with its country") << QStringList{"de-DE"} << "de";
        QTest::newRow("the language alone") << QStringList{"fr"} << "fr";
        QTest::newRow("another country's German") << QStringList{"de-AT", "de"} << "de";
        QTest::newRow("Brazilian Portuguese") << QStringList{"pt-BR"} << "pt_BR";
        QTest::newRow("Portugal's Portuguese reads Brazil's") << QStringList{"pt-PT"} << "pt_BR";
        QTest::newRow("as LANG writes it") << QStringList{"ru_RU.UTF-8"} << "ru";
        QTest::newRow("one the game lacks, then one it has") << QStringList{"ja-JP", "ja", "es"} << "es";
        QTest::newRow("English first stays English") << QStringList{"en-GB", "de"} << "";
        QTest::newRow("American English") << QStringList{"en-US"} << "";
        QTest::newRow("the C locale") << QStringList{"C"} << "";
        QTest::newRow("POSIX") << QStringList{"POSIX"} << "";
        QTest::newRow("none the game has") << QStringList{"ja-JP", "ko"} << "";
        QTest::newRow("nothing asked") << QStringList{} << "";
    }

    void choosesFromThePlayersLanguages()
    {
        QFETCH(QStringList, players);
        QFETCH(QString, chosen);
        const QStringList translated{"cs", "de", "es", "fr", "it", "nl", "pl", "pt_BR", "ru", "sv", "tr", "uk"};
        QCOMPARE(languages::chooseLanguage(players, translated), chosen);
    }

    void everyLanguageIsBuiltIn()
    {
        QStringList built = languages::translatedLanguages();
        built.sort();
        QCOMPARE(built, QStringList({"cs", "de", "es", "fr", "it", "nl", "pl", "pt_BR", "ru", "sv", "tr", "uk"}));
    }

    void catalogues_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString& language : languages::translatedLanguages())
            QTest::newRow(qPrintable(language)) << language;
    }

    // Each text translated, keeping what the program fills in or reads out of it.
    void catalogues()
    {
        QFETCH(QString, language);
        const QList<Message> messages = messagesOf(cataloguePath(language));
        QVERIFY2(!messages.isEmpty(), qPrintable(cataloguePath(language)));
        for (const Message& message : messages) {
            const QString where = message.context + u'/' + message.source + QStringLiteral(" -> ") + message.translation;
            QVERIFY2(message.finished && !message.translation.trimmed().isEmpty(), qPrintable("untranslated: " + where));
            QVERIFY2(placeholdersOf(message.translation) == placeholdersOf(message.source),
                     qPrintable("placeholders differ: " + where));
            QVERIFY2(message.source.count(u'&') == message.translation.count(u'&'), qPrintable("access keys differ: " + where));
            static const QRegularExpression door(QStringLiteral("^Door([1-3])$"));
            if (const QRegularExpressionMatch match = door.match(message.source); match.hasMatch())
                QVERIFY2(message.translation.contains(match.captured(1)), qPrintable("the door's key is gone: " + where));
        }
    }

    // Installed, the language shows in the controls, and the Exit caption's key is its own.
    // A screen reader says each button's whole name, however short its caption is.
    void buttonsSayTheirWholeNames_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("reset");
        QTest::addColumn<QString>("exit");
        QTest::newRow("C") << "" << "Reset Statistics" << "Exit";
        QTest::newRow("cs") << "cs" << "Vynulovat statistiku" << "Konec";
        QTest::newRow("de") << "de" << "Statistik zurücksetzen" << "Beenden";
        QTest::newRow("es") << "es" << "Poner a cero las estadísticas" << "Salir";
        QTest::newRow("fr") << "fr" << "Remettre à zéro les statistiques" << "Quitter";
        QTest::newRow("it") << "it" << "Azzera le statistiche" << "Esci";
        QTest::newRow("nl") << "nl" << "Statistieken op nul zetten" << "Afsluiten";
        QTest::newRow("pl") << "pl" << "Wyzeruj statystyki" << "Zakończ";
        QTest::newRow("pt_BR") << "pt_BR" << "Zerar o placar" << "Sair";
        QTest::newRow("ru") << "ru" << "Сбросить статистику" << "Выход";
        QTest::newRow("sv") << "sv" << "Nollställ statistiken" << "Avsluta";
        QTest::newRow("tr") << "tr" << "İstatistikleri sıfırla" << "Çıkış";
        QTest::newRow("uk") << "uk" << "Скинути статистику" << "Вихід";
    }
    void buttonsSayTheirWholeNames()
    {
        QFETCH(QString, language);
        QFETCH(QString, reset);
        QFETCH(QString, exit);
        languages::installTranslationsFor(language);
        LayoutOnly form;
        Ui::TZodov ui;
        form::prepareForm(&form, [&] { ui.setupUi(&form); });
        QAccessibleInterface* resetButton = QAccessible::queryAccessibleInterface(ui.reset);
        QAccessibleInterface* exitButton = QAccessible::queryAccessibleInterface(ui.SpeedButton1);
        QVERIFY(resetButton && exitButton);
        QCOMPARE(resetButton->text(QAccessible::Name), reset);
        QCOMPARE(exitButton->text(QAccessible::Name), exit);
    }

    void theLayoutSpeaksIt_data() { catalogues_data(); }
    void theLayoutSpeaksIt()
    {
        QFETCH(QString, language);
        languages::installTranslationsFor(language);
        LayoutOnly form;
        Ui::TZodov ui;
        form::prepareForm(&form, [&] { ui.setupUi(&form); });
        QVERIFY(ui.Choose_text->caption() != QLatin1String("Choose a door:"));
        const QKeySequence key = QKeySequence::mnemonic(ui.SpeedButton1->caption());
        QVERIFY2(!key.isEmpty(), qPrintable(ui.SpeedButton1->caption()));
        QCOMPARE(ui.SpeedButton1->clickKeyName(), QKeySequence(key[0].key()).toString(QKeySequence::NativeText));
        // The underlined letter is the key: pressed on the window, it clicks Exit.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // (Qt Test's keyClick takes Latin letters only: Cyrillic's and Turkish's come as text.)
        const QString letter = QString(QChar(char16_t(key[0].key()))).toLower();
        QTest::sendKeyEvent(QTest::Click, &form, key[0].key(), letter, Qt::NoModifier);
        QCOMPARE(form.exits, 1);
    }

    // The error box's OK is Qt's own, translated by Qt's catalogue; the result box says the
    // same word.
    void bothBoxesSayOkAlike_data()
    {
        // The word each language's own catalogue of the toolkit gives its OK button: the
        // result box takes it from there, as the error box does.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("ok");
        QMap<QString, QString> words{{"es", "Aceptar"}, {"tr", "Tamam"}};
        // Qt's catalogues have Swedish from 6.11 on, which writes it "Ok".
        if (QLibraryInfo::version() >= QVersionNumber(6, 11))
            words.insert(QStringLiteral("sv"), QStringLiteral("Ok"));
        QTest::newRow("C") << "" << "OK";
        for (const QString& language : languages::translatedLanguages())
            QTest::newRow(qPrintable(language)) << language << words.value(language, QStringLiteral("OK"));
    }
    void bothBoxesSayOkAlike()
    {
        QFETCH(QString, language);
        QFETCH(QString, ok);
        languages::installTranslationsFor(language);
        QMessageBox system(QMessageBox::Critical, QString(), QString(), QMessageBox::Ok);
        controls::PositionedMessageBox own(nullptr, QString());
        QCOMPARE(own.okButton()->text(), ok);
        QCOMPARE(system.button(QMessageBox::Ok)->text(), ok);
    }

    // The error box's texts of the program's own, in the language; the path and the
    // decoder's number as they are.
    void errorTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("shown");
        QTest::newRow("en, missing") << "" << "/nowhere/%2 varo.jpeg"
                                     << "Cannot open file \"/nowhere/%2 varo.jpeg\". No such file or directory";
        QTest::newRow("de, missing") << "de" << "/nowhere/%2 varo.jpeg"
                                     << "Die Datei „/nowhere/%2 varo.jpeg“ kann nicht geöffnet werden. Datei oder "
                                        "Verzeichnis nicht gefunden";
        QTest::newRow("ru, missing") << "ru" << "/nowhere/varo.jpeg"
                                     << "Не удаётся открыть файл «/nowhere/varo.jpeg». Нет такого файла или каталога";
        QTest::newRow("en, no JPEG") << "" << "bad.jpeg" << "JPEG error #53";
        QTest::newRow("fr, no JPEG") << "fr" << "bad.jpeg" << "Erreur JPEG #53";
        QTest::newRow("tr, not a JPEG name") << "tr" << "varo.png" << "Bilinmeyen resim dosyası uzantısı (.png)";
    }

    void errorTexts()
    {
        QFETCH(QString, language);
        QFETCH(QString, file);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        QVERIFY(QDir::setCurrent(dir.path()));
        QFile bad(QStringLiteral("bad.jpeg"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("these bytes are no picture at all");
        bad.close();
        languages::installTranslationsFor(language);
        QString message;
        try {
            pictures::loadPicture(file);
        } catch (...) {
            message = reporting::messageOf(std::current_exception());
        }
        QCOMPARE(message, shown);
    }

    void everyTextFits_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("pixelsPerInch");
        QTest::addColumn<bool>("standIn");
        QStringList all = languages::translatedLanguages();
        all.prepend(QString()); // English, as written
        for (const QString& language : all)
            for (const double pixelsPerInch : {96.0, 144.0})
                for (const bool standIn : {false, true})
                    QTest::addRow("%s, %g dpi%s", language.isEmpty() ? "en" : qPrintable(language), pixelsPerInch,
                                  standIn ? ", stand-in face" : "")
                        << language << pixelsPerInch << standIn;
    }

    void everyTextFits()
    {
        QFETCH(QString, language);
        QFETCH(double, pixelsPerInch);
        QFETCH(bool, standIn);
        // Where the design faces are missing, fontconfig stands DejaVu Sans in for both: it
        // comes with every system, and it is wider than either.
        if (standIn)
            useFaces(QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans"));
        for (const QString& face : {QFont::substitute(QStringLiteral("MS Sans Serif")), QFont::substitute(QStringLiteral("Calibri"))})
            if (!QFontDatabase::families().contains(face, Qt::CaseInsensitive))
                QSKIP(qPrintable(face + " is not installed"));
        languages::installTranslationsFor(language);
        const QStringList clips = clipsFor(pixelsPerInch);
        QVERIFY2(clips.isEmpty(), qPrintable(clips.join(QStringLiteral("\n"))));
    }

    // The check itself finds a translation too long for its room.
    void aLongTranslationIsFound()
    {
        LongTranslator tooLong;
        QCoreApplication::installTranslator(&tooLong);
        const QStringList clips = clipsFor(96);
        QCoreApplication::removeTranslator(&tooLong);
        QVERIFY2(clips.size() >= 5, qPrintable(clips.join(QStringLiteral("\n"))));
    }
};

VELNARY_TEST_MAIN(TestLanguages)
#include "tst_languages.moc"

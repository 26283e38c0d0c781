/*
 * Picks one of the catalogues held as resources and installs it with Qt's matching one. The
 * catalogues' file names serve as the list of languages: translatedLanguages cuts the codes out of
 * them, chooseLanguage matches the player's wishes against those codes, and installTranslationsFor
 * builds the file name again from the chosen code. Two file-level pointers hold what is installed,
 * so that a change first removes the former pair.
 */
#include "Languages.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace languages {

namespace {

const QString catalogueFolder = QStringLiteral(":/languages");
const QString cataloguePrefix = QStringLiteral("velnary_");

bool isEnglish(const QString& language)
{
    return language == QLatin1String("C") || language == QLatin1String("POSIX") ||
           language.section(QLatin1Char('_'), 0, 0) == QLatin1String("en");
}

// The translations installed now: the game's own, then the toolkit's.
QTranslator* gameTranslator = nullptr;
QTranslator* toolkitTranslator = nullptr;

void removeTranslators()
{
    for (QTranslator** translator : {&gameTranslator, &toolkitTranslator}) {
        if (*translator) {
            QCoreApplication::removeTranslator(*translator);
            // Deleted and then nulled, so that a second call finds nothing to remove.
            delete *translator;
            *translator = nullptr;
        }
    }
}

} // namespace

QString chooseLanguage(const QStringList& playersLanguages, const QStringList& translated)
{
    for (QString language : playersLanguages) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        language = language.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0); // "de_DE.UTF-8@euro"
        if (language.isEmpty())
            continue;
        if (isEnglish(language))
            return {};
        if (translated.contains(language))
            return language;
        // "de_AT" reads "de"; "pt" or "pt_PT" reads the one Portuguese there is.
        const QString bare = language.section(QLatin1Char('_'), 0, 0);
        // The first match in list order wins: with "pt_BR" carried, "pt-PT" becomes "pt_PT", then
        // "pt", and takes "pt_BR".
        for (const QString& candidate : translated)
            if (candidate.section(QLatin1Char('_'), 0, 0) == bare)
                return candidate;
    }
    return {};
}

QStringList translatedLanguages()
{
    QStringList languages;
    const QStringList files = QDir(catalogueFolder).entryList({cataloguePrefix + QStringLiteral("*.qm")}, QDir::Files);
    // "velnary_pt_BR.qm" loses its 8-character prefix and the 3 characters of ".qm", leaving
    // "pt_BR".
    for (const QString& file : files)
        languages << file.mid(cataloguePrefix.size()).chopped(3);
    return languages;
}

QString installTranslations()
{
    const QString language = chooseLanguage(QLocale::system().uiLanguages(), translatedLanguages());
    installTranslationsFor(language);
    return language;
}

void installTranslationsFor(const QString& language)
{
    removeTranslators();
    if (language.isEmpty())
        return;
    auto* game = new QTranslator(QCoreApplication::instance());
    if (!game->load(cataloguePrefix + language, catalogueFolder)) {
        // The former translators are gone by now, so a failed load leaves every text as written.
        delete game;
        return;
    }
    gameTranslator = game;
    QCoreApplication::installTranslator(gameTranslator);
    // The toolkit's texts where Debian has them; without, its own English.
    auto* toolkit = new QTranslator(QCoreApplication::instance());
    // For "pt_BR" the load also tries shorter names, such as "qtbase_pt".
    if (toolkit->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        toolkitTranslator = toolkit;
        QCoreApplication::installTranslator(toolkitTranslator);
    } else {
        delete toolkit;
    }
}

} // namespace languages

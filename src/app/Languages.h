#pragma once

#include <QString>
#include <QStringList>

namespace languages {

// The language the game speaks to this player: the first of the player's languages, most
// wanted first ("de-DE", "pt_BR", "fr"), that the game has a translation for, matched whole
// or by its language alone. English, the game's own, ends the search: then the result is
// empty and every text stays as written. So do "C" and "POSIX".
QString chooseLanguage(const QStringList& playersLanguages, const QStringList& translated);

// The languages the game carries translations for, as "de" or "pt_BR".
QStringList translatedLanguages();

// Puts the game's texts, and the toolkit's own (a box's OK button), into the language
// chosen from the player's locale: LANGUAGE, then LC_ALL, LC_MESSAGES and LANG. Returns
// the language taken; empty for English.
QString installTranslations();

// The same for one named language ("de"); empty takes every translation out again.
void installTranslationsFor(const QString& language);

} // namespace languages

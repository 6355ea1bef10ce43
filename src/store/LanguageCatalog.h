#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// Entry `index` of a message list, or `fallback` when the list has no text there (before the
// first language is loaded, or from a file that lacks it).
QString messageOr(const QStringList& messages, int index, const QString& fallback);

// The language files modules/i18n/lang_LLLCCC.ini: LLL a language and CCC a country in the
// classic QLocale numbering (English 031, Chinese 025, China 044, Taiwan 208), read as UTF-8.
// Hands the scene the language list, the string table and the button names, and keeps the
// message list of the language loaded last for the backend's message boxes.
class LanguageCatalog {
public:
    // The language shown when nothing else is chosen.
    static constexpr const char* kEnglishCode = "031000";

    explicit LanguageCatalog(const QString& modulesDir);

    // Display name -> six-digit code, in display-name order. A language is named in its own
    // language when its file says how (font/name), else by displayName().
    QVariantMap chkLanguages() const;
    // [font family, strings 1 ... total]; replaces the message list.
    QStringList getGlobalStrings(const QString& langCode);
    // Exactly 16 names of the mouse's key positions; empty where a position does not exist.
    QStringList getProductLayoutStrings_X7(const QString& langCode) const;
    // msg/0 ... msg/14 of the language loaded last; empty before the first getGlobalStrings.
    const QStringList& messages() const { return messages_; }
    // The code of the language loaded last by getGlobalStrings; empty before the first.
    const QString& loadedLanguage() const { return loaded_; }
    // The six-digit codes of the installed languages, in the order of chkLanguages.
    QStringList languageCodes() const;

    QString languageFile(const QString& langCode) const;

    // The check string of a table whose strings add up to `sum` UTF-16 code units.
    static QString checkString(qint64 sum);
    struct Check {
        int total = 0;     // font/total
        qint64 sum = 0;    // UTF-16 code units of strings 1 ... total
        QString computed;  // checkString(sum)
        QString stored;    // font/cs as the file carries it
        bool matches() const { return computed == stored; }
    };
    static Check checkFile(const QString& path);

    // "ENGLISH", "CHINESE (Simp)", "PORTUGUESE (BRAZIL)" ... for a six-digit code; empty for a
    // code that is not six digits.
    static QString displayName(const QString& langCode);
    // font/name of a language file's bytes: the language's own name; empty when it has none.
    static QString ownName(const QByteArray& content);
    // Upper-case English names by classic number; empty when the number is not in our table.
    static QString languageName(int classicNumber);
    static QString countryName(int classicNumber);
    static bool isLanguageCode(const QString& langCode);

private:
    QString modulesDir_;
    QStringList messages_;
    QString loaded_;
};

/*
 * Finds the installed language files, names them for the language list, and reads a chosen file's
 * font family, numbered strings, messages and key position names. languageFile and isLanguageCode
 * tie file names to six-digit codes. displayName builds English names from the two number tables,
 * and chkLanguages prefers the name ownName reads cheaply from the file itself. getGlobalStrings
 * is the only call that changes state: it replaces the message list and records the loaded code.
 * It shares readTable with checkFile, so a loaded table and a checked table count the same
 * strings.
 */
#include "LanguageCatalog.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <map>

#include "FileOps.h"
#include "X7Log.h"

namespace {

// A damaged count must not make us read millions of strings; the scene uses 178.
constexpr int kMaxStrings = 10000;
constexpr int kMessageCount = 15;
constexpr int kLayoutPositions = 16;

// Qt 6 renumbered QLocale's enumerations; language file names keep the classic numbers.
// Every language we ship and the common ones a translator may add.
const std::map<int, const char*>& languages() {
    static const std::map<int, const char*> table = {
        {5, "AFRIKAANS"},    {6, "ALBANIAN"},     {8, "ARABIC"},
        {9, "ARMENIAN"},     {12, "AZERBAIJANI"}, {14, "BASQUE"},
        {15, "BENGALI"},     {20, "BULGARIAN"},   {21, "BURMESE"},
        {22, "BELARUSIAN"},  {23, "KHMER"},       {24, "CATALAN"},
        {25, "CHINESE"},     {27, "CROATIAN"},    {28, "CZECH"},
        {29, "DANISH"},      {30, "DUTCH"},       {31, "ENGLISH"},
        {32, "ESPERANTO"},   {33, "ESTONIAN"},    {36, "FINNISH"},
        {37, "FRENCH"},      {40, "GALICIAN"},    {41, "GEORGIAN"},
        {42, "GERMAN"},      {43, "GREEK"},       {46, "GUJARATI"},
        {48, "HEBREW"},      {49, "HINDI"},       {50, "HUNGARIAN"},
        {51, "ICELANDIC"},   {52, "INDONESIAN"},  {57, "IRISH"},
        {58, "ITALIAN"},     {59, "JAPANESE"},    {61, "KANNADA"},
        {63, "KAZAKH"},      {66, "KOREAN"},      {67, "KURDISH"},
        {69, "LAO"},         {70, "LATIN"},       {71, "LATVIAN"},
        {73, "LITHUANIAN"},  {74, "MACEDONIAN"},  {76, "MALAY"},
        {77, "MALAYALAM"},   {78, "MALTESE"},     {80, "MARATHI"},
        {82, "MONGOLIAN"},   {84, "NEPALI"},      {85, "NORWEGIAN BOKMAL"},
        {89, "PERSIAN"},     {90, "POLISH"},      {91, "PORTUGUESE"},
        {92, "PUNJABI"},     {95, "ROMANIAN"},    {96, "RUSSIAN"},
        {100, "SERBIAN"},    {106, "SINHALA"},    {108, "SLOVAK"},
        {109, "SLOVENIAN"},  {111, "SPANISH"},    {113, "SWAHILI"},
        {114, "SWEDISH"},    {115, "TAGALOG"},    {117, "TAMIL"},
        {119, "TELUGU"},     {120, "THAI"},       {125, "TURKISH"},
        {129, "UKRAINIAN"},  {130, "URDU"},       {131, "UZBEK"},
        {132, "VIETNAMESE"}, {134, "WELSH"},      {141, "NORWEGIAN NYNORSK"},
        {142, "BOSNIAN"},    {146, "AKAN"},       {165, "CHEWA"},
        {166, "FILIPINO"},
    };
    return table;
}

const std::map<int, const char*>& countries() {
    static const std::map<int, const char*> table = {
        {10, "ARGENTINA"},       {13, "AUSTRALIA"},
        {14, "AUSTRIA"},         {21, "BELGIUM"},
        {30, "BRAZIL"},          {38, "CANADA"},
        {43, "CHILE"},           {44, "CHINA"},
        {47, "COLOMBIA"},        {57, "CZECH REPUBLIC"},
        {58, "DENMARK"},         {64, "EGYPT"},
        {73, "FINLAND"},         {74, "FRANCE"},
        {82, "GERMANY"},         {85, "GREECE"},
        {97, "HONG KONG"},       {98, "HUNGARY"},
        {100, "INDIA"},          {101, "INDONESIA"},
        {102, "IRAN"},           {104, "IRELAND"},
        {105, "ISRAEL"},         {106, "ITALY"},
        {108, "JAPAN"},          {114, "SOUTH KOREA"},
        {126, "MACAU"},          {130, "MALAYSIA"},
        {139, "MEXICO"},         {151, "NETHERLANDS"},
        {154, "NEW ZEALAND"},    {161, "NORWAY"},
        {163, "PAKISTAN"},       {169, "PERU"},
        {170, "PHILIPPINES"},    {172, "POLAND"},
        {173, "PORTUGAL"},       {177, "ROMANIA"},
        {178, "RUSSIA"},         {186, "SAUDI ARABIA"},
        {190, "SINGAPORE"},      {195, "SOUTH AFRICA"},
        {197, "SPAIN"},          {205, "SWEDEN"},
        {206, "SWITZERLAND"},    {208, "TAIWAN"},
        {211, "THAILAND"},       {217, "TURKEY"},
        {222, "UKRAINE"},        {223, "UNITED ARAB EMIRATES"},
        {224, "UNITED KINGDOM"}, {225, "UNITED STATES"},
        {231, "VENEZUELA"},      {232, "VIETNAM"},
    };
    return table;
}

// Both tables hold ASCII names, so Latin-1 decoding keeps them as written; an unknown number gives
// an empty string.
QString lookUp(const std::map<int, const char*>& table, int number) {
    const auto it = table.find(number);
    return it == table.end() ? QString() : QString::fromLatin1(it->second);
}

// Qt 6 reads INI files as UTF-8, which the language files are written in. A file that is no
// regular file of a sensible size (a FIFO, a huge file in a writable folder) reads as empty.
class LanguageFile {
public:
    // When the read fails, the warning is logged and copy_ is never loaded, so every value() reads
    // from settings that were given no content.
    explicit LanguageFile(const QString& path) {
        QString error;
        QByteArray content;
        if (!FileOps::readData(path, content, &error))
            qCWarning(lcStore).noquote() << error;
        else
            copy_.load(content, nullptr);
    }
    QVariant value(const QString& key) const { return copy_.settings().value(key); }
    const QSettings& settings() const { return copy_.settings(); }

private:
    FileOps::IniCopy copy_;
};

std::unique_ptr<LanguageFile> openLanguage(const QString& path) {
    return std::make_unique<LanguageFile>(path);
}

// Reads font/total, font/cs and the strings, appending them to `strings` when given.
LanguageCatalog::Check readTable(const QSettings& file, QStringList* strings) {
    LanguageCatalog::Check check;
    // qBound keeps the count within 0 ... kMaxStrings: a negative or non-numeric font/total reads
    // no strings, and 50000 reads 10000.
    check.total = qBound(0, file.value(QStringLiteral("font/total"), 0).toInt(), kMaxStrings);
    check.stored = file.value(QStringLiteral("font/cs")).toString();
    for (int n = 1; n <= check.total; ++n) {
        const QString text = file.value(QStringLiteral("strings/%1").arg(n)).toString();
        // A missing strings/n adds 0 to the sum but is still appended as an empty string, so
        // `strings` gets exactly total entries.
        check.sum += text.size();
        if (strings)
            *strings << text;
    }
    check.computed = LanguageCatalog::checkString(check.sum);
    return check;
}

}  // namespace

// QStringList::value gives an empty string for any index outside the list, negative ones included,
// so a short list and an empty text both fall back.
QString messageOr(const QStringList& messages, int index, const QString& fallback) {
    const QString text = messages.value(index);
    return text.isEmpty() ? fallback : text;
}

LanguageCatalog::LanguageCatalog(const QString& modulesDir) : modulesDir_(modulesDir) {}

// Only builds the path; the code is not checked here.
QString LanguageCatalog::languageFile(const QString& langCode) const {
    return modulesDir_ + QStringLiteral("/i18n/lang_") + langCode + QStringLiteral(".ini");
}

// Exactly six characters, each between '0' and '9' as QChar values, so digits from other scripts
// are refused.
bool LanguageCatalog::isLanguageCode(const QString& langCode) {
    if (langCode.size() != 6)
        return false;
    for (const QChar c : langCode)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString LanguageCatalog::languageName(int classicNumber) {
    return lookUp(languages(), classicNumber);
}

QString LanguageCatalog::countryName(int classicNumber) {
    return lookUp(countries(), classicNumber);
}

QString LanguageCatalog::displayName(const QString& langCode) {
    if (!isLanguageCode(langCode))
        return QString();
    // The first three digits pick the language and the last three the country: "091030" gives 91
    // PORTUGUESE and 30 BRAZIL, so "PORTUGUESE (BRAZIL)".
    const int language = langCode.left(3).toInt();
    const int country = langCode.mid(3).toInt();
    QString name = languageName(language);
    if (name.isEmpty())
        name = QStringLiteral("LANGUAGE %1").arg(language);
    // Country 0 adds nothing; 44 and 208 are spelled as script variants instead of country names,
    // so "025044" gives "CHINESE (Simp)".
    switch (country) {
        case 0:
            return name;
        case 44:
            return name + QStringLiteral(" (Simp)");
        case 208:
            return name + QStringLiteral(" (Trad)");
        default: {
            QString place = countryName(country);
            if (place.isEmpty())
                place = QStringLiteral("COUNTRY %1").arg(country);
            return name + QStringLiteral(" (") + place + QLatin1Char(')');
        }
    }
}

QVariantMap LanguageCatalog::chkLanguages() const {
    QVariantMap map;
    const QDir dir(modulesDir_ + QStringLiteral("/i18n"));
    // Matched by hand: a name filter would start the regular expression engine for it.
    const QStringList files = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        const QString code = file.mid(5, 6);
        // Only lang_ + six digits + .ini names a language.
        if (file.size() != 15 || !file.startsWith(QLatin1String("lang_"), Qt::CaseInsensitive) ||
            !file.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive) || !isLanguageCode(code))
            continue;
        QByteArray content;
        const QString own =
            FileOps::readData(dir.filePath(file), content, nullptr) ? ownName(content) : QString();
        // QVariantMap keeps one code per display name: when two files give the same name, the
        // later file in the sorted listing replaces the earlier one.
        map.insert(own.isEmpty() ? displayName(code) : own, code);
    }
    return map;
}

QString LanguageCatalog::ownName(const QByteArray& content) {
    // Read by hand, line by line up to the end of [font]: the list is made at every start and
    // must not parse every language file whole.
    bool inFont = false;
    for (const QByteArray& raw : content.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            if (inFont)
                break;
            // Only a trimmed line that is exactly "[font]" opens the section; the next section
            // header after it ends the search.
            inFont = line == "[font]";
        } else if (inFont && line.startsWith("name")) {
            QByteArray value = line.mid(line.indexOf('=') + 1).trimmed();
            if (!line.mid(4).trimmed().startsWith('='))
                continue;
            // One pair of surrounding double quotes is removed, so name = "Deutsch" yields
            // Deutsch.
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            const QString name = QString::fromUtf8(value).trimmed();
            // A name the list can show on one line, not a file's worth of text.
            return name.size() <= 40 && !name.contains(QChar::ReplacementCharacter) ? name
                                                                                    : QString();
        }
    }
    return QString();
}

QStringList LanguageCatalog::languageCodes() const {
    QStringList codes;
    const QVariantMap map = chkLanguages();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        codes << it.value().toString();
    return codes;
}

QStringList LanguageCatalog::getGlobalStrings(const QString& langCode) {
    // The list is cleared first, so an invalid code leaves fifteen empty messages and none from
    // the previous language.
    messages_.clear();
    QStringList result;
    if (!isLanguageCode(langCode)) {
        // The result still has one entry, an empty font family, so index 0 can always be read.
        result << QString();
        for (int i = 0; i < kMessageCount; ++i)
            messages_ << QString();
        return result;
    }
    // A missing file reads as empty: the family is empty, no strings follow, the messages become
    // empty and loaded_ keeps its old value.
    const auto file = openLanguage(languageFile(langCode));
    result << file->value(QStringLiteral("font/family")).toString();
    const Check check = readTable(file->settings(), &result);
    // The scene keeps the texts it shows when a file has none.
    if (check.total > 0)
        loaded_ = langCode;
    for (int i = 0; i < kMessageCount; ++i)
        messages_ << file->value(QStringLiteral("msg/%1").arg(i)).toString();
    // Only the computed string is logged; nothing here compares it with font/cs.
    qCDebug(lcStore).noquote() << QStringLiteral("cs:\"%1\"").arg(check.computed);
    return result;
}

QStringList LanguageCatalog::getProductLayoutStrings_X7(const QString& langCode) const {
    QStringList names;
    std::unique_ptr<LanguageFile> file;
    if (isLanguageCode(langCode))
        file = openLanguage(languageFile(langCode));
    // Always sixteen entries; with an invalid code no file is opened and every entry is empty.
    for (int i = 0; i < kLayoutPositions; ++i)
        names << (file ? file->value(QStringLiteral("X7_5D0E4B2/%1").arg(i)).toString()
                       : QString());
    return names;
}

// Each term keeps the low eight bits as a decimal number, and the four numbers are joined with no
// separator. For sum 100 the terms are 174, 31, 7000 & 0xFF = 88 and 100 / 70 = 1, which gives
// "17431881". A negative term wraps: for sum 10, 10 − 69 = −59 becomes 197.
QString LanguageCatalog::checkString(qint64 sum) {
    const auto low = [](qint64 v) { return QString::number(static_cast<quint8>(v & 0xFF)); };
    return low(sum + 74) + low(sum - 69) + low(sum * 70) + low(sum / 70);
}

// Reads the same keys as getGlobalStrings but keeps only the count, the sum and both check
// strings.
LanguageCatalog::Check LanguageCatalog::checkFile(const QString& path) {
    return readTable(openLanguage(path)->settings(), nullptr);
}

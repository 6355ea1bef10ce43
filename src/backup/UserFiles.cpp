/*
 * Maps the names a backup uses for the user's files to paths on disk, lists the ones that exist
 * now, and describes each one in words. Each kind of member is recognised by a pattern: profiles
 * by a number within the profile count, gun tables by a number of one to three digits, and macros
 * by the macro library's name rule. pathOf is the gate the listings go through, because a name it
 * does not recognise gets an empty path and is never reported. present() builds its list in a
 * fixed order: profiles, configuration, gun tables by number, selection, macros by name, then the
 * rules.
 */
#include "UserFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "MacroLibrary.h"
#include "ProfileStore.h"

namespace {
// Filled in with arg(n), so n = 3 gives "setting/p3.bin".
const QString kProfilePattern = QStringLiteral("setting/p%1.bin");
const QString kSelectionMember = QStringLiteral("gun/selGunData.bin");

// Gun tables are numbered per game; three digits is more games than any table list holds.
const QRegularExpression& gunTableName() {
    // Anchored at both ends, so "gun/gunData7.bin.bak" and "x/gun/gunData7.bin" do not match. The
    // number is capture 1.
    static const QRegularExpression re(QStringLiteral("^gun/gunData(\\d{1,3})\\.bin$"));
    return re;
}
const QRegularExpression& profileName() {
    static const QRegularExpression re(QStringLiteral("^setting/p(\\d{1,2})\\.bin$"));
    return re;
}

// Writes the parsed number to `number` whenever the pattern matches, even when the result is
// false. The last check refuses leading zeros: "setting/p01.bin" parses to 1, but "01" differs
// from QString::number(1) = "1", so only "setting/p1.bin" names profile 1. "setting/p0.bin" fails
// the range check.
bool isProfile(const QString& member, int* number = nullptr) {
    const auto m = profileName().match(member);
    if (!m.hasMatch())
        return false;
    const int n = m.captured(1).toInt();
    if (number)
        *number = n;
    return n >= 1 && n <= ProfileStore::kProfileCount && m.captured(1) == QString::number(n);
}

bool isMacro(const QString& member) {
    if (!member.startsWith(QLatin1String("macro/")) || !member.endsWith(QLatin1String(".bin")))
        return false;
    // Strips the 6-character "macro/" prefix and the 4-character ".bin" suffix: "macro/fire.bin"
    // (14 characters) gives mid(6, 4) = "fire".
    const QString name = member.mid(6, member.size() - 6 - 4);
    return MacroLibrary::isValidName(name);
}
}  // namespace

UserFiles::UserFiles(QString userDir, QString rulesPath)
    : userDir_(std::move(userDir)), rulesPath_(std::move(rulesPath)) {}

QString UserFiles::pathOf(const QString& member) const {
    // The rules member maps to rulesPath_ exactly as given, and that is empty in a build without
    // rules.
    if (member == kRulesMember)
        return rulesPath_;
    if (::isProfile(member) || member == UserFiles::kConfigMember || member == kSelectionMember ||
        gunTableName().match(member).hasMatch() || isMacro(member))
        return userDir_ + QLatin1Char('/') + member;
    return QString();
}

QStringList UserFiles::present() const {
    QStringList members;
    const auto add = [&](const QString& member) {
        // An unknown member gets an empty path, which the emptiness check keeps out. isFile()
        // keeps out a missing file, a folder or a FIFO.
        const QFileInfo info(pathOf(member));
        // A link is followed when read, as every store reads it; what it points to is what
        // the user's settings are.
        if (!info.filePath().isEmpty() && info.isFile())
            members.append(member);
    };
    for (int n = 1; n <= ProfileStore::kProfileCount; ++n)
        add(kProfilePattern.arg(n));
    add(UserFiles::kConfigMember);
    const QDir guns(userDir_ + QStringLiteral("/gun"));
    QStringList tables;
    // The wildcard also lets through names such as "gunDataX.bin"; only the names the anchored
    // pattern accepts are kept.
    for (const QString& name : guns.entryList({QStringLiteral("gunData*.bin")}, QDir::Files))
        if (gunTableName().match(QStringLiteral("gun/") + name).hasMatch())
            tables.append(QStringLiteral("gun/") + name);
    // Sorted by the number as an integer rather than as text, so gunData2 comes before gunData10.
    std::sort(tables.begin(), tables.end(), [](const QString& a, const QString& b) {
        return gunTableName().match(a).captured(1).toInt() <
               gunTableName().match(b).captured(1).toInt();
    });
    for (const QString& t : tables)
        add(t);
    add(kSelectionMember);
    const QDir macros(userDir_ + QStringLiteral("/macro"));
    // QDir::Name sorts the macros by name, and names the macro library would refuse are skipped.
    for (const QString& name : macros.entryList({QStringLiteral("*.bin")}, QDir::Files, QDir::Name))
        if (isMacro(QStringLiteral("macro/") + name))
            add(QStringLiteral("macro/") + name);
    // Without a rules path the rules member is not tried at all.
    if (!rulesPath_.isEmpty())
        add(kRulesMember);
    return members;
}

bool UserFiles::isProfile(const QString& member) {
    return ::isProfile(member);
}

QStringList UserFiles::notFiles() const {
    // Only the fixed names are checked here. Gun tables and macros are found by listing regular
    // files, so a folder with such a name never turns up among them.
    QStringList fixed;
    for (int n = 1; n <= ProfileStore::kProfileCount; ++n)
        fixed.append(kProfilePattern.arg(n));
    fixed << UserFiles::kConfigMember << kSelectionMember;
    if (!rulesPath_.isEmpty())
        fixed << kRulesMember;
    QStringList odd;
    for (const QString& member : fixed) {
        const QFileInfo info(pathOf(member));
        if (info.exists() && !info.isFile())
            odd.append(member);
    }
    return odd;
}

QString UserFiles::describe(const QString& member) {
    int n = 0;
    if (::isProfile(member, &n))
        return QStringLiteral("profile %1").arg(n);
    if (member == UserFiles::kConfigMember)
        return QStringLiteral("configuration");
    if (member == kSelectionMember)
        return QStringLiteral("gun chosen for each fire key");
    // Uses the number exactly as it is written in the name, so "gun/gunData007.bin" reads "recoil
    // tables of game 007".
    if (const auto m = gunTableName().match(member); m.hasMatch())
        return QStringLiteral("recoil tables of game %1").arg(m.captured(1));
    // The same cut as in isMacro: the length minus the 6 prefix and 4 suffix characters.
    if (isMacro(member))
        return QStringLiteral("macro %1").arg(member.mid(6, member.size() - 10));
    if (member == kRulesMember)
        return QStringLiteral("application rules");
    return QString();
}

QStringList UserFiles::folders() const {
    QStringList out = {userDir_ + QStringLiteral("/setting"), userDir_ + QStringLiteral("/gun"),
                       userDir_ + QStringLiteral("/macro")};
    // The rules file's folder is added by absolute path; the other three are fixed subfolders of
    // the user folder.
    if (!rulesPath_.isEmpty())
        out.append(QFileInfo(rulesPath_).absolutePath());
    return out;
}

/*
 * Makes and restores backups of the user's files as one archive whose members are those files plus
 * a JSON manifest. create reads every present file, puts the manifest first and writes the archive
 * atomically. plan unpacks an archive and refuses it on the first bad member, on a manifest that
 * disagrees with the members, or on a renamed window. Otherwise it lists, for each file, whether
 * it would be added, replaced, removed or left the same. restore then applies such a Plan through
 * one FileSetCommit, so plan must run first, and restore works only from what that Plan holds.
 */
#include "Backup.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "ApConfig.h"
#include "FileOps.h"
#include "FileSetCommit.h"
#include "MouseSettings.h"

namespace Backup {

namespace {
// Every error pointer may be null, in which case the text is dropped.
void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// Each listed part carries its file name and a description. The manifest member itself is not in
// the list.
QByteArray manifest(const QList<BackupArchive::Member>& members, const QString& programVersion) {
    QJsonArray parts;
    for (const BackupArchive::Member& m : members)
        parts.append(QJsonObject{{QStringLiteral("file"), m.name},
                                 {QStringLiteral("what"), UserFiles::describe(m.name)}});
    const QJsonObject root{
        {QStringLiteral("format"), kFormatName},
        {QStringLiteral("version"), kFormatVersion},
        {QStringLiteral("program"), programVersion},
        {QStringLiteral("created"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
        {QStringLiteral("parts"), parts},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The manifest's promises, checked against what the archive holds.
bool readManifest(const QByteArray& text, const QList<BackupArchive::Member>& members, Plan& out,
                  QString* error) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
    const QJsonObject root = doc.object();
    // Anything that is not a JSON object with the expected format name is refused before its
    // version is read.
    if (doc.isNull() || !doc.isObject() ||
        root.value(QStringLiteral("format")).toString() != kFormatName) {
        setError(error, QStringLiteral("its manifest is damaged or not an X7 backup's"));
        return false;
    }
    const QJsonValue version = root.value(QStringLiteral("version"));
    // The version must be a JSON number holding a whole value of at least 1: 2.0 passes, while 1.5
    // and the string "2" are refused.
    if (!version.isDouble() || version.toDouble() != version.toInt() || version.toInt() < 1) {
        setError(error, QStringLiteral("its manifest has no valid format version"));
        return false;
    }
    // Older formats are read. Only a format newer than kFormatVersion is refused, with a message
    // naming both numbers.
    if (version.toInt() > kFormatVersion) {
        setError(error, QStringLiteral("it was made by a newer program (backup format %1; this "
                                       "program reads format %2): update the program first")
                            .arg(version.toInt())
                            .arg(kFormatVersion));
        return false;
    }
    out.programVersion = root.value(QStringLiteral("program")).toString();
    out.created =
        QDateTime::fromString(root.value(QStringLiteral("created")).toString(), Qt::ISODate);
    // The names are compared as sets, so order and repeats in the manifest do not matter. A name
    // listed without a member fails, and so does a member that is not listed. The members passed
    // here exclude the manifest, so a manifest that lists itself also fails.
    QSet<QString> listed;
    for (const QJsonValue& part : root.value(QStringLiteral("parts")).toArray())
        listed.insert(part.toObject().value(QStringLiteral("file")).toString());
    QSet<QString> held;
    for (const BackupArchive::Member& m : members)
        held.insert(m.name);
    if (listed != held) {
        setError(error, QStringLiteral("its manifest does not list the files it holds (a part "
                                       "is missing or was added)"));
        return false;
    }
    return true;
}

bool checkPart(const BackupArchive::Member& m, QString* error) {
    QString why;
    bool ok = true;
    // The rules file takes any text (lines that are not rules are kept as they are); every
    // other part is a settings file.
    if (m.name == UserFiles::kRulesMember) {
        // why is set on both paths but is reported only when ok turns false.
        ok = !m.content.contains('\0');
        why = QStringLiteral("it holds NUL bytes");
    } else {
        ok = FileOps::looksLikeIni(m.content, &why);
    }
    // A profile is sent to the mouse as it is: values no page or x7ctl command would store
    // (a DPI of 1e308, every stage off, no left click) are refused here, where they enter.
    FileOps::IniCopy profile;
    // Only a profile that passed the settings-file check and then loads is checked against
    // MouseSettings; the refusal's text becomes the reason.
    if (ok && UserFiles::isProfile(m.name) && profile.load(m.content, &why)) {
        const QSettings& values = profile.settings();
        if (const std::optional<QString> refusal = MouseSettings::refusal(
                [&values](const QString& key) { return values.value(key); })) {
            ok = false;
            why = *refusal;
        }
    }
    if (!ok)
        setError(error, QStringLiteral("%1 (%2) does not read as one: %3")
                            .arg(m.name, UserFiles::describe(m.name), why));
    return ok;
}
// The window is found by the name the configuration gives it when it starts; a restore that
// changed the name would hide an open window from x7ctl, and let a second one open.
bool keepsWindowName(const UserFiles& files, const BackupArchive::Member& m, QString* error) {
    // Only the configuration member can rename the window, so every other part passes.
    if (m.name != UserFiles::kConfigMember)
        return true;
    FileOps::IniCopy incoming;
    const std::unique_ptr<FileOps::IniCopy> current =
        FileOps::readIni(files.pathOf(m.name), nullptr);
    // If the file on disk cannot be read, or the incoming one cannot be loaded, there is no name
    // to compare and the part passes.
    if (!current || !incoming.load(m.content, error))
        return true;
    const QString now = ApConfig::windowTitleIn(current->settings());
    const QString then = ApConfig::windowTitleIn(incoming.settings());
    // An empty current name imposes nothing. Otherwise the incoming name must equal it exactly.
    if (now.isEmpty() || then == now)
        return true;
    setError(error, QStringLiteral("%1 (%2) names the window \"%3\", not \"%4\" as it is named "
                                   "here (the window is found by its name)")
                        .arg(m.name, UserFiles::describe(m.name), then, now));
    return false;
}

}  // namespace

int Plan::changed() const {
    // Every change that is not Same counts, so each Add, Replace and Remove adds one.
    int n = 0;
    for (const Change& c : changes)
        n += c.kind != Change::Same;
    return n;
}

bool create(const UserFiles& files, const QString& target, const QString& programVersion,
            QString* error, QStringList* saved) {
    // A profile that is a FIFO or a folder would be left out, and a restore of the backup
    // would then remove it: the backup is refused instead.
    if (const QStringList odd = files.notFiles(); !odd.isEmpty()) {
        // Only the first file that is not a regular file is named in the error.
        setError(error, QStringLiteral("cannot back up %1 (%2): it is not a regular file")
                            .arg(files.pathOf(odd.first()), UserFiles::describe(odd.first())));
        return false;
    }
    QList<BackupArchive::Member> members;
    // Any read failure ends the backup before anything is written.
    for (const QString& name : files.present()) {
        QByteArray content;
        if (!FileOps::readWhole(files.pathOf(name), content, error))
            return false;
        members.append({name, content});
    }
    QList<BackupArchive::Member> all = members;
    // The manifest describes only the user's files and goes first in the archive.
    all.prepend({kManifestMember, manifest(members, programVersion)});
    QByteArray bytes;
    // The archive is written atomically, so a file already at target is either kept whole or
    // replaced whole.
    if (!BackupArchive::pack(all, bytes, error) || !FileOps::writeAtomically(target, bytes, error))
        return false;
    // saved receives the names of the files backed up, without the manifest, and only on success.
    if (saved) {
        saved->clear();
        for (const BackupArchive::Member& m : members)
            saved->append(m.name);
    }
    return true;
}

bool plan(const UserFiles& files, const QString& source, Plan& out, QString* error) {
    // The plan is reset first so that a failure never leaves an earlier plan's contents behind.
    out = Plan();
    QByteArray bytes;
    // The read is capped at the archive's maximum total size.
    if (!FileOps::readWhole(source, bytes, error, BackupArchive::kMaxTotalSize))
        return false;
    QList<BackupArchive::Member> members;
    QString why;
    if (!BackupArchive::unpack(bytes, members, &why)) {
        setError(error, QStringLiteral("%1 is not a backup to restore: %2").arg(source, why));
        return false;
    }
    const BackupArchive::Member* manifestPart = nullptr;
    for (const BackupArchive::Member& m : members) {
        // The manifest may sit anywhere in the archive. Every other member must map to one of the
        // user's files and pass checkPart. The loop stops at the first reason found.
        if (m.name == kManifestMember)
            manifestPart = &m;
        else if (files.pathOf(m.name).isEmpty())
            why = QStringLiteral("it holds %1, which is none of the user's files").arg(m.name);
        else if (!checkPart(m, &why))
            ;
        else
            out.members.append(m);
        if (!why.isEmpty())
            break;
    }
    if (why.isEmpty() && !manifestPart)
        why = QStringLiteral("it has no manifest");
    // readManifest is given out.members, which at this point holds every member except the
    // manifest.
    if (why.isEmpty())
        readManifest(manifestPart->content, out.members, out, &why);
    if (!why.isEmpty()) {
        // On refusal, the partly filled plan is emptied again.
        out = Plan();
        setError(error, QStringLiteral("%1 is not a backup to restore: %2").arg(source, why));
        return false;
    }
    // The window-name check runs only after every member and the manifest have passed.
    for (const BackupArchive::Member& m : out.members)
        if (!keepsWindowName(files, m, &why)) {
            out = Plan();
            setError(error, QStringLiteral("%1 is not a backup to restore: %2").arg(source, why));
            return false;
        }
    QSet<QString> incoming;
    for (const BackupArchive::Member& m : out.members) {
        incoming.insert(m.name);
        QByteArray now;
        QString unread;
        // A file that cannot be read, or does not exist, counts as Add. One whose bytes equal the
        // member's is Same; any other is Replace. For example, a profile unchanged since the
        // backup is Same, and one edited since is Replace.
        const bool readable = FileOps::readData(files.pathOf(m.name), now, &unread);
        const bool exists = readable && QFileInfo::exists(files.pathOf(m.name));
        out.changes.append({m.name, !exists            ? Change::Add
                                    : now == m.content ? Change::Same
                                                       : Change::Replace});
    }
    // Files present now that the backup lacks are listed for removal.
    for (const QString& name : files.present())
        if (!incoming.contains(name))
            out.changes.append({name, Change::Remove});
    return true;
}

bool restore(const UserFiles& files, const Plan& plan, QString* error) {
    // All puts and removals are gathered into one commit and applied together at the end.
    FileSetCommit commit(files);
    QSet<QString> same;
    for (const Change& c : plan.changes)
        if (c.kind == Change::Same)
            same.insert(c.member);
    // A file that still holds what the backup holds is left alone: not rewritten, not
    // locked, so a restore that changes little is quick. Looked at again now: the plan may be
    // older than the files.
    for (const BackupArchive::Member& m : plan.members) {
        QByteArray now;
        // A Same file is skipped only if it is still a regular file with identical bytes. In any
        // doubt, including a read failure, it is written again.
        if (!same.contains(m.name) || !QFileInfo(files.pathOf(m.name)).isFile() ||
            !FileOps::readData(files.pathOf(m.name), now, nullptr) || now != m.content)
            commit.put(m.name, m.content);
    }
    // Removals come only from the plan's changes, so a file that appeared after planning is not
    // removed.
    for (const Change& c : plan.changes)
        if (c.kind == Change::Remove)
            commit.remove(c.member);
    // The commit's result, with its error text, is restore's result.
    return commit.commit(error);
}

}  // namespace Backup

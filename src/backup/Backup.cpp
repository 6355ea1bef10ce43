#include "Backup.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "FileOps.h"
#include "FileSetCommit.h"

namespace Backup {

namespace {
void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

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
    if (doc.isNull() || !doc.isObject() ||
        root.value(QStringLiteral("format")).toString() != kFormatName) {
        setError(error, QStringLiteral("its manifest is damaged or not an X7 backup's"));
        return false;
    }
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (!version.isDouble() || version.toDouble() != version.toInt() || version.toInt() < 1) {
        setError(error, QStringLiteral("its manifest has no valid format version"));
        return false;
    }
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
        ok = !m.content.contains('\0');
        why = QStringLiteral("it holds NUL bytes");
    } else {
        ok = FileOps::looksLikeIni(m.content, &why);
    }
    if (!ok)
        setError(error, QStringLiteral("%1 (%2) does not read as one: %3")
                            .arg(m.name, UserFiles::describe(m.name), why));
    return ok;
}
}  // namespace

int Plan::changed() const {
    int n = 0;
    for (const Change& c : changes)
        n += c.kind != Change::Same;
    return n;
}

bool create(const UserFiles& files, const QString& target, const QString& programVersion,
            QString* error, QStringList* saved) {
    QList<BackupArchive::Member> members;
    for (const QString& name : files.present()) {
        QByteArray content;
        if (!FileOps::readWhole(files.pathOf(name), content, error))
            return false;
        members.append({name, content});
    }
    QList<BackupArchive::Member> all = members;
    all.prepend({kManifestMember, manifest(members, programVersion)});
    QByteArray bytes;
    if (!BackupArchive::pack(all, bytes, error) || !FileOps::writeAtomically(target, bytes, error))
        return false;
    if (saved) {
        saved->clear();
        for (const BackupArchive::Member& m : members)
            saved->append(m.name);
    }
    return true;
}

bool plan(const UserFiles& files, const QString& source, Plan& out, QString* error) {
    out = Plan();
    QByteArray bytes;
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
    if (why.isEmpty())
        readManifest(manifestPart->content, out.members, out, &why);
    if (!why.isEmpty()) {
        out = Plan();
        setError(error, QStringLiteral("%1 is not a backup to restore: %2").arg(source, why));
        return false;
    }
    QSet<QString> incoming;
    for (const BackupArchive::Member& m : out.members) {
        incoming.insert(m.name);
        QByteArray now;
        QString unread;
        const bool readable = FileOps::readData(files.pathOf(m.name), now, &unread);
        const bool exists = readable && QFileInfo::exists(files.pathOf(m.name));
        out.changes.append({m.name, !exists            ? Change::Add
                                    : now == m.content ? Change::Same
                                                       : Change::Replace});
    }
    for (const QString& name : files.present())
        if (!incoming.contains(name))
            out.changes.append({name, Change::Remove});
    return true;
}

bool restore(const UserFiles& files, const Plan& plan, QString* error) {
    FileSetCommit commit(files);
    for (const BackupArchive::Member& m : plan.members)
        commit.put(m.name, m.content);
    for (const Change& c : plan.changes)
        if (c.kind == Change::Remove)
            commit.remove(c.member);
    return commit.commit(error);
}

}  // namespace Backup

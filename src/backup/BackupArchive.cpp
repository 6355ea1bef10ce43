/*
 * Turns a list of named byte blobs into an in-memory zip archive and back, using libarchive.
 * Handles are held in unique_ptrs with custom deleters, so every early return frees them. pack
 * writes each entry through a callback that appends to the caller's QByteArray. unpack reads from
 * memory through the zip central directory and stops at the first problem with a one-line error:
 * an entry that is not a regular file, an unsafe or repeated name, or too many members or bytes.
 * Members come out in archive order.
 */
#include "BackupArchive.h"

#include <archive.h>
#include <archive_entry.h>

#include <QDateTime>
#include <QSet>
#include <memory>

namespace BackupArchive {

namespace {
// Deleter for ArchivePtr, so a reader or writer is released with archive_free on every path out of
// pack and unpack.
struct ArchiveFree {
    void operator()(archive* a) const {
        if (a)
            archive_free(a);
    }
};
struct EntryFree {
    void operator()(archive_entry* e) const {
        if (e)
            archive_entry_free(e);
    }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveFree>;
using EntryPtr = std::unique_ptr<archive_entry, EntryFree>;

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

QString libError(archive* a) {
    const char* text = archive_error_string(a);
    return text ? QString::fromUtf8(text) : QStringLiteral("unknown error");
}

// The write callback given to archive_write_open: `data` is the output QByteArray. Returning the
// full length tells libarchive that every byte was taken.
la_ssize_t appendTo(archive*, void* data, const void* buffer, size_t length) {
    static_cast<QByteArray*>(data)->append(static_cast<const char*>(buffer),
                                           static_cast<qsizetype>(length));
    return static_cast<la_ssize_t>(length);
}

// A name we would write: relative, with plain parts, no way up and no Windows separators.
bool safeName(const QString& name) {
    // Examples: "profiles/a.bin" passes, while "a//b" fails on its empty part and "../x" fails on
    // "..". Any name over 255 characters fails before it is split.
    if (name.isEmpty() || name.size() > 255 || name.startsWith(u'/') || name.contains(u'\\'))
        return false;
    for (const QString& part : name.split(u'/')) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
        // Control characters below 0x20 and DEL are refused in every part.
        for (const QChar c : part)
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                return false;
    }
    return true;
}
}  // namespace

bool pack(const QList<Member>& members, QByteArray& out, QString* error) {
    // Cleared first so that bytes from an earlier use of `out` never come before this archive.
    out.clear();
    ArchivePtr a(archive_write_new());
    if (!a || archive_write_set_format_zip(a.get()) != ARCHIVE_OK ||
        archive_write_set_options(a.get(), "zip:compression=deflate") != ARCHIVE_OK ||
        // No padding of the last block: the file ends where the zip does.
        archive_write_set_bytes_in_last_block(a.get(), 1) != ARCHIVE_OK ||
        archive_write_open(a.get(), &out, nullptr, appendTo, nullptr) != ARCHIVE_OK) {
        setError(error, QStringLiteral("cannot make the archive: %1").arg(libError(a.get())));
        return false;
    }
    // One timestamp for the whole call, so every member gets the same modification time.
    const time_t now = QDateTime::currentSecsSinceEpoch();
    for (const Member& m : members) {
        EntryPtr entry(archive_entry_new());
        const QByteArray name = m.name.toUtf8();
        archive_entry_set_pathname_utf8(entry.get(), name.constData());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), m.content.size());
        archive_entry_set_mtime(entry.get(), now, 0);
        // The size set in the header must match the bytes written next. A short write from
        // archive_write_data counts as a failure like a header error.
        if (archive_write_header(a.get(), entry.get()) != ARCHIVE_OK ||
            archive_write_data(a.get(), m.content.constData(),
                               static_cast<size_t>(m.content.size())) != m.content.size()) {
            setError(
                error,
                QStringLiteral("cannot add %1 to the archive: %2").arg(m.name, libError(a.get())));
            return false;
        }
    }
    // Closing writes the zip's central directory. Without it the bytes are not an archive that
    // unpack, which reads through that directory, would accept.
    if (archive_write_close(a.get()) != ARCHIVE_OK) {
        setError(error, QStringLiteral("cannot finish the archive: %1").arg(libError(a.get())));
        return false;
    }
    return true;
}

bool unpack(const QByteArray& bytes, QList<Member>& members, QString* error) {
    members.clear();
    ArchivePtr a(archive_read_new());
    // Only zip, read through its central directory: a backup is never anything else, every
    // other reader is attack surface, and an archive cut short has no directory at its end.
    if (!a || archive_read_support_format_zip_seekable(a.get()) != ARCHIVE_OK ||
        archive_read_open_memory(a.get(), bytes.constData(), static_cast<size_t>(bytes.size())) !=
            ARCHIVE_OK) {
        setError(error, QStringLiteral("it is not a zip archive (%1)").arg(libError(a.get())));
        return false;
    }
    // Names already taken, so a second member with the same name fails before its data is read.
    QSet<QString> seen;
    // Running byte count over all members, checked against kMaxTotalSize after each chunk.
    qint64 total = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        const int r = archive_read_next_header(a.get(), &entry);
        if (r == ARCHIVE_EOF)
            break;
        if (r != ARCHIVE_OK) {
            setError(
                error,
                QStringLiteral("the archive is damaged or cut short (%1)").arg(libError(a.get())));
            return false;
        }
        // A null pathname leaves `name` empty, which fails safeName; the error then shows "(not
        // UTF-8)" instead of a name.
        const char* raw = archive_entry_pathname_utf8(entry);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_hardlink(entry) ||
            archive_entry_symlink(entry)) {
            setError(error, QStringLiteral("%1 in the archive is a link or a folder, not a "
                                           "file")
                                .arg(name));
            return false;
        }
        if (!safeName(name)) {
            setError(error, QStringLiteral("the archive holds a name that leads outside its "
                                           "folder or is not a plain name: \"%1\"")
                                .arg(raw ? QString::fromUtf8(raw) : QStringLiteral("(not UTF-8)")));
            return false;
        }
        if (seen.contains(name)) {
            setError(error, QStringLiteral("the archive holds %1 twice").arg(name));
            return false;
        }
        // Checked before appending, so at most kMaxMembers members are returned: entry number 4097
        // fails.
        if (members.size() >= kMaxMembers) {
            setError(error, QStringLiteral("the archive holds more than %1 files: not a backup")
                                .arg(kMaxMembers));
            return false;
        }
        seen.insert(name);
        Member m{name, {}};
        // The header's size is a claim; what counts is what comes out.
        char buffer[64 * 1024];
        // Data is read in 64 KiB chunks and both caps are checked after each one, so no more than
        // one chunk past a cap is ever held. For example, a member fails once its content passes
        // 4194304 bytes.
        for (;;) {
            const la_ssize_t n = archive_read_data(a.get(), buffer, sizeof buffer);
            // A zero-length read ends this member's data.
            if (n == 0)
                break;
            if (n < 0) {
                setError(error, QStringLiteral("%1 in the archive is damaged or cut short (%2)")
                                    .arg(name, libError(a.get())));
                return false;
            }
            m.content.append(buffer, static_cast<qsizetype>(n));
            total += n;
            if (m.content.size() > kMaxMemberSize) {
                setError(error, QStringLiteral("%1 in the archive is larger than %2 MiB: not "
                                               "one of our files")
                                    .arg(name)
                                    .arg(kMaxMemberSize / (1024 * 1024)));
                return false;
            }
            if (total > kMaxTotalSize) {
                setError(error, QStringLiteral("the archive unpacks to more than %1 MiB: not a "
                                               "backup")
                                    .arg(kMaxTotalSize / (1024 * 1024)));
                return false;
            }
        }
        // A member is added only after all its data has been read within the caps.
        members.append(std::move(m));
    }
    return true;
}

}  // namespace BackupArchive

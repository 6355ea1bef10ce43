/*
 * Keeps a rules file mapping applications to profile slots as a list of lines, each holding its
 * text, its bytes as read, its section and its key. parse fills the lines, and rebuild derives the
 * rules, the default profile and the problem list from them after every change. The editing
 * methods rewrite, insert or remove lines and then rebuild. text writes untouched lines back as
 * their original bytes, so comments, spacing and line endings survive an edit.
 */
#include "AppRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "DataFolders.h"
#include "FileOps.h"
#include "ProfileStore.h"

namespace {
const QString kAppsHeader = QStringLiteral("[apps]");
const QString kDefaultHeader = QStringLiteral("[default]");
const QString kProfileKey = QStringLiteral("profile");

// Blank lines and lines starting with # or ; carry nothing and are never reported.
bool isComment(const QString& trimmed) {
    return trimmed.isEmpty() || trimmed.startsWith(u'#') || trimmed.startsWith(u';');
}

// "3" -> slot 2; nothing for anything but a whole number 1 ... 10.
std::optional<int> profileSlot(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1 || n > ProfileStore::kProfileCount)
        return std::nullopt;
    return n - 1;
}

// Back to the file's one-based numbering: ("game", 2) gives "game = 3".
QString ruleLine(const QString& key, int profile) {
    return QStringLiteral("%1 = %2").arg(key).arg(profile + 1);
}
}  // namespace

QString AppRules::defaultPath() {
    return DataFolders::appRulesPath();
}

bool AppRules::load(const QString& path, QString* error) {
    QByteArray text;
    // A failed read leaves the current lines and rules as they were.
    if (!FileOps::readData(path, text, error))
        return false;
    parse(text);
    return true;
}

void AppRules::parse(const QByteArray& text) {
    lines_.clear();
    QList<QByteArray> raw = text.split('\n');
    // split turns "a\nb\n" into a, b and an empty piece; a file without a final newline keeps all
    // its pieces, and an empty file yields no lines.
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast();  // the newline that ends the last line
    // Lines before any section header are rules, as a hand-written file would mean them.
    Section section = Section::Apps;
    for (const QByteArray& bytes : raw) {
        // bytes keeps any trailing carriage return, so text() writes CRLF lines back as they came,
        // while the text used for parsing has it cut.
        QString lineText = QString::fromUtf8(bytes);
        if (lineText.endsWith(u'\r'))
            lineText.chop(1);
        const QString t = lineText.trimmed();
        QString key;
        if (t.startsWith(u'[') && t.endsWith(u']')) {
            // Names are compared lowercased, so [Apps] opens the apps section; a header also sets
            // the section of its own line.
            const QString name = t.mid(1, t.size() - 2).trimmed().toLower();
            section = name == QLatin1String("apps")      ? Section::Apps
                      : name == QLatin1String("default") ? Section::Default
                                                         : Section::Other;
        } else if (!isComment(t) && t.contains(u'=')) {
            // The key ends at the first =, so "a=b=c" has key a and, in rebuild, value b=c, which
            // is no profile.
            key = t.left(t.indexOf(u'=')).trimmed();
        }
        lines_.append({lineText, bytes, section, key});
    }
    rebuild();
}

void AppRules::rebuild() {
    rules_.clear();
    default_.reset();
    problems_.clear();
    // Where each application's rule is, by its name folded: a large file reads in linear time.
    QHash<QString, int> ruleAt;
    auto problem = [this](int index, const QString& message) {
        // Problems carry one-based line numbers, as an editor shows them.
        problems_.append({index + 1, message});
    };
    for (int i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        const QString t = line.text.trimmed();
        if (isComment(t))
            continue;
        if (t.startsWith(u'[')) {
            // A line starting with [ never counts as a rule; an unclosed one is reported here but
            // leaves the section unchanged, since parse switches only on a closed header.
            if (!t.endsWith(u']'))
                problem(i, QStringLiteral("a section header needs its closing ]; line skipped"));
            else if (line.section == Section::Other)
                problem(i, QStringLiteral("unknown section %1 (the sections are [apps] and "
                                          "[default]); skipped with its lines")
                               .arg(t));
            continue;
        }
        if (line.section == Section::Other)
            continue;  // reported once, at its header
        if (line.key.isEmpty()) {
            problem(i, t.contains(u'=')
                           ? QStringLiteral("no application before the =; line skipped")
                           : QStringLiteral("not a rule (APPLICATION = PROFILE); line skipped"));
            continue;
        }
        const QString value = t.mid(t.indexOf(u'=') + 1).trimmed();
        const std::optional<int> slot = profileSlot(value);
        if (!slot) {
            problem(i,
                    QStringLiteral("the profile is a number from 1 to %1, not \"%2\"; line skipped")
                        .arg(ProfileStore::kProfileCount)
                        .arg(value));
            continue;
        }
        // Each valid profile line in [default] overwrites default_, so the last one wins.
        if (line.section == Section::Default) {
            if (line.key.compare(kProfileKey, Qt::CaseInsensitive) != 0)
                problem(i,
                        QStringLiteral("[default] holds only profile = N, not \"%1\"; line skipped")
                            .arg(line.key));
            else
                default_ = *slot;
            continue;
        }
        // A later rule for the same application replaces the earlier one.
        const QString folded = line.key.toCaseFolded();
        // The earlier rule is marked -1 rather than erased, which keeps the indices in ruleAt
        // valid; "Firefox = 2" then "firefox = 5" leaves only the second, with its own spelling.
        if (const auto it = ruleAt.constFind(folded); it != ruleAt.constEnd())
            rules_[*it].profile = -1;
        ruleAt.insert(folded, static_cast<int>(rules_.size()));
        rules_.append({line.key, *slot});
    }
    rules_.removeIf([](const Rule& rule) { return rule.profile < 0; });
}

std::optional<int> AppRules::profileFor(const AppIdentity& app) const {
    // The window's class is the name its program gives itself; the instance and the program's
    // file name are the fall-backs, in that order.
    for (const QString& name : {app.windowClass, app.instance, app.executable}) {
        if (name.isEmpty())
            continue;
        for (const Rule& rule : rules_)
            if (rule.app.compare(name, Qt::CaseInsensitive) == 0)
                return rule.profile;
    }
    return default_;
}

// Changes lines_ when the section is missing: it appends the header, with a blank line before it
// and, for an empty file, the explanatory comments, and returns the header's index; callers insert
// at that index plus one.
int AppRules::endOfSection(Section section, const QString& header) {
    // After the section's last header or rule, so trailing comments stay where they are.
    int last = -1;
    for (int i = 0; i < lines_.size(); ++i) {
        const QString t = lines_[i].text.trimmed();
        // Lines before any header belong to apps, so a file of bare rules gets new rules after its
        // last one and no [apps] header.
        if (lines_[i].section == section && (t.startsWith(u'[') || !isComment(t)))
            last = i;
    }
    if (last >= 0)
        return last;
    if (lines_.isEmpty()) {
        // A new file says what it holds, for whoever opens it in an editor.
        for (const char* text :
             {"# Profiles that follow the application in front (x7ctl follow-apps).",
              "# APPLICATION = PROFILE (1 to 10): APPLICATION is a window's WM_CLASS or the file",
              "# name of its program. [default] gives the profile of every other application.", ""})
            lines_.append({QString::fromLatin1(text), {}, Section::Apps, QString()});
    }
    // The explanatory block ends with an empty line, so a new file gets no second blank before the
    // header.
    if (!lines_.isEmpty() && !lines_.last().text.trimmed().isEmpty())
        lines_.append({QString(), {}, section, QString()});
    lines_.append({header, {}, section, QString()});
    return lines_.size() - 1;
}

void AppRules::setRule(const QString& app, int profile) {
    // profile is the zero-based slot; the key is matched case-insensitively against [apps] lines
    // only.
    const QString key = app.trimmed();
    int at = -1;
    for (int i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        if (line.section != Section::Apps || line.key.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        if (at < 0) {
            at = i;
            // The first match is rewritten in place with its old spelling, so setRule("firefox",
            // 3) turns "Firefox = 2" into "Firefox = 4"; clear() makes raw null, so text() writes
            // the new text rather than the old bytes.
            line.text = ruleLine(line.key, profile);
            line.raw.clear();
        } else {
            // Later duplicates go, and i-- keeps the loop from skipping the line that moves into
            // this index.
            lines_.removeAt(i--);
        }
    }
    if (at < 0) {
        const int end = endOfSection(Section::Apps, kAppsHeader);
        lines_.insert(end + 1, {ruleLine(key, profile), {}, Section::Apps, key});
    }
    rebuild();
}

bool AppRules::removeRule(const QString& app) {
    const QString key = app.trimmed();
    bool removed = false;
    for (int i = 0; i < lines_.size(); ++i) {
        if (lines_[i].section == Section::Apps &&
            lines_[i].key.compare(key, Qt::CaseInsensitive) == 0) {
            lines_.removeAt(i--);
            removed = true;
        }
    }
    rebuild();
    return removed;
}

void AppRules::setDefaultProfile(int profile) {
    int at = -1;
    for (int i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        if (line.section != Section::Default ||
            line.key.compare(kProfileKey, Qt::CaseInsensitive) != 0)
            continue;
        if (at < 0) {
            at = i;
            line.text = ruleLine(kProfileKey, profile);
            line.raw.clear();
        } else {
            lines_.removeAt(i--);
        }
    }
    if (at < 0) {
        const int end = endOfSection(Section::Default, kDefaultHeader);
        lines_.insert(end + 1, {ruleLine(kProfileKey, profile), {}, Section::Default, kProfileKey});
    }
    rebuild();
}

void AppRules::clearDefaultProfile() {
    for (int i = 0; i < lines_.size(); ++i)
        if (lines_[i].section == Section::Default &&
            lines_[i].key.compare(kProfileKey, Qt::CaseInsensitive) == 0)
            lines_.removeAt(i--);
    rebuild();
}

QByteArray AppRules::text() const {
    QByteArray text;
    for (const Line& line : lines_)
        text += (line.raw.isNull() ? line.text.toUtf8() : line.raw) + '\n';
    return text;
}

namespace {
bool makeFolder(const QString& path, QString* error) {
    if (QDir().mkpath(QFileInfo(path).absolutePath()))
        return true;
    if (error)
        *error = QStringLiteral("cannot make the folder of %1").arg(path);
    return false;
}
}  // namespace

bool AppRules::save(const QString& path, QString* error) const {
    return makeFolder(path, error) && FileOps::writeAtomically(path, text(), error);
}

bool AppRules::update(const QString& path, const std::function<bool(AppRules&, QString*)>& edit,
                      QString* error) {
    return makeFolder(path, error) && FileOps::updateFile(
                                          path,
                                          [&edit](QByteArray& content, QString* why) {
                                              // The edit works on a copy parsed from the file's
                                              // current content, not on this object; a false from
                                              // edit returns false before the content is replaced.
                                              AppRules rules;
                                              rules.parse(content);
                                              if (!edit(rules, why))
                                                  return false;
                                              content = rules.text();
                                              return true;
                                          },
                                          error);
}

// An empty result means the name can be written; each refusal names a character that parse would
// read as a key end, a line end, a header or a comment.
QString AppRules::badAppName(const QString& app) {
    const QString t = app.trimmed();
    if (t.isEmpty())
        return QStringLiteral("the application name is empty");
    if (t.contains(u'=') || t.contains(u'\n') || t.contains(u'\r'))
        return QStringLiteral("an application name cannot hold = or a line break");
    if (t.startsWith(u'[') || t.startsWith(u'#') || t.startsWith(u';'))
        return QStringLiteral("an application name cannot start with [, # or ;");
    return {};
}

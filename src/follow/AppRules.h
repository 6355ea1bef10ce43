#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "FocusWatch.h"

// The rules of follow-apps: which profile an application gets, and the profile of every other
// application. A plain INI file the user may also edit by hand:
//
//   [default]
//   profile = 1
//   [apps]
//   firefox = 2
//
// Profiles are written 1 to 10 as everywhere the user sees them; the class answers profile
// slots 0 to 9. Applications are matched without regard to case against a window's WM_CLASS
// class and instance and its program's file name. Editing keeps every other line as it was,
// comments and lines the reader skips included.
class AppRules {
public:
    struct Problem {
        int line;  // 1-based
        QString message;
    };
    struct Rule {
        QString app;
        int profile;  // 0 ... 9
    };

    // $XDG_CONFIG_HOME/x7config/apps.ini (~/.config/x7config/apps.ini).
    static QString defaultPath();

    // Reads `path`; a missing file holds no rules. False, with `error` set, when it exists but
    // cannot be read. Lines that are not rules are skipped and listed in problems().
    bool load(const QString& path, QString* error);
    void parse(const QByteArray& text);

    // The profile slot for `app`: its rule, else the default; nothing when neither applies.
    std::optional<int> profileFor(const AppIdentity& app) const;
    std::optional<int> defaultProfile() const { return default_; }
    QList<Rule> rules() const { return rules_; }
    QList<Problem> problems() const { return problems_; }

    // Edits, written with save().
    void setRule(const QString& app, int profile);
    // False when no rule names `app`.
    bool removeRule(const QString& app);
    void setDefaultProfile(int profile);
    // Every other application then leaves the mouse as it is.
    void clearDefaultProfile();
    bool save(const QString& path, QString* error) const;
    // The file's bytes: the lines read keep their bytes, whatever their encoding.
    QByteArray text() const;
    // Read-modify-write of `path` under its lock, so that edits of several processes at once
    // are all kept: `edit` gets the rules as the file holds them now; false from it (with
    // `error` set) leaves the file as it is.
    static bool update(const QString& path, const std::function<bool(AppRules&, QString*)>& edit,
                       QString* error);

    // Why `app` cannot be the name of a rule, or an empty string when it can.
    static QString badAppName(const QString& app);

private:
    enum class Section { Apps, Default, Other };
    struct Line {
        QString text;
        QByteArray raw;  // the bytes read, until the line is changed
        Section section;
        QString key;  // of a line "key = value", trimmed; empty for every other line
    };
    void rebuild();
    // Index of the last line of `section`'s block, or -1 when the file has no such section.
    int endOfSection(Section section, const QString& header);

    QList<Line> lines_;
    QList<Rule> rules_;
    std::optional<int> default_;
    QList<Problem> problems_;
};

#pragma once

#include <QString>

// Every modal question the program asks the user, behind one interface so tests (and the
// program's own end-to-end runs) can answer without a person.
class DialogService {
public:
    virtual ~DialogService() = default;
    // A warning box with one OK button.
    virtual void warning(const QString& title, const QString& text) = 0;
    // A warning box with OK and Cancel, Cancel the default; true only for OK.
    virtual bool confirm(const QString& title, const QString& text) = 0;
    // File dialogs; an empty result means cancelled.
    virtual QString openFileName(const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString saveFileName(const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
};

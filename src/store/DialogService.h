#pragma once

#include <QString>

// Every file dialog and message box the stores need, behind one narrow interface: the window
// answers it with QFileDialog / QMessageBox (file dialogs parented to the main window, message
// boxes without a parent), x7ctl and the tests with scripted answers.
class DialogService {
public:
    virtual ~DialogService() = default;

    // An existing file to read; an empty string when the user cancelled.
    virtual QString getOpenFileName(const QString& caption, const QString& startDir,
                                    const QString& filter) = 0;
    // A file name to write; an empty string when the user cancelled.
    virtual QString getSaveFileName(const QString& caption, const QString& startDir,
                                    const QString& filter) = 0;
    // A modal warning with one OK button.
    virtual void warning(const QString& title, const QString& text) = 0;
    // A modal notice with one OK button that something went as asked: no warning sign.
    // Defaults to a warning for the services that do not tell the two apart.
    virtual void information(const QString& title, const QString& text) { warning(title, text); }
    // A modal warning with OK and Cancel, Cancel the default; true only when OK was pressed.
    virtual bool question(const QString& title, const QString& text) = 0;
};

#pragma once

#include <QPointer>
#include <QWidget>

#include "DialogService.h"

// The dialogs of the desktop: QMessageBox and QFileDialog. With the environment variable
// X7_DIALOGS=log every dialog is written to standard error as one line instead
// ("dialog warning: <title>: <text>", "dialog information: ...") and answered at once: OK for a
// warning or a notice, Cancel for a question (OK with X7_DIALOG_ANSWER=ok), and for a file dialog
// the path in X7_DIALOG_FILE (empty: cancelled). The end-to-end tests run the program this way.
class QtDialogService final : public DialogService {
public:
    explicit QtDialogService(QWidget* fileDialogParent = nullptr);
    void setFileDialogParent(QWidget* parent) { parent_ = parent; }
    bool logsOnly() const { return logOnly_; }

    void warning(const QString& title, const QString& text) override;
    void information(const QString& title, const QString& text) override;
    bool question(const QString& title, const QString& text) override;
    QString getOpenFileName(const QString& caption, const QString& dir,
                            const QString& filter) override;
    QString getSaveFileName(const QString& caption, const QString& dir,
                            const QString& filter) override;

private:
    void log(const QString& kind, const QString& title, const QString& text);
    QString loggedFileAnswer(const QString& kind, const QString& caption);
    // `acceptMode` is a QFileDialog::AcceptMode.
    QString askForFile(int acceptMode, const QString& caption, const QString& dir,
                       const QString& filter);

    QPointer<QWidget> parent_;
    bool logOnly_ = false;
};

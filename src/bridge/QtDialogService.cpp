/*
 * Shows the program's message boxes and file dialogs. In log-only mode it instead writes each one
 * as a line on standard error and answers it from environment variables. The mode is read once in
 * the constructor, and every public method checks logOnly_ before any widget is made. File dialogs
 * have no parent and are only placed over the parent window's frame. That parent is held by a
 * QPointer, so a window that has been deleted just skips the placement.
 */
#include "QtDialogService.h"

#include <QFileDialog>
#include <QMessageBox>
#include <cstdio>

QtDialogService::QtDialogService(QWidget* fileDialogParent)
    : parent_(fileDialogParent),
      logOnly_(qEnvironmentVariable("X7_DIALOGS") == QLatin1String("log")) {}

void QtDialogService::log(const QString& kind, const QString& title, const QString& text) {
    // Straight to stderr and flushed, so a test reading the stream sees the line even when
    // the program ends right after it.
    const QByteArray line = QStringLiteral("dialog %1: %2: %3\n").arg(kind, title, text).toUtf8();
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

void QtDialogService::warning(const QString& title, const QString& text) {
    if (logOnly_)
        return log(QStringLiteral("warning"), title, text);
    QMessageBox::warning(nullptr, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

void QtDialogService::information(const QString& title, const QString& text) {
    if (logOnly_)
        return log(QStringLiteral("information"), title, text);
    QMessageBox::information(nullptr, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

// In log mode the answer is true only when X7_DIALOG_ANSWER is exactly "ok"; an unset variable or
// any other value counts as Cancel. The real box also has Cancel as its default button.
bool QtDialogService::question(const QString& title, const QString& text) {
    if (logOnly_) {
        log(QStringLiteral("question"), title, text);
        return qEnvironmentVariable("X7_DIALOG_ANSWER") == QLatin1String("ok");
    }
    return QMessageBox::warning(nullptr, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                                QMessageBox::Cancel) == QMessageBox::Ok;
}

// The answer path is logged as the line's text. An unset variable gives an empty path, which
// callers see as a cancelled dialog.
QString QtDialogService::loggedFileAnswer(const QString& kind, const QString& caption) {
    const QString answer = qEnvironmentVariable("X7_DIALOG_FILE");
    log(kind, caption, answer);
    return answer;
}

QString QtDialogService::getOpenFileName(const QString& caption, const QString& dir,
                                         const QString& filter) {
    if (logOnly_)
        return loggedFileAnswer(QStringLiteral("open"), caption);
    return askForFile(QFileDialog::AcceptOpen, caption, dir, filter);
}

QString QtDialogService::getSaveFileName(const QString& caption, const QString& dir,
                                         const QString& filter) {
    if (logOnly_)
        return loggedFileAnswer(QStringLiteral("save"), caption);
    return askForFile(QFileDialog::AcceptSave, caption, dir, filter);
}

QString QtDialogService::askForFile(int acceptMode, const QString& caption, const QString& dir,
                                    const QString& filter) {
    // Not a child of the window: it would inherit the window's transparent style and show
    // almost black without a compositor. Qt uses the desktop's own dialog where the platform
    // theme offers one, and its own (in the application's palette) otherwise.
    QFileDialog dialog(nullptr, caption, dir, filter);
    // The int is turned back into the enum. An open dialog demands an existing file, while a save
    // dialog takes any name.
    const auto mode = static_cast<QFileDialog::AcceptMode>(acceptMode);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setObjectName(QStringLiteral("x7FileDialog"));
    // Centres the dialog on the window's frame: a frame centred at (800, 450) and a 600 × 400
    // dialog put the dialog's corner at (500, 250). adjustSize runs first so that width and height
    // are real.
    if (parent_) {
        const QRect over = parent_->window()->frameGeometry();
        dialog.adjustSize();
        dialog.move(over.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
    }
    // Cancel or close returns an empty string. value(0) also gives an empty string if nothing was
    // selected.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

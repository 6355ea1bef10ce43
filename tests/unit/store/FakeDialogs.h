#pragma once

#include <QStringList>

#include "DialogService.h"

// Answers the dialogs from a script and remembers what was asked.
class FakeDialogs : public DialogService {
public:
    QStringList openAnswers;  // taken in order; empty = cancelled
    QStringList saveAnswers;
    QList<bool> questionAnswers;
    QStringList captions;                     // of the file dialogs, in order
    QList<QPair<QString, QString>> warnings;  // title, text

    QString getOpenFileName(const QString& caption, const QString&,
                            const QString& filter) override {
        captions << caption + QLatin1Char('|') + filter;
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString getSaveFileName(const QString& caption, const QString&,
                            const QString& filter) override {
        captions << caption + QLatin1Char('|') + filter;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    void warning(const QString& title, const QString& text) override {
        warnings.append({title, text});
    }
    bool question(const QString&, const QString&) override {
        return questionAnswers.isEmpty() ? false : questionAnswers.takeFirst();
    }
};

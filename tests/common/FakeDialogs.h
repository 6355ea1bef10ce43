#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <utility>

#include "DialogService.h"

// Answers every dialog at once, from a script, and keeps what it was asked: the tests' one
// stand-in for the desktop's file dialogs and message boxes.
class FakeDialogs : public DialogService {
public:
    struct Box {
        QString title, text;
        bool operator==(const Box& other) const {
            return title == other.title && text == other.text;
        }
    };

    QStringList openAnswers;  // taken in order; none left = cancelled
    QStringList saveAnswers;
    bool questionAnswer = false;
    QStringList captions;  // of the file dialogs, "caption|filter", in order
    QList<Box> warnings;
    QList<Box> questions;
    // Runs while the next warning is open, as what a modal box's own event loop handles.
    std::function<void()> whileOpen;
    int open = 0, mostOpen = 0;  // warnings open at once: now, and at most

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
        mostOpen = std::max(mostOpen, ++open);
        if (const auto during = std::exchange(whileOpen, nullptr))
            during();
        --open;
    }
    bool question(const QString& title, const QString& text) override {
        questions.append({title, text});
        return questionAnswer;
    }
};

// The file dialog the program shows (the background picture, profile and macro files): not
// dark under a window whose own style is transparent, labelled, starting in the given folder
// with an empty name field. Without a platform theme, as here, Qt's own dialog is the one shown.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "FileOps.h"
#include "QtDialogService.h"

class TestFileDialog : public QObject {
    Q_OBJECT
private slots:
    void readableDialogStartsInThePicturesFolder() {
        QVERIFY(QDir().mkpath(QDir::homePath() + "/Pictures"));
        const QString pictures = FileOps::picturesFolder();
        QCOMPARE(pictures, QDir::homePath() + "/Pictures");

        // Like the program's window: frameless, translucent, transparent style.
        QWidget window;
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window.setAttribute(Qt::WA_TranslucentBackground);
        window.setStyleSheet("background:transparent;");
        window.resize(1000, 600);
        window.show();
        QtDialogService dialogs(&window);

        QString directory, name;
        QImage shot;
        QStringList unlabelled;
        bool widgets = false;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            poll.stop();
            directory = d->directory().absolutePath();
            auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
            widgets = edit != nullptr;
            name = edit ? edit->text() : QString();
            for (auto* b : d->findChildren<QPushButton*>())
                if (b->isVisible() && b->text().isEmpty())
                    unlabelled << b->objectName();
            for (auto* b : d->findChildren<QToolButton*>())
                if (b->isVisible() && b->icon().isNull() && b->text().isEmpty())
                    unlabelled << b->objectName();
            shot = d->grab().toImage();
            shot.save(QStringLiteral(X7_ARTIFACT_DIR "/file-dialog.png"));
            d->reject();
        });
        poll.start();
        QCOMPARE(dialogs.getOpenFileName("Open File", pictures, "Image Files(*.png)"), QString());
        QVERIFY(widgets);
        QCOMPARE(directory, pictures);
        QCOMPARE(name, QString());
        QCOMPARE(unlabelled, QStringList());
        // What it shows is light, opaque, with dark text: not the window's transparency.
        qint64 lightness = 0, opaque = 0;
        for (int y = 0; y < shot.height(); y += 4)
            for (int x = 0; x < shot.width(); x += 4) {
                const QColor c = shot.pixelColor(x, y);
                lightness += c.lightness();
                opaque += c.alpha() == 255;
            }
        const qint64 samples = qint64((shot.height() + 3) / 4) * ((shot.width() + 3) / 4);
        QVERIFY(samples > 0);
        QCOMPARE(opaque, samples);
        QVERIFY2(lightness / samples > 160, qPrintable(QString::number(lightness / samples)));
    }

    // A pictures folder that does not exist would be typed into the name field.
    void aMissingFolderFallsBackToHome() {
        QDir(QDir::homePath() + "/Pictures").removeRecursively();
        QCOMPARE(FileOps::picturesFolder(), QDir::homePath());
    }
};

QTEST_MAIN(TestFileDialog)
#include "tst_file_dialog.moc"

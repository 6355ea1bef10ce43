#pragma once

#include <QObject>
#include <QPointer>

#include "DataFolders.h"

class DialogService;
class HidLink;
class myQQuickView;

// The window controller the scene knows as ui_Ctl. Its constructor turns the owner widget
// into the program's frameless, translucent window, puts the scene view in it and publishes
// the three backend objects to the scene; its slots move and close the window.
class Ui_Controler : public QObject {
    Q_OBJECT
public:
    // `window` is the owner widget, `hid` its device link; both outlive the controller.
    // `folders` hold the data files; the configuration names the window.
    Ui_Controler(QWidget* window, HidLink* hid, DialogService& dialogs, const DataFolders& folders);

    QWidget* window() const { return window_; }
    myQQuickView* view() const { return view_; }

    // Qt 6 reads "qrc:" URLs as absolute resource paths only with the slash.
    static inline const QString kScene = QStringLiteral("qrc:/modules/qml/main.qml");

public slots:
    void onMinimize();
    void onXChanged(int x);
    void onYChanged(int y);
    void setBusy(int busyTime);
    void setBusy();

private:
    QPointer<QWidget> window_;
    QPointer<myQQuickView> view_;
};

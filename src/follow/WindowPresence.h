#pragma once

#include <QLocalSocket>
#include <QObject>
#include <QTimer>
#include <memory>

// Whether the configuration window is open: the window listens on the copy-data socket named
// after its title, so a connection to it succeeds exactly while a window runs. Once one is
// seen, the connection is kept, and its end tells that the window closed.
class WindowPresence : public QObject {
    Q_OBJECT
public:
    explicit WindowPresence(const QString& windowTitle, QObject* parent = nullptr);
    ~WindowPresence() override;

    // Looks now.
    virtual bool isOpen();

    // How often the window is looked for while it is not open, so a window that opens and
    // closes between two focus changes is still noticed.
    static constexpr int kPollMs = 3000;
    static constexpr int kConnectMs = 500;

signals:
    void closed();

private:
    void lost();

    QString socketName_;
    std::unique_ptr<QLocalSocket> socket_;
    QTimer poll_;
};

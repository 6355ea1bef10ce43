#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// What the macro object stands on, in the macro library's terms: its files' names, their action
// lines and configuration lists, the file dialogs and the download to the mouse.
class MacrosPort {
public:
    virtual ~MacrosPort() = default;

    // The macro files' names, "NAME.bin".
    virtual QStringList fileNames() = 0;
    virtual QStringList lines(const QString& name) = 0;
    // False when the lines were not kept (the user has been told why).
    virtual bool saveLines(const QString& name, const QStringList& lines) = 0;
    // [index, repeat]; empty or short when it cannot be read.
    virtual QVariantList config(const QString& name) = 0;
    virtual void setConfig(const QString& name, const QVariantList& config) = 0;
    // Sends a macro to the mouse's macro slot `slot` (1 ... 12).
    virtual void download(int slot, const QString& name) = 0;
    // The new macro's name; empty when none was made.
    virtual QString create() = 0;
    virtual bool remove(const QString& name) = 0;
    virtual bool rename(const QString& oldName, const QString& newName) = 0;
    // Asks for a file and imports it: the imported macro's name, empty when none.
    virtual QString importFile() = 0;
    // Asks where to and exports the macro there.
    virtual void exportFile(const QString& name) = 0;
};

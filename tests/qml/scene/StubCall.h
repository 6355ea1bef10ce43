#pragma once

#include <QJSValue>
#include <QObject>
#include <QVariant>
#include <QVariantList>

// Calls a function of the stand-in backend (StubView.qml) with up to six arguments and gives
// back its answer, a JavaScript array or object unwrapped into a plain variant.
inline QVariant stubCall(QObject* stub, const char* function, const QVariantList& args = {}) {
    QVariant result;
    QGenericArgument a[6];
    for (int i = 0; i < args.size() && i < 6; ++i)
        a[i] = Q_ARG(QVariant, args[i]);
    QMetaObject::invokeMethod(stub, function, Q_RETURN_ARG(QVariant, result), a[0], a[1], a[2],
                              a[3], a[4], a[5]);
    if (result.metaType() == QMetaType::fromType<QJSValue>())
        return result.value<QJSValue>().toVariant();
    return result;
}

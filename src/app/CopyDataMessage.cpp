#include "CopyDataMessage.h"

CopyDataPacket makeCopyDataPacket(const QString& text) {
    CopyDataPacket p;
    p.tag = kCopyDataTag;
    p.bytes = text.toUtf8();
    p.byteCount = static_cast<quint32>(p.bytes.size());
    p.bytes.append('\0');
    return p;
}

CopyDataPacket makeRaisePacket() {
    return CopyDataPacket{kRaiseTag, QByteArray(1, '\0'), 0};
}

bool isRaiseRequest(const CopyDataPacket& packet) {
    return packet.tag == kRaiseTag;
}

std::optional<QString> copyDataText(const CopyDataPacket& packet) {
    if (packet.tag != kCopyDataTag)
        return std::nullopt;
    QByteArray bytes = packet.bytes.left(static_cast<qsizetype>(packet.byteCount));
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    // Decoding and encoding again turns a broken sequence into a longer replacement, so a
    // text that is not clean UTF-8 fails the length check too.
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8().size() != static_cast<qsizetype>(packet.byteCount))
        return std::nullopt;
    return text;
}

/*
 * Test fixture that puts one HidLink over a SimulatedBus, with a simulated mouse or keyboard
 * attached or no device at all, and reads back what that device logged. The constructor adds the
 * device, builds the link, reads a device table and then loads the secrecy code. Tests send
 * commands through mouse() or keyboard(), wait with idle(), and then compare the device's logged
 * feature and output reports.
 */
#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

#include "HidLink.h"
#include "KeyboardCommands.h"
#include "MouseCommands.h"
#include "SimulatedBus.h"

using Bytes = std::vector<uint8_t>;

// QByteArray::fromHex skips characters that are not hex digits, so "00 03 ff" gives {0x00, 0x03,
// 0xFF}.
inline Bytes hex(const char* text) {
    const QByteArray raw = QByteArray::fromHex(QByteArray(text));
    return Bytes(raw.begin(), raw.end());
}

// A link to one simulated device. The keyboard is reached through a device table that puts
// it in row 1, the only row the link looks up.
struct Link {
    std::shared_ptr<SimulatedBus> bus = std::make_shared<SimulatedBus>();
    std::shared_ptr<VirtualDevice> dev;
    QTemporaryDir dir;
    std::unique_ptr<HidLink> hid;

    explicit Link(VirtualDevice::Kind kind = VirtualDevice::Kind::Mouse, bool attach = true) {
        // With attach false, dev stays null and entries() returns an empty list, but the link
        // still reads a table and loads its code.
        if (attach)
            dev = bus->addDevice(kind);
        hid = std::make_unique<HidLink>(bus);
        hid->readDeviceTable(kind == VirtualDevice::Kind::Mouse ? kDeviceTableResource
                                                                : keyboardTable());
        hid->loadSecrecyCode();
    }

    QString keyboardTable() {
        const QString path = dir.filePath(QStringLiteral("kbd.ini"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        // Row 0 has a type and no ids; row 1 holds the keyboard's ids, both usage pairs and a
        // 64-byte report length, and isEncode is true.
        f.write(
            "[common]\nisEncode = true\ntotal = 2\n\n[0]\ntype = 1\n\n"
            "[1]\ntype = 0\nvid = 04d9\npid = 8008\nusagePage = ff01\nusage = 0001\n"
            "usagePage2 = ff02\nusage2 = 0001\nreportLength = 64\n");
        return path;
    }

    bool idle() { return hid->waitIdle(5000); }

    // The command sets over this link.
    MouseCommands mouse() { return MouseCommands(*hid); }
    KeyboardCommands keyboard() { return KeyboardCommands(*hid); }

    // Logged reports in direction d, in log order: the unscrambled form when plain is true, the
    // bytes as sent otherwise.
    std::vector<Bytes> entries(VirtualDevice::Direction d, bool plain = true) const {
        std::vector<Bytes> out;
        if (!dev)
            return out;
        for (const auto& e : dev->log())
            if (e.direction == d)
                out.push_back(plain ? e.plain : e.bytes);
        return out;
    }
    std::vector<Bytes> commands() const { return entries(VirtualDevice::Direction::FeatureOut); }
    std::vector<Bytes> outputs() const { return entries(VirtualDevice::Direction::Output); }
};

// For example {0x00, 0x0B} gives "00 0B", the form the expected frames are written in.
inline QString toHex(const Bytes& b) {
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<int>(b.size()))
            .toHex(' ')
            .toUpper());
}

// Whether a read brought back no answer, for the reason given.
template <class T>
bool failedWith(const Expected<T>& result, ReadError error) {
    return !result.ok() && result.error() == error;
}

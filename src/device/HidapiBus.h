/*
 * Declares the HidBus that reaches real hardware through hidapi, with one override per bus call; a
 * device is found by enumerate, opened by path, and then addressed by the HidHandle pointer that
 * openPath returns until close.
 */
#pragma once

#include "HidBus.h"

// The real bus: forwards every call to the system hidapi (hidraw backend on Linux).
class HidapiBus final : public HidBus {
public:
    HidapiBus();
    ~HidapiBus() override;
    // Copying and assignment are deleted, so the bus is passed by reference or pointer.
    HidapiBus(const HidapiBus&) = delete;
    HidapiBus& operator=(const HidapiBus&) = delete;

    std::vector<HidInterfaceInfo> enumerate(uint16_t vendorId, uint16_t productId) override;
    HidHandle* openPath(const std::string& path) override;
    int setNonblocking(HidHandle* handle, int nonblock) override;
    int sendFeatureReport(HidHandle* handle, const unsigned char* data, size_t length) override;
    int getFeatureReport(HidHandle* handle, unsigned char* data, size_t length) override;
    int write(HidHandle* handle, const unsigned char* data, size_t length) override;
    int read(HidHandle* handle, unsigned char* data, size_t length) override;
    int readTimeout(HidHandle* handle, unsigned char* data, size_t length,
                    int milliseconds) override;
    void close(HidHandle* handle) override;
    std::string lastError(HidHandle* handle) override;
};

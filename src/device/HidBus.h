#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One HID interface as the bus enumerates it.
struct HidInterfaceInfo {
    std::string path;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t usagePage = 0;
    uint16_t usage = 0;
};

// Opaque handle of an open interface; each bus casts it to its own type.
struct HidHandle;

// The seam between the link and the HID bus. It mirrors the hidapi calls the link needs,
// with the same return conventions (negative on error, byte counts otherwise), so the real
// bus forwards one to one and the simulated bus can stand in for it in tests.
class HidBus {
public:
    virtual ~HidBus() = default;
    virtual std::vector<HidInterfaceInfo> enumerate(uint16_t vendorId, uint16_t productId) = 0;
    virtual HidHandle* openPath(const std::string& path) = 0;
    virtual int setNonblocking(HidHandle* handle, int nonblock) = 0;
    virtual int sendFeatureReport(HidHandle* handle, const unsigned char* data, size_t length) = 0;
    virtual int getFeatureReport(HidHandle* handle, unsigned char* data, size_t length) = 0;
    virtual int write(HidHandle* handle, const unsigned char* data, size_t length) = 0;
    virtual int read(HidHandle* handle, unsigned char* data, size_t length) = 0;
    virtual int readTimeout(HidHandle* handle, unsigned char* data, size_t length,
                            int milliseconds) = 0;
    virtual void close(HidHandle* handle) = 0;
    // Readable text of the last error, for diagnostics only.
    virtual std::string lastError(HidHandle* handle) = 0;
};

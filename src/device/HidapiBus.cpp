/*
 * Adapts the HidBus interface to the hidapi library: each method forwards to the matching hid_*
 * call. An opaque HidHandle* is cast to hid_device* and back, in both directions. The constructor
 * and destructor bracket the library with hid_init and hid_exit.
 */
#include "HidapiBus.h"

#include <hidapi.h>

namespace {
hid_device* dev(HidHandle* handle) {
    return reinterpret_cast<hid_device*>(handle);
}

// A null text gives an empty string. Each code unit of 128 or above becomes '?', so the result
// holds only ASCII.
std::string narrow(const wchar_t* text) {
    std::string out;
    if (!text)
        return out;
    for (; *text; ++text)
        out.push_back(*text < 128 ? static_cast<char>(*text) : '?');
    return out;
}
}  // namespace

HidapiBus::HidapiBus() {
    hid_init();
}
HidapiBus::~HidapiBus() {
    hid_exit();
}

std::vector<HidInterfaceInfo> HidapiBus::enumerate(uint16_t vendorId, uint16_t productId) {
    std::vector<HidInterfaceInfo> out;
    // hid_enumerate returns a linked list that is copied into plain structs and then freed. A null
    // path is stored as an empty string.
    hid_device_info* chain = hid_enumerate(vendorId, productId);
    for (hid_device_info* info = chain; info; info = info->next) {
        out.push_back({info->path ? info->path : "", info->vendor_id, info->product_id,
                       info->usage_page, info->usage});
    }
    hid_free_enumeration(chain);
    return out;
}

HidHandle* HidapiBus::openPath(const std::string& path) {
    // A failed open yields a null hid_device, returned unchanged as a null handle.
    return reinterpret_cast<HidHandle*>(hid_open_path(path.c_str()));
}
int HidapiBus::setNonblocking(HidHandle* handle, int nonblock) {
    return hid_set_nonblocking(dev(handle), nonblock);
}
int HidapiBus::sendFeatureReport(HidHandle* handle, const unsigned char* data, size_t length) {
    return hid_send_feature_report(dev(handle), data, length);
}
int HidapiBus::getFeatureReport(HidHandle* handle, unsigned char* data, size_t length) {
    return hid_get_feature_report(dev(handle), data, length);
}
int HidapiBus::write(HidHandle* handle, const unsigned char* data, size_t length) {
    return hid_write(dev(handle), data, length);
}
int HidapiBus::read(HidHandle* handle, unsigned char* data, size_t length) {
    return hid_read(dev(handle), data, length);
}
int HidapiBus::readTimeout(HidHandle* handle, unsigned char* data, size_t length,
                           int milliseconds) {
    return hid_read_timeout(dev(handle), data, length, milliseconds);
}
void HidapiBus::close(HidHandle* handle) {
    hid_close(dev(handle));
}
std::string HidapiBus::lastError(HidHandle* handle) {
    // The wide error text is reduced to ASCII by narrow.
    return narrow(hid_error(dev(handle)));
}

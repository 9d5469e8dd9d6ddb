#include "comm/SerialPort.h"

#include <charconv>
#include <vector>

#include "base/Text.h"

namespace lathpad {

bool UsesXonXoff(int handshake) {
    return handshake == HandshakeXonXoff || handshake == HandshakeRtsXonXoff;
}
bool UsesRtsCts(int handshake) {
    return handshake == HandshakeRts || handshake == HandshakeRtsXonXoff;
}

namespace {

bool ParseWhole(const std::string& text, long& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::optional<LineSettings> ParseLineSettings(std::string_view text) {
    std::vector<std::string> fields = SplitFields(text, ",");
    if (fields.size() != 4) return std::nullopt;
    for (auto& f : fields) f = TrimBlanks(f);
    LineSettings s;
    long dataBits = 0, stopBits = 0;
    if (!ParseWhole(fields[0], s.baud) || s.baud <= 0) return std::nullopt;
    if (fields[1].size() != 1) return std::nullopt;
    s.parity = static_cast<char>(ToUpper(fields[1])[0] | 0x20);
    if (s.parity != 'e' && s.parity != 'o' && s.parity != 'n') return std::nullopt;
    if (!ParseWhole(fields[2], dataBits) || dataBits < 5 || dataBits > 8) return std::nullopt;
    if (!ParseWhole(fields[3], stopBits) || stopBits < 1 || stopBits > 2) return std::nullopt;
    s.dataBits = static_cast<int>(dataBits);
    s.stopBits = static_cast<int>(stopBits);
    return s;
}

}  // namespace lathpad

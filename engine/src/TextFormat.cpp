// TextFormat: vsnprintf into a stack buffer, or twice when the text is longer.
#include "eng/TextFormat.h"

#include <cstdio>

namespace eng {

std::string vformat(const char* pattern, va_list args) {
    char buffer[1024];
    va_list copy;
    // vsnprintf uses up the list it is given, so the first try works on a copy and `args` stays
    // fresh for the second.
    va_copy(copy, args);
    int n = std::vsnprintf(buffer, sizeof buffer, pattern, copy);
    va_end(copy);
    if (n < 0) return std::string();
    // `n` leaves out the closing zero: 1023 characters still fit the buffer, 1024 take the second
    // pass.
    if (static_cast<size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), pattern, args);
    big.resize(static_cast<size_t>(n));
    return big;
}

std::string format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    std::string text = vformat(pattern, args);
    va_end(args);
    return text;
}

}  // namespace eng

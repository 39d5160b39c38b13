// printf-style formatting into a std::string of whatever length the text needs, for picture
// names, log lines and numbers written as text. Depends on the C library only.
#pragma once

#include <cstdarg>
#include <string>

namespace eng {

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* pattern, va_list args);

}  // namespace eng

// The property-list reader on any bytes: it must never crash, and whatever it reads must write
// back as XML that reads back to the same value.
#include <cstdlib>

#include "FuzzSupport.h"
#include "eng/Log.h"
#include "eng/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    const eng::Value value = eng::PropertyList::parse(fuzz::textOf(data, size), "fuzz input");
    if (value.isNull()) return 0;
    const std::string written = eng::PropertyList::toXml(value);
    const std::string again = eng::PropertyList::toXml(eng::PropertyList::parse(written, "written back"));
    if (again != written) std::abort();
    return 0;
}

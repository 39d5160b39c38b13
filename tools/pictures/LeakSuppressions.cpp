// Leak-checker defaults for the picture programs: fontconfig, pango and glib keep their font and
// type caches for the life of the process, so sanitizer builds would report them at every exit.
// Only those libraries are excused; leaks in our own code are still reported.
// Linked into `pictures` and `contact`; the leak checker looks the function up by name.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n";
}

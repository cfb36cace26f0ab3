// The leak checker's built-in suppressions of every program (the sanitized build links this file
// into each one, see cmake/Modules.cmake): state that libraries keep for the life of the process
// and never free. The font libraries' caches (programs that draw text), and OpenSSL's per-thread
// state of the network thread, still alive when the program exits.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libpangocairo-1.0.so\n"
           "leak:libcairo.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libfreetype.so\n"
           "leak:libcrypto.so\n"
           "leak:libssl.so\n";
}

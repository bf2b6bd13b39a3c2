// fontconfig keeps a few hundred bytes of its configuration files unreachable
// once it has parsed them, a fixed amount per process that nothing of ours can
// free. The leak checker of the sanitizer builds (the fuzz targets and the
// tests of the printed page) passes over those and still reports every other.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
